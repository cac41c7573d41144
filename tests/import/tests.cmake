list(APPEND ZAUCH_CORE_TESTS import/CsvReaderTest.cpp import/QuizletTextTest.cpp import/ImportedDictionaryTest.cpp import/FileImportTest.cpp
  import/CsvExportTest.cpp import/KvtmlReaderTest.cpp)
list(APPEND ZAUCH_CORE_TESTS import/ZipArchiveTest.cpp import/MnemosyneCardsTest.cpp import/AnkiExportTest.cpp)
list(APPEND ZAUCH_CORE_TESTS import/AnkiPackageTest.cpp import/AnkiPackageMaker.cpp import/MediaReferencesTest.cpp
  import/AnkiRoundTripTest.cpp import/CharacterReferencesTest.cpp)
