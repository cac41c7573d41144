list(APPEND ZAUCH_CORE_SOURCES statistics/StatisticsLog.cpp statistics/StatisticsCounter.cpp)
list(APPEND ZAUCH_GUI_SOURCES statistics/StatisticsWindow.cpp)
