// Keys that reach the program whatever window has the keyboard: the service with a signal per command, and its factory.
#pragma once
#include "desktop/GlobalKey.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

namespace desktop {

class GlobalKeys : public QObject {
    Q_OBJECT
public:
    // Takes these keys in place of any taken before. A key that cannot be had
    // is told of once through problemFound; the others work all the same.
    virtual void bind(const QList<desktop::GlobalKey> &keys) = 0;

signals:
    void wordRequested();
    void revealRequested();
    void closeRequested();
    // "Знаю" (true) or "Не знаю".
    void answerRequested(bool known);
    // What the user should hear of, in words for him: a key another program
    // holds, or no global keys at all on this desktop.
    void problemFound(const QString &message);

protected:
    // The command's own signal.
    void trigger(desktop::GlobalCommand command);
};

// The keys this session offers: the desktop portal's where the session bus
// has one that gives them, X11 key grabs elsewhere, and the grabs again should the portal go away.
// Nothing is asked of the desktop before the first bind.
std::unique_ptr<GlobalKeys> makeGlobalKeys();

} // namespace desktop
