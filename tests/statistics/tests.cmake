list(APPEND ZAUCH_CORE_TESTS statistics/StatisticsLogTest.cpp statistics/StatisticsCounterTest.cpp)
if(ZAUCH_BUILD_GUI)
  list(APPEND ZAUCH_GUI_TESTS statistics/StatisticsWindowTest.cpp)
endif()
# On a small file system of its own (root only; skipped otherwise).
target_sources(zauch_fault_tests PRIVATE statistics/StatisticsFaultTest.cpp)
