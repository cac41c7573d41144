# The time from a word shown to the first sound of it said aloud, beside
# spd-say of the same word, for scripts/measure-speech.sh: the lesson's word
# speaker over the program's speech (speech-dispatcher in a thread of its own);
# zauch_lesson holds the speaker and brings the speech (zauch_desktop) with it.
if(ZAUCH_BUILD_GUI)
  add_executable(zauchnik-speech-probe speech_latency.cpp)
  target_include_directories(zauchnik-speech-probe PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(zauchnik-speech-probe PRIVATE zauch_lesson)
endif()
