// The real services of this desktop, made once by the program and kept to its end.
#include "desktop/SystemServices.h"

namespace desktop {

SystemServices::SystemServices()
    : m_dialogs(makeDialogs()), m_opener(makeOpener()), m_sound(makeSound()), m_speech(makeSpeech()),
      m_fullScreen(makeFullScreenCheck()), m_clock(std::make_unique<files::SystemClock>()),
      m_globalKeys(makeGlobalKeys())
{}

SystemServices::~SystemServices() = default;

DesktopServices SystemServices::services() const
{
    return {*m_dialogs, *m_opener, *m_sound, *m_speech, *m_fullScreen, *m_clock, *m_globalKeys};
}

} // namespace desktop
