// The one-call boxes every dialog service offers: a message, a warning, a Yes/No question.
#include "desktop/Dialogs.h"

namespace desktop {

void Dialogs::tell(const QString &text, const QString &title, MsgIcon icon, QWidget *owner)
{
    MessageRequest r;
    r.text = text;
    r.title = title;
    r.icon = icon;
    r.owner = owner;
    message(r);
}

void Dialogs::warn(const QString &text, const QString &title, QWidget *owner)
{
    tell(text, title, MsgIcon::Warning, owner);
}

bool Dialogs::ask(const QString &text, const QString &title, MsgIcon icon, MsgResult defaultButton, QWidget *owner)
{
    MessageRequest r;
    r.text = text;
    r.title = title;
    r.icon = icon;
    r.buttons = MsgButtons::YesNo;
    r.defaultButton = defaultButton;
    r.owner = owner;
    return message(r) == MsgResult::Yes;
}

} // namespace desktop
