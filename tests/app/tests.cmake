list(APPEND ZAUCH_GUI_TESTS app/MainWindowTest.cpp app/CaptionsTest.cpp app/DisplayPlatformTest.cpp
  app/CommandLineTest.cpp)
list(APPEND ZAUCH_X11_TESTS app/MainWindowX11Test.cpp app/ProgramProcessX11Test.cpp)
