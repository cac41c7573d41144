// Keys that reach the program whatever window has the keyboard: the service with a signal per command, and its factory.
#include "desktop/GlobalKeys.h"

namespace desktop {

void GlobalKeys::trigger(GlobalCommand command)
{
    switch (command) {
    case GlobalCommand::Word: emit wordRequested(); break;
    case GlobalCommand::Reveal: emit revealRequested(); break;
    case GlobalCommand::Close: emit closeRequested(); break;
    case GlobalCommand::Known: emit answerRequested(true); break;
    case GlobalCommand::Unknown: emit answerRequested(false); break;
    }
}

} // namespace desktop
