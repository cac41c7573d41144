list(APPEND ZAUCH_GUI_SOURCES
  settings/TimeSettingsBox.cpp settings/TimeSettingsLogic.cpp
  settings/DisplaySettingsBox.cpp settings/DisplaySettingsLogic.cpp)
