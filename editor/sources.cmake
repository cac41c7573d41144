list(APPEND ZAUCH_CORE_SOURCES
  editor/DictionaryRows.cpp editor/ItemLists.cpp editor/WordTableModel.cpp)
list(APPEND ZAUCH_GUI_SOURCES
  editor/hiChildForm_E3D4FC.cpp editor/hiChildPanel_E3FB90.cpp editor/hiChildPanel_E54DDC.cpp
  editor/hiInlineCode_E4278C.cpp editor/WordTable.cpp)
