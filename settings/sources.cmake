list(APPEND ZAUCH_GUI_SOURCES
  settings/hiChildGroupBox_E441B8.cpp settings/hiInlineCode_E5ACC0.cpp
  settings/hiChildGroupBox_E5B44C.cpp settings/hiInlineCode_E515F0.cpp)
