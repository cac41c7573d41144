list(APPEND ZAUCH_CORE_TESTS statistics/StatisticsLogTest.cpp)
if(ZAUCH_BUILD_GUI)
  list(APPEND ZAUCH_GUI_TESTS statistics/StatisticsWindowTest.cpp)
endif()
