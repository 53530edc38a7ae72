// Fuzz target: a settings file (shipped, or the player's overlay over it) and the typed reads.
#include "FuzzInput.h"
#include "engine/Debug.h"
#include "engine/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Engine::Debug::SetQuiet(true);
    const auto parts = Fuzz::Parts(data, size, 2);
    Engine::Settings settings;
    settings.SetEnvironment([](const std::string&) { return std::optional<std::string>(); });
    settings.OverlayJson(parts[0]);
    settings.OverlayJson(parts[1]);
    for (const char* key : {"WindowWidth", "TargetFrameRate", "SDKConst.pid", "Ads.FillRate", "a.b.c", ""})
    {
        settings.Has(key);
        settings.GetString(key);
        settings.GetInt(key, 0);
        settings.GetDouble(key, 0);
        settings.GetBool(key, false);
    }
    return 0;
}
