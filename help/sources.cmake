list(APPEND ZAUCH_GUI_SOURCES help/hiChildForm_E88704.cpp help/hiInlineCode_E5DF54.cpp)
