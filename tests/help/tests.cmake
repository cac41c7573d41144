list(APPEND ZAUCH_CORE_TESTS help/AdvertsTest.cpp)
list(APPEND ZAUCH_GUI_TESTS help/HelpWindowTest.cpp help/ManualTest.cpp)
