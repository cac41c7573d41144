list(APPEND ZAUCH_GUI_TESTS transfer/ImportFlowTest.cpp)
