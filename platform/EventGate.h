// The editor's connections, until they move to connectWhileRunning.
#pragma once
#include "platform/ProgramRun.h"

namespace platform {

template <class Sender, class Signal, class Func>
QMetaObject::Connection wire(const Sender *sender, Signal signal, const QObject *context, Func &&f)
{
    return connectWhileRunning(sender, signal, context, std::forward<Func>(f));
}

} // namespace platform
