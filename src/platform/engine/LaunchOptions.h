// The program's command-line options and their parser.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Engine
{

// How the application runs; main fills it from the command line, tests fill it directly.
struct LaunchOptions
{
    // No window: the software renderer on a surface and a fixed 1/60 s time step.
    bool headless = false;
    // Frames to run before stopping; 0 runs until quit.
    std::int64_t frames = 0;
    // The writable data folder; empty: the platform's preference folder for Plindor.
    std::string dataDir;
    // A file of scripted input (see InputScript); empty: none.
    std::string scriptPath;
    // Where a PNG of the last frame is written after the run; empty: no screenshot.
    std::string screenshotPath;
    // Where the scene dump of the last frame is written (see SceneDump.h); empty: none.
    std::string dumpScenePath;
    // Also write the log to "plindor.log" in the writable folder.
    bool writeLogFile = false;
};

// The usage text printed for a bad command line.
const char* LaunchUsage();

// Parses argv[1..argc-1]. On a bad option (unknown, missing or malformed value) returns nothing
// and sets `error` to a one-line reason.
std::optional<LaunchOptions> ParseLaunchOptions(int argc, const char* const* argv, std::string& error);

} // namespace Engine
