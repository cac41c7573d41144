list(APPEND ZAUCH_CORE_SOURCES settings/SettingsTable.cpp)
list(APPEND ZAUCH_GUI_SOURCES settings/TimeSettingsBox.cpp settings/DisplaySettingsBox.cpp)
