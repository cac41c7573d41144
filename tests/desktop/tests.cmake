if(ZAUCH_BUILD_GUI)
  list(APPEND ZAUCH_GUI_TESTS desktop/TranslationsTest.cpp desktop/TerminationSignalsTest.cpp
    desktop/WindowPlaceTest.cpp desktop/PulseSoundTest.cpp desktop/PersistenceTest.cpp desktop/TrayPresenceTest.cpp
    desktop/FileDialogHoldTest.cpp desktop/GlobalKeysTest.cpp desktop/PortalGlobalKeysTest.cpp desktop/FileFilterTest.cpp)
  list(APPEND ZAUCH_X11_TESTS desktop/GlobalKeysX11Test.cpp)
endif()
