// What the program asks of the desktop, handed to whoever needs it: the program gives the real services, tests their doubles.
#pragma once
#include "desktop/Dialogs.h"
#include "desktop/FullScreenCheck.h"
#include "desktop/GlobalKeys.h"
#include "desktop/Opener.h"
#include "desktop/Sound.h"
#include "desktop/Speech.h"
#include "files/Clock.h"

namespace desktop {

struct DesktopServices {
    Dialogs &dialogs;
    Opener &opener;
    Sound &sound;
    Speech &speech;
    FullScreenCheck &fullScreen;
    files::Clock &clock;
    GlobalKeys &globalKeys;
};

} // namespace desktop
