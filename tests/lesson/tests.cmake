list(APPEND ZAUCH_CORE_TESTS lesson/LessonWordsTest.cpp lesson/ProgressReportTest.cpp lesson/SpacedRepetitionTest.cpp
  lesson/LanguageNameTest.cpp)
# The schedule, the pause and the hold run Qt timers, so they are tested beside the windows.
list(APPEND ZAUCH_GUI_TESTS lesson/LessonEngineTest.cpp lesson/WordScheduleTest.cpp lesson/PauseKeeperTest.cpp
  lesson/FullScreenHoldTest.cpp lesson/LessonMenuTest.cpp lesson/WordSoundTest.cpp lesson/WordSpeakerTest.cpp
  lesson/WordPopupTest.cpp lesson/WordReadingTest.cpp lesson/SpacedLessonTest.cpp lesson/SpeechLanguageMenuTest.cpp)
list(APPEND ZAUCH_X11_TESTS lesson/WordPopupX11Test.cpp lesson/LessonX11Test.cpp)
