list(APPEND ZAUCH_GUI_SOURCES editor/hiChildForm_E3D4FC.cpp)
