list(APPEND ZAUCH_CORE_SOURCES online/DictList.cpp)
list(APPEND ZAUCH_GUI_SOURCES online/hiChildForm_E22E18.cpp online/DictListFetcher.cpp)
