// The program's command-line options and their parser.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Engine
{

// Who the program is. The engine names nothing of its own: the program that runs it says what
// the window and the usage text call it, where its preference folder and log file are, and which
// environment variables it reads.
struct ProgramIdentity
{
    // The program's name as the window title shows it.
    std::string name = "app";
    // The organisation and the application of the platform's preference folder.
    std::string organisation = "app";
    std::string application = "app";
    // The log file's name in the writable folder.
    std::string logFileName = "app.log";
    // The prefix of the environment variables read: <prefix>DATA_DIR (the read-only data folder)
    // and <prefix>SETTING_<KEY> (settings, see Settings); empty: no variable is read.
    std::string environmentPrefix = "APP_";
};

// How the application runs; main fills it from the command line, tests fill it directly.
struct LaunchOptions
{
    // Who the program is (not a command-line option; the program sets it).
    ProgramIdentity identity;
    // No window: the software renderer on a surface and a fixed 1/60 s time step.
    bool headless = false;
    // Frames to run before stopping; 0 runs until quit.
    std::int64_t frames = 0;
    // The writable data folder; empty: the platform's preference folder of the identity.
    std::string dataDir;
    // A file of scripted input (see InputScript); empty: none.
    std::string scriptPath;
    // Where a PNG of the last frame is written after the run; empty: no screenshot.
    std::string screenshotPath;
    // Where the scene dump of the last frame is written (see SceneDump.h); empty: none.
    std::string dumpScenePath;
    // Also write the log to the identity's log file in the writable folder.
    bool writeLogFile = false;
};

// The usage text printed for a bad command line, for the program `programName`.
std::string LaunchUsage(const std::string& programName);

// Parses argv[1..argc-1]. On a bad option (unknown, missing or malformed value) returns nothing
// and sets `error` to a one-line reason.
std::optional<LaunchOptions> ParseLaunchOptions(int argc, const char* const* argv, std::string& error);

} // namespace Engine
