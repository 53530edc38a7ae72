// The program's command-line options.
#include "engine/LaunchOptions.h"

#include <charconv>
#include <string_view>

namespace Engine
{

std::string LaunchUsage(const std::string& programName)
{
    return "usage: " + programName +
           " [--headless] [--frames N] [--data-dir DIR] [--script FILE] [--screenshot FILE]\n"
           "              [--dump-scene FILE]\n"
           "  --headless         run without a window (fixed time step, software renderer)\n"
           "  --frames N         stop after N frames (N >= 1)\n"
           "  --data-dir DIR     keep the player's data in DIR\n"
           "  --script FILE      play scripted input from FILE\n"
           "  --screenshot FILE  write a PNG of the last frame to FILE\n"
           "  --dump-scene FILE  write the visible scene and UI objects of the last frame to FILE (JSON)\n";
}

// Options may come in any order. When one is repeated the later value wins, and parsing stops at
// the first bad one.
std::optional<LaunchOptions> ParseLaunchOptions(int argc, const char* const* argv, std::string& error)
{
    LaunchOptions options;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view option = argv[i];
        if (option == "--headless")
        {
            options.headless = true;
            continue;
        }
        // Says where the option's text value goes. It is still null after the chain only for
        // --frames, the one option whose value is a number.
        std::string* textValue = nullptr;
        if (option == "--data-dir")
        {
            textValue = &options.dataDir;
        }
        else if (option == "--script")
        {
            textValue = &options.scriptPath;
        }
        else if (option == "--screenshot")
        {
            textValue = &options.screenshotPath;
        }
        else if (option == "--dump-scene")
        {
            textValue = &options.dumpScenePath;
        }
        else if (option != "--frames")
        {
            error = "unknown option '" + std::string(option) + "'";
            return std::nullopt;
        }
        // An empty value counts as missing. A value is not checked for leading dashes, so
        // "--script --headless" makes "--headless" the script path.
        if (i + 1 >= argc || std::string_view(argv[i + 1]).empty())
        {
            error = "option " + std::string(option) + " needs a value";
            return std::nullopt;
        }
        // Advancing i consumes the value, so the loop does not read it as the next option.
        const std::string_view value = argv[++i];
        if (textValue != nullptr)
        {
            *textValue = value;
            continue;
        }
        std::int64_t frames = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), frames);
        // from_chars stops at the first character that is not part of the number, so "10x" parses
        // as 10 and is rejected by the end test. A number too large for 64 bits sets ec, and "0"
        // or "-5" fails the last test.
        if (ec != std::errc() || end != value.data() + value.size() || frames < 1)
        {
            error = "--frames needs a whole number from 1, not '" + std::string(value) + "'";
            return std::nullopt;
        }
        options.frames = frames;
    }
    return options;
}

} // namespace Engine
