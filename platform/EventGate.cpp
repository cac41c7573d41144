// Event delivery between the program's elements: on after start-up, off after the main window closes.
#include "platform/EventGate.h"

#include <vector>

namespace platform {

static bool g_open = false;
bool EventGate::isOpen() { return g_open; }
void EventGate::open() { g_open = true; }
void EventGate::close() { g_open = false; }

static std::vector<std::function<void()>> &actions()
{
    static std::vector<std::function<void()>> a;
    return a;
}

void Startup::add(std::function<void()> action) { actions().push_back(std::move(action)); }

void Startup::clear() { actions().clear(); }

void Startup::runAll()
{
    auto list = std::move(actions());
    actions().clear();
    for (auto &a : list)
        a();
}

} // namespace platform
