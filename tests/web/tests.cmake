list(APPEND ZAUCH_CORE_TESTS web/PageChannelTest.cpp)
# The web module as the program loads it: a program that does not link the web
# engine (X server needed). Whether the module loads is settled once per
# program, so the case of a missing module runs on its own.
if(ZAUCH_BUILD_GUI)
  list(APPEND ZAUCH_X11_TESTS web/WordPageX11Test.cpp)
  add_executable(zauch_web_tests web/WebModuleTest.cpp)
  target_link_libraries(zauch_web_tests PRIVATE zauch_gui_test_support)
  add_test(NAME web COMMAND zauch_web_tests --gtest_filter=-WebModuleMissing.*)
  add_test(NAME web-missing COMMAND zauch_web_tests --gtest_filter=WebModuleMissing.*)
  set_tests_properties(web web-missing PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb;ZAUCH_X11=1")
endif()
