list(APPEND ZAUCH_CORE_TESTS dictionary/DictionaryTest.cpp dictionary/DictionaryRowsTest.cpp dictionary/WordFormatTest.cpp)
