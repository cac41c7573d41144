list(APPEND ZAUCH_CORE_SOURCES lesson/Dictionary.cpp lesson/LessonWords.cpp)
list(APPEND ZAUCH_GUI_SOURCES lesson/hiInlineCode_E4C200.cpp lesson/hiChildForm_E6E5CC.cpp
  lesson/hiChildPanel_E87DCC.cpp lesson/TrayStandIn.cpp)
