// The real services of this desktop, made once by the program and kept to its end.
#pragma once
#include "desktop/DesktopServices.h"

#include <memory>

namespace desktop {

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
    std::unique_ptr<GlobalKeys> m_globalKeys;
};

} // namespace desktop
