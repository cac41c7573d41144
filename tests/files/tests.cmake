list(APPEND ZAUCH_CORE_TESTS files/IniFileTest.cpp files/IniValueTest.cpp files/TextLinesTest.cpp
  files/FileReadingTest.cpp files/AtomicWriteTest.cpp files/OutcomeTest.cpp files/FailureTextTest.cpp
  files/RandomTest.cpp files/CodecTest.cpp files/DownloadLandingTest.cpp)
# Fault tests mount small file systems of their own: they need root and skip otherwise.
add_executable(zauch_fault_tests files/FaultTest.cpp app/ProgramFoldersTest.cpp)
target_link_libraries(zauch_fault_tests PRIVATE zauch_test_support GTest::gtest_main)
# The installed layout the program looks for, relative to its bin/ folder.
target_compile_definitions(zauch_fault_tests PRIVATE
  ZAUCH_DATA_FROM_BIN="${ZAUCH_DATA_FROM_BIN}" ZAUCH_MODULE_FROM_BIN="${ZAUCH_MODULE_FROM_BIN}")
add_test(NAME faults COMMAND zauch_fault_tests)
