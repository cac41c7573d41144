list(APPEND ZAUCH_GUI_SOURCES app/hiMainForm_E226E0.cpp app/hiInlineCode_E4070C.cpp)
