# A large Anki package imported as the program imports it, for
# scripts/bench-report.sh: its wall time and peak resident memory. The
# newest kind of package is made with the tests' own writer.
add_executable(zauchnik-import-probe import_package.cpp ${CMAKE_SOURCE_DIR}/tests/import/AnkiPackageMaker.cpp)
target_include_directories(zauchnik-import-probe PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(zauchnik-import-probe PRIVATE zauch_archives zauch_test_support PkgConfig::SQLITE3)
