// Making and running the stand-ins of one run.
#include "sdk/StandIns.h"

#include "engine/Application.h"
#include "engine/Settings.h"

#include <cstdlib>
#include <random>

namespace Sdk
{

StandIns::StandIns(const Engine::Settings& settings, const std::string& writableDir, bool desktop,
                   MillisecondsClock clock, const std::string& programName)
{
    const std::string folder =
        writableDir.empty() || writableDir.back() == '/' ? writableDir : writableDir + "/";
    // Replaced before the first use, because the clock is handed to both event files and called by
    // the notification timer; calling an empty std::function throws.
    if (!clock)
    {
        clock = SystemMilliseconds();
    }
    _analytics = std::make_unique<AnalyticsStandIn>(folder + "analytics.jsonl", clock);
    _attribution = std::make_unique<AttributionStandIn>(folder + "attribution.jsonl", clock);
    _ads = std::make_unique<AdNetworkStandIn>(AdStandInConfig::FromSettings(settings));
    std::random_device seed;
    // Two 32-bit draws fill the 64-bit seed, one of them shifted into the upper half.
    _store = std::make_unique<StoreStandIn>(StoreStandInConfig::FromSettings(settings),
                                            folder + "store_pending.json",
                                            (static_cast<std::uint64_t>(seed()) << 32) ^ seed());
    _signIn = std::make_unique<SocialLoginStandIn>(SignInStandInConfig::FromSettings(settings));
    _notifications = std::make_unique<NotificationStandIn>(
        folder + "notifications.json", [clock] { return clock() / 1000; },
        desktop ? FreedesktopDelivery(programName) : DesktopDelivery{});
    std::function<bool(const std::string&)> opener;
    if (desktop)
    {
        // (Not SDL_OpenURL: it answers success even where no opener is installed.)
        const char* path = std::getenv("PATH");
        opener = DesktopOpener(path != nullptr ? path : "");
    }
    _device = std::make_unique<DeviceStandIn>(
        folder + "device.json", settings.GetBool("StandIns.Device.AdvertisingIdFails", false), opener);
    _overlay.Add(*_ads);
    _overlay.Add(*_store);
    _overlay.Add(*_signIn);
}

StandIns::~StandIns()
{
    // The frame callback captures `this`, so it must not outlive this object.
    if (_application != nullptr)
    {
        _application->RemoveFrameCallback(Engine::CallbackHandle{_frameCallback});
    }
}

void StandIns::Advance(double seconds)
{
    _ads->Advance(seconds);
    _store->Advance(seconds);
    _signIn->Advance(seconds);
    _device->Poll();
    _notifications->Poll();
}

void StandIns::Attach(Engine::Application& application)
{
    // A second Attach is ignored, even for another application. Otherwise time would advance twice
    // per frame, and only the last callback's id would be kept for removal.
    if (_application != nullptr)
    {
        return;
    }
    _application = &application;
    _overlay.Attach(application);
    _frameCallback =
        application
            .AddFrameCallback(Engine::FramePhase::Update, [this]
                              { Advance(static_cast<double>(_application->GetTime().UnscaledDeltaTime())); })
            .id;
}

} // namespace Sdk
