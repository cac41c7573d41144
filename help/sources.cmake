list(APPEND ZAUCH_CORE_SOURCES help/DeveloperSite.cpp help/Adverts.cpp help/AboutText.cpp)
list(APPEND ZAUCH_GUI_SOURCES help/hiChildForm_E88704.cpp help/hiInlineCode_E89B60.cpp help/hiInlineCode_E5DF54.cpp)
