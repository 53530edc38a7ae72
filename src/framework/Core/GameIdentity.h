// Who the game is to the engine: its name, folders, log file and environment variables.
#pragma once

#include "engine/LaunchOptions.h"

namespace Framework
{

// The game's identity: the window "Plindor", the preference folder Plindor/Plindor, the log file
// "plindor.log", and the variables PLINDOR_DATA_DIR and PLINDOR_SETTING_<KEY>.
inline Engine::ProgramIdentity GameIdentity()
{
    Engine::ProgramIdentity identity;
    identity.name = "Plindor";
    identity.organisation = "Plindor";
    identity.application = "Plindor";
    identity.logFileName = "plindor.log";
    identity.environmentPrefix = "PLINDOR_";
    return identity;
}

// The command name of the program, in its messages and usage text.
inline constexpr const char* ProgramCommand = "plindor";

} // namespace Framework
