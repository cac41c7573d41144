list(APPEND ZAUCH_CORE_SOURCES
  dictionary/Dictionary.cpp dictionary/WordFormat.cpp dictionary/DictionaryRows.cpp)
