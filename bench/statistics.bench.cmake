# The statistics' per-word count, in zauchnik-bench.
list(APPEND ZAUCH_BENCH_SOURCES statistics_count.cpp)
