list(APPEND ZAUCH_GUI_SOURCES online/hiChildForm_E22E18.cpp)
