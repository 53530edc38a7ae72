// Termination signals as a flag the frame loop polls.
#include "engine/StopSignals.h"

#include <csignal>

namespace Engine
{
namespace
{
// Turns SIGTERM and SIGINT into a flag that is polled. The handler does nothing but store to a
// sig_atomic_t, which is permitted at any point of interruption; Install saves the previous
// handlers and Uninstall puts them back.
volatile std::sig_atomic_t g_stopRequested = 0;
bool g_installed = false;
struct sigaction g_previousTerm;
struct sigaction g_previousInt;

void OnStopSignal(int /*signal*/)
{
    g_stopRequested = 1;
}
} // namespace

void StopSignals::Install()
{
    if (g_installed)
    {
        return;
    }
    g_installed = true;
    // Cleared before the handlers go in, so a signal arriving during installation is kept.
    g_stopRequested = 0;
    struct sigaction action = {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &g_previousTerm);
    sigaction(SIGINT, &action, &g_previousInt);
}

void StopSignals::Uninstall()
{
    if (!g_installed)
    {
        return;
    }
    g_installed = false;
    sigaction(SIGTERM, &g_previousTerm, nullptr);
    sigaction(SIGINT, &g_previousInt, nullptr);
}

bool StopSignals::Requested()
{
    return g_stopRequested != 0;
}

} // namespace Engine
