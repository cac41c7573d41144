list(APPEND ZAUCH_CORE_TESTS progress/FsrsTest.cpp progress/ProgressStoreTest.cpp progress/WordChooserTest.cpp)
# On small file systems of their own (root only; skipped otherwise).
target_sources(zauch_fault_tests PRIVATE progress/ProgressFaultTest.cpp)
