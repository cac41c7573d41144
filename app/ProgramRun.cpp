// Whether the program runs: from the end of its start-up to the close of its main window; late events outside it are dropped.
#include "app/ProgramRun.h"

namespace app {

static bool g_running = false;
bool ProgramRun::isOn() { return g_running; }
void ProgramRun::begin() { g_running = true; }
void ProgramRun::end() { g_running = false; }

} // namespace app
