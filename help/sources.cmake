list(APPEND ZAUCH_CORE_SOURCES help/DeveloperSite.cpp help/Adverts.cpp help/AboutText.cpp)
list(APPEND ZAUCH_GUI_SOURCES help/AdvertWindow.cpp help/AdvertPageOpener.cpp help/ExitAdvert.cpp)
