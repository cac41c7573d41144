// What the program keeps when its process ends through exit() in the middle of the event loop, without the windows' close.
#pragma once
#include <functional>

namespace app {

// Qt's X11 plugin ends the process with exit() the moment the connection to
// the X server breaks (the server died, the session's display went away):
// no window closes and nothing after the event loop runs. An ExitSave that
// stands then runs its save from the C library's exit handlers, once; the
// save must touch no window, since the display is gone (see
// desktop::PersistenceSnapshot). One that has gone runs nothing: the
// program's own close, which comes before it goes, has written everything.
// While several stand, the latest made is the one that runs.
class ExitSave {
public:
    explicit ExitSave(std::function<void()> save);
    ~ExitSave();
    ExitSave(const ExitSave &) = delete;
    ExitSave &operator=(const ExitSave &) = delete;

    // Runs the save that stands now, if any, and no save after it: what the
    // exit handler does.
    static void runStanding();

private:
    std::function<void()> m_save;
    ExitSave *m_previous;
};

} // namespace app
