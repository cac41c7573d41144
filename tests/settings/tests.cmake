list(APPEND ZAUCH_GUI_TESTS settings/SettingsPanelsTest.cpp)
