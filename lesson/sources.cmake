list(APPEND ZAUCH_CORE_SOURCES lesson/LessonWords.cpp)
list(APPEND ZAUCH_GUI_SOURCES lesson/LessonEngine.cpp lesson/WordPopup.cpp
  lesson/WordPopupStrip.cpp lesson/TrayStandIn.cpp lesson/WordSpeaker.cpp)
