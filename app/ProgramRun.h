// Whether the program runs: from the end of its start-up to the close of its main window; late events outside it are dropped.
#pragma once
#include <QObject>
#include <type_traits>
#include <utility>

namespace app {

// A word timer's tick, a tray click or a network reply can still arrive
// while the main window closes and the windows go; what they would start
// (a word, a download's message) must not happen then.
class ProgramRun {
public:
    static bool isOn();
    static void begin();
    static void end();
};

// Connects sender's signal to a functor that runs only while the program runs.
template <class Sender, class Signal, class Func>
QMetaObject::Connection connectWhileRunning(const Sender *sender, Signal signal, const QObject *context, Func &&f)
{
    return QObject::connect(sender, signal, context, [fn = std::forward<Func>(f)](auto &&...args) mutable {
        if (!ProgramRun::isOn())
            return;
        if constexpr (std::is_invocable_v<Func &, decltype(args)...>)
            fn(std::forward<decltype(args)>(args)...);
        else
            fn(); // the target takes none of the event's data
    });
}

} // namespace app
