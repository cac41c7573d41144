list(APPEND ZAUCH_CORE_TESTS web/PageChannelTest.cpp web/WordPagePolicyTest.cpp)
# The web module as the program loads it: a program that does not link the web
# engine (X server needed); a missing module first, before the engine comes in.
if(ZAUCH_BUILD_GUI)
  list(APPEND ZAUCH_X11_TESTS web/WordPageX11Test.cpp web/WordPageWebRtcX11Test.cpp
    web/RendererEndX11Test.cpp)
  add_executable(zauch_web_tests web/WebModuleTest.cpp)
  target_link_libraries(zauch_web_tests PRIVATE zauch_gui_test_support)
  add_test(NAME web COMMAND zauch_web_tests)
  set_tests_properties(web PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb;ZAUCH_X11=1")
endif()
