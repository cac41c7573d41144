list(APPEND ZAUCH_CORE_TESTS import/CsvReaderTest.cpp import/QuizletTextTest.cpp import/ImportedDictionaryTest.cpp import/FileImportTest.cpp
  import/CsvExportTest.cpp)
list(APPEND ZAUCH_CORE_TESTS import/ZipArchiveTest.cpp)
list(APPEND ZAUCH_CORE_TESTS import/AnkiPackageTest.cpp import/AnkiPackageMaker.cpp import/MediaReferencesTest.cpp)
