list(APPEND ZAUCH_CORE_SOURCES
  platform/Codec.cpp platform/TextLines.cpp platform/Random.cpp
  platform/NamedValues.cpp platform/ProgramRun.cpp platform/IniFile.cpp
  platform/SystemReason.cpp platform/WindowPlace.cpp
  platform/ProgramFolders.cpp platform/TerminationSignals.cpp
  platform/PageChannel.cpp)
list(APPEND ZAUCH_GUI_SOURCES
  platform/Services.cpp platform/SoundPlayer.cpp platform/HtmlView.cpp
  platform/PageProcess.cpp
  platform/Persistence.cpp platform/Fonts.cpp platform/ProgramIcon.cpp
  platform/Translations.cpp
  platform/TextToSpeech.cpp platform/X11FullScreen.cpp)
