list(APPEND ZAUCH_CORE_SOURCES
  editor/ItemLists.cpp editor/WordTableModel.cpp)
list(APPEND ZAUCH_GUI_SOURCES
  editor/EditorWindow.cpp editor/WordTablePanel.cpp editor/MaskStrip.cpp
  editor/DictionaryEditor.cpp editor/WordTable.cpp editor/WordTableDelegate.cpp)
