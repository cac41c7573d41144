# A 2 GB download through the "Словари" window, for scripts/measure-download.sh:
# its time and the peak growth of the program's and the page process's memory.
if(ZAUCH_BUILD_GUI)
  add_executable(zauchnik-download-probe download_probe.cpp)
  target_include_directories(zauchnik-download-probe PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(zauchnik-download-probe PRIVATE zauch_gui Qt6::Network)
  target_compile_definitions(zauchnik-download-probe PRIVATE ZAUCH_WEB_MODULE="$<TARGET_FILE:zauch_web>"
    ZAUCH_NETWORK_MODULE="$<TARGET_FILE:zauch_network>")
  add_dependencies(zauchnik-download-probe zauch_web zauch_pages zauch_network)
endif()
