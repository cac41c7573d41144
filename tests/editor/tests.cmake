list(APPEND ZAUCH_CORE_TESTS editor/WordTableModelTest.cpp)
list(APPEND ZAUCH_GUI_TESTS editor/EditorWindowTest.cpp)
list(APPEND ZAUCH_X11_TESTS editor/EditorX11Test.cpp)
