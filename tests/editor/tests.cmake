list(APPEND ZAUCH_CORE_TESTS editor/EditorRowsTest.cpp)
