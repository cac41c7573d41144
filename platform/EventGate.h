// Event delivery between the program's elements: on after start-up, off after the main window closes.
#pragma once
#include <QObject>
#include <functional>
#include <type_traits>
#include <utility>

namespace platform {

class EventGate {
public:
    static bool isOpen();
    static void open();
    static void close();
};

// One-time start-up actions that elements register while they are created;
// they run once, in registration order, after event delivery is switched on.
class Startup {
public:
    static void add(std::function<void()> action);
    static void runAll();
    // Forgets actions that have not run (tests, between programs).
    static void clear();
};

// Connects sender's signal to a functor that runs only while the gate is
// open: events raised before start-up or after the main window's close event
// are dropped.
template <class Sender, class Signal, class Func>
QMetaObject::Connection wire(const Sender *sender, Signal signal, const QObject *context, Func &&f)
{
    return QObject::connect(sender, signal, context,
        [fn = std::forward<Func>(f)](auto &&...args) mutable {
            if (!EventGate::isOpen())
                return;
            if constexpr (std::is_invocable_v<Func &, decltype(args)...>)
                fn(std::forward<decltype(args)>(args)...);
            else
                fn(); // the target takes none of the event's data
        });
}

} // namespace platform
