# A lesson's per-word work over the window-free code, in zauchnik-bench.
list(APPEND ZAUCH_BENCH_SOURCES lesson_words.cpp)

# Start-up probes for scripts/measure-startup.sh: the program's main window
# with and without the pop-up's web engine started, and a bare Qt window.
if(ZAUCH_BUILD_GUI)
  add_executable(zauchnik-startup-probe lesson_startup_probe.cpp)
  target_include_directories(zauchnik-startup-probe PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(zauchnik-startup-probe PRIVATE zauch_gui)
  target_compile_definitions(zauchnik-startup-probe PRIVATE ZAUCH_WEB_MODULE="$<TARGET_FILE:zauch_web>")
  add_dependencies(zauchnik-startup-probe zauch_web)
  add_executable(zauchnik-startup-bare lesson_startup_bare.cpp)
  target_link_libraries(zauchnik-startup-bare PRIVATE Qt6::Widgets)
endif()

# The waiting lesson's probes for scripts/measure-lesson.sh: the program
# through a lesson, and a bare web view as its yardstick (the bare window with
# a tray icon is zauchnik-startup-bare --tray).
if(ZAUCH_BUILD_GUI)
  add_executable(zauchnik-lesson-probe lesson_idle_probe.cpp)
  target_include_directories(zauchnik-lesson-probe PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(zauchnik-lesson-probe PRIVATE zauch_gui)
  target_compile_definitions(zauchnik-lesson-probe PRIVATE ZAUCH_WEB_MODULE="$<TARGET_FILE:zauch_web>")
  add_dependencies(zauchnik-lesson-probe zauch_web zauch_pages)
  add_executable(zauchnik-bare-view-probe bare_view_probe.cpp)
  target_link_libraries(zauchnik-bare-view-probe PRIVATE Qt6::Widgets Qt6::WebEngineWidgets)
endif()
