list(APPEND ZAUCH_CORE_TESTS progress/FsrsTest.cpp progress/ProgressStoreTest.cpp progress/WordChooserTest.cpp)
# On small file systems of their own (root only; skipped otherwise).
target_sources(zauch_fault_tests PRIVATE progress/ProgressFaultTest.cpp)
# Letting the file go runs a Qt timer, so it is tested beside the windows.
list(APPEND ZAUCH_GUI_TESTS progress/ProgressFileTest.cpp)
