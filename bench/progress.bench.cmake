# Spaced repetition: the next word, the lesson's start, an answer, the file's size, in zauchnik-bench.
list(APPEND ZAUCH_BENCH_SOURCES progress_choice.cpp)
