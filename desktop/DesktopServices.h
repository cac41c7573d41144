// What the program asks of the desktop, handed to whoever needs it: the program gives the real services, tests their doubles.
#pragma once
#include "desktop/Dialogs.h"
#include "desktop/FullScreenCheck.h"
#include "desktop/Opener.h"
#include "desktop/Sound.h"
#include "desktop/Speech.h"
#include "files/Clock.h"

#include <memory>

namespace desktop {

struct DesktopServices {
    Dialogs &dialogs;
    Opener &opener;
    Sound &sound;
    Speech &speech;
    FullScreenCheck &fullScreen;
    files::Clock &clock;
};

// The real services of this desktop, made once by the program and kept to its end.
class SystemServices {
public:
    SystemServices();
    ~SystemServices();
    DesktopServices services() const;

private:
    std::unique_ptr<Dialogs> m_dialogs;
    std::unique_ptr<Opener> m_opener;
    std::unique_ptr<Sound> m_sound;
    std::unique_ptr<Speech> m_speech;
    std::unique_ptr<FullScreenCheck> m_fullScreen;
    std::unique_ptr<files::Clock> m_clock;
};

} // namespace desktop
