list(APPEND ZAUCH_CORE_TESTS
  platform/IniFileTest.cpp platform/TextLinesTest.cpp platform/RandomTest.cpp platform/CodecTest.cpp)
# Fault tests mount small file systems of their own: they need root and skip otherwise.
add_executable(zauch_fault_tests platform/FaultTest.cpp)
target_link_libraries(zauch_fault_tests PRIVATE zauch_test_support GTest::gtest_main)
add_test(NAME faults COMMAND zauch_fault_tests)
