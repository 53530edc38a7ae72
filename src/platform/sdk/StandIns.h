// The set of local platform stand-ins of one run, made from the settings and run every frame.
#pragma once

#include "sdk/AdNetwork.h"
#include "sdk/Analytics.h"
#include "sdk/Device.h"
#include "sdk/Notifications.h"
#include "sdk/Overlay.h"
#include "sdk/SocialLogin.h"
#include "sdk/Store.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine
{
class Application;
class Settings;
} // namespace Engine

namespace Sdk
{

// Owns one of each stand-in, with its files in `writableDir` ("analytics.jsonl",
// "attribution.jsonl", "store_pending.json", "notifications.json", "device.json") and its
// behaviour from `settings` (see each config's FromSettings; "StandIns.Device.AdvertisingIdFails").
// Attach makes them live in a run: each frame's Update step advances them by the unscaled frame
// time, and their overlays draw over the game. `desktop` lets notifications and addresses reach
// the desktop; `clock` (UTC milliseconds; the system clock when empty) stamps the event files and
// times the notifications; desktop notifications carry `programName` as their sender. Main
// thread only.
class StandIns
{
public:
    StandIns(const Engine::Settings& settings, const std::string& writableDir, bool desktop,
             MillisecondsClock clock = {}, const std::string& programName = "app");
    ~StandIns();
    StandIns(const StandIns&) = delete;
    StandIns& operator=(const StandIns&) = delete;

    void Attach(Engine::Application& application);
    // One frame's step without an application (tests).
    void Advance(double seconds);

    AnalyticsStandIn& Analytics() { return *_analytics; }
    AttributionStandIn& Attribution() { return *_attribution; }
    AdNetworkStandIn& Ads() { return *_ads; }
    StoreStandIn& Store() { return *_store; }
    SocialLoginStandIn& SignIn() { return *_signIn; }
    NotificationStandIn& Notifications() { return *_notifications; }
    DeviceStandIn& Device() { return *_device; }
    OverlayLayer& Overlay() { return _overlay; }

private:
    std::unique_ptr<AnalyticsStandIn> _analytics;
    std::unique_ptr<AttributionStandIn> _attribution;
    std::unique_ptr<AdNetworkStandIn> _ads;
    std::unique_ptr<StoreStandIn> _store;
    std::unique_ptr<SocialLoginStandIn> _signIn;
    std::unique_ptr<NotificationStandIn> _notifications;
    std::unique_ptr<DeviceStandIn> _device;
    OverlayLayer _overlay;
    Engine::Application* _application = nullptr;
    std::uint64_t _frameCallback = 0;
};

} // namespace Sdk
