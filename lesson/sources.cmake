list(APPEND ZAUCH_CORE_SOURCES lesson/Dictionary.cpp lesson/LessonWords.cpp)
list(APPEND ZAUCH_GUI_SOURCES lesson/LessonEngine.cpp lesson/WordPopup.cpp
  lesson/WordPopupStrip.cpp lesson/TrayStandIn.cpp)
