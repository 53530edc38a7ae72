// The termination signals (SIGTERM, SIGINT) turned into a quit at the next frame.
#pragma once

namespace Engine
{

// While installed, SIGTERM and SIGINT only set a flag that the application reads at the input
// step of each frame and turns into a quit event, so a run ended by `timeout`, `kill` or Ctrl-C
// finishes its frame and shuts down cleanly (scenes destroyed, databases closed) in either back
// end. The flag is the process's one signal state: one installation at a time (a second Install
// without Uninstall keeps the first). Uninstall restores the handlers that were there before.
class StopSignals
{
public:
    static void Install();
    static void Uninstall();
    // True once a termination signal arrived since Install.
    static bool Requested();
};

} // namespace Engine
