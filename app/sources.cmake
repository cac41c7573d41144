list(APPEND ZAUCH_GUI_SOURCES app/MainWindow.cpp app/StartupRaise.cpp)
