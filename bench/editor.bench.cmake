# The editor's file work over the window-free code, in zauchnik-bench.
list(APPEND ZAUCH_BENCH_SOURCES editor_rows.cpp)

# The editor window itself (opening into the real table, a paint after a
# scroll) needs the windows: a program of its own, run on the offscreen platform.
if(ZAUCH_BUILD_GUI)
  add_executable(zauchnik-bench-editor editor_window.cpp BenchFiles.cpp)
  target_include_directories(zauchnik-bench-editor PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(zauchnik-bench-editor PRIVATE zauch_gui benchmark::benchmark)
endif()
