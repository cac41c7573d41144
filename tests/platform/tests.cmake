list(APPEND ZAUCH_CORE_TESTS
  platform/IniFileTest.cpp platform/TextLinesTest.cpp platform/RandomTest.cpp platform/CodecTest.cpp
  platform/WindowPlaceTest.cpp platform/PageChannelTest.cpp)
# Fault tests mount small file systems of their own: they need root and skip otherwise.
add_executable(zauch_fault_tests platform/FaultTest.cpp platform/ProgramFoldersTest.cpp)
target_link_libraries(zauch_fault_tests PRIVATE zauch_test_support GTest::gtest_main)
# The installed layout the program looks for, relative to its bin/ folder.
target_compile_definitions(zauch_fault_tests PRIVATE
  ZAUCH_DATA_FROM_BIN="${ZAUCH_DATA_FROM_BIN}" ZAUCH_MODULE_FROM_BIN="${ZAUCH_MODULE_FROM_BIN}")
add_test(NAME faults COMMAND zauch_fault_tests)

# The web module as the program loads it: a program that does not link the web
# engine (X server needed). Whether the module loads is settled once per
# program, so the case of a missing module runs on its own.
if(ZAUCH_BUILD_GUI)
  list(APPEND ZAUCH_GUI_TESTS platform/TranslationsTest.cpp platform/TerminationSignalsTest.cpp)
  list(APPEND ZAUCH_X11_TESTS platform/WordPageX11Test.cpp)
  add_executable(zauch_web_tests platform/WebModuleTest.cpp)
  target_link_libraries(zauch_web_tests PRIVATE zauch_gui_test_support)
  add_test(NAME web COMMAND zauch_web_tests --gtest_filter=-WebModuleMissing.*)
  add_test(NAME web-missing COMMAND zauch_web_tests --gtest_filter=WebModuleMissing.*)
  set_tests_properties(web web-missing PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb;ZAUCH_X11=1")
endif()
