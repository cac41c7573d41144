// SIGTERM, SIGHUP and SIGINT reach the event loop once; a second signal while closing ends the process at once.
#include "desktop/TerminationSignals.h"
#include "support/Doubles.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using desktop::TerminationSignals;

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

struct sigaction handlerOf(int s)
{
    struct sigaction now = {};
    ::sigaction(s, nullptr, &now);
    return now;
}

} // namespace

TEST(TerminationSignals, EachSignalArrivesAsOneEventAndTheOldHandlersComeBack)
{
    for (int s : kSignals) {
        SCOPED_TRACE(strsignal(s));
        const auto before = handlerOf(s).sa_handler;
        std::vector<int> got;
        {
            TerminationSignals watch;
            ASSERT_TRUE(watch.isActive());
            QObject::connect(&watch, &TerminationSignals::received, [&](int n) { got.push_back(n); });
            ASSERT_EQ(::raise(s), 0);
            EXPECT_TRUE(got.empty()); // not in the handler: from the event loop
            ASSERT_TRUE(testsupport::waitFor([&] { return !got.empty(); }));
            testsupport::waitFor([] { return false; }, 50);
            EXPECT_EQ(got, std::vector<int>{s});
        }
        EXPECT_EQ(handlerOf(s).sa_handler, before);
    }
}

// The first signal starts the close; the next one, of any of the three,
// ends the process on the spot with the shell's code for it.
TEST(TerminationSignals, ASecondSignalEndsTheProcessAtOnce)
{
    for (int second : kSignals) {
        SCOPED_TRACE(strsignal(second));
        TerminationSignals watch;
        ASSERT_TRUE(watch.isActive());
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Only async-signal-safe calls in the child of a threaded process.
            ::raise(SIGTERM);
            ::raise(second);
            ::_exit(3); // not reached when the second signal ends it
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 128 + second);
    }
}
