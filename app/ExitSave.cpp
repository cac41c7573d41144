// What the program keeps when its process ends through exit() in the middle of the event loop, without the windows' close.
#include "app/ExitSave.h"

#include <cstdlib>
#include <utility>

namespace app {

namespace {

// The exit handler takes no argument, so the save that stands is kept here:
// the one global pointer of the program, set and cleared by ExitSave alone
// (on the main thread), and read once by the handler.
ExitSave *s_standing = nullptr;

} // namespace

ExitSave::ExitSave(std::function<void()> save) : m_save(std::move(save)), m_previous(s_standing)
{
    // Registered with the first, after Qt's own start-up: exit handlers run
    // in reverse, so this one runs before what Qt set up earlier is torn down.
    static const bool registered = std::atexit(&ExitSave::runStanding) == 0;
    (void)registered;
    s_standing = this;
}

ExitSave::~ExitSave()
{
    if (s_standing == this)
        s_standing = m_previous;
}

void ExitSave::runStanding()
{
    ExitSave *standing = std::exchange(s_standing, nullptr);
    if (standing && standing->m_save)
        standing->m_save();
}

} // namespace app
