list(APPEND ZAUCH_CORE_TESTS
  platform/IniFileTest.cpp platform/TextLinesTest.cpp platform/RandomTest.cpp platform/CodecTest.cpp)
