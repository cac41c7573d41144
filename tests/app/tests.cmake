list(APPEND ZAUCH_GUI_TESTS app/MainFormTest.cpp)
list(APPEND ZAUCH_X11_TESTS app/MainFormX11Test.cpp)
