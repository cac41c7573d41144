list(APPEND ZAUCH_CORE_TESTS lesson/LessonWordsTest.cpp)
list(APPEND ZAUCH_GUI_TESTS lesson/LessonEngineTest.cpp lesson/WordPopupTest.cpp)
list(APPEND ZAUCH_X11_TESTS lesson/WordPopupX11Test.cpp lesson/LessonX11Test.cpp)
