list(APPEND ZAUCH_CORE_SOURCES online/DictList.cpp)
list(APPEND ZAUCH_GUI_SOURCES online/OnlineDictionariesWindow.cpp online/DictListFetcher.cpp)
