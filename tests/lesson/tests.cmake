list(APPEND ZAUCH_CORE_TESTS lesson/DictionaryTest.cpp)
