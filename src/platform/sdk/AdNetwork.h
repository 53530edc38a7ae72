// The ad network as the game calls it, and its local stand-in that draws test ads over the game.
#pragma once

#include "sdk/Overlay.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Settings;
}

namespace Sdk
{

// The network's consent object: a dialog of the network's own and its events.
struct ConsentHandlers
{
    std::function<void()> dialogDismissed;
    std::function<void(bool canCollect)> statusChanged;
    std::function<void()> dialogLoaded;
    std::function<void(const std::string& error)> dialogFailed;
    std::function<void()> dialogShown;
};

class IConsent
{
public:
    virtual ~IConsent() = default;
    virtual void SetHandlers(ConsentHandlers handlers) = 0;
    virtual void ClearHandlers() = 0;
    virtual bool CanCollectPersonalInfo() const = 0;
};

// The network's events, each with the ad unit. Delivered on the main thread during the
// network's frame step or inside the call that caused them.
struct AdEvents
{
    std::function<void(const std::string& unit)> adLoaded;
    std::function<void(const std::string& unit, const std::string& error)> adFailed;
    std::function<void(const std::string& unit)> interstitialLoaded;
    std::function<void(const std::string& unit, const std::string& error)> interstitialFailed;
    std::function<void(const std::string& unit)> interstitialShown;
    std::function<void(const std::string& unit)> interstitialDismissed;
    std::function<void(const std::string& unit)> rewardedVideoLoaded;
    std::function<void(const std::string& unit, const std::string& error)> rewardedVideoFailed;
    std::function<void(const std::string& unit, const std::string& error)> rewardedVideoFailedToPlay;
    std::function<void(const std::string& unit)> rewardedVideoShown;
    std::function<void(const std::string& unit)> rewardedVideoClicked;
    std::function<void(const std::string& unit, const std::string& label, float amount)>
        rewardedVideoReceivedReward;
    std::function<void(const std::string& unit)> rewardedVideoClosed;
};

enum class AdKind
{
    Banner,
    Interstitial,
    RewardedVideo,
};

class IAdSDK
{
public:
    virtual ~IAdSDK() = default;
    virtual IConsent& Consent() = 0;
    // Replaces (or with empty handlers, removes) the event handlers.
    virtual void SetEvents(AdEvents events) = 0;
    // Loads the network's plug-ins of these units.
    virtual void RegisterUnits(AdKind kind, const std::vector<std::string>& units) = 0;
    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    virtual void ShowInterstitial(const std::string& unit) = 0;
    virtual void LoadRewardedVideo(const std::string& unit) = 0;
    virtual bool HasRewardedVideo(const std::string& unit) const = 0;
    // The rewards a loaded video offers (labels); the game does not use them.
    virtual std::vector<std::string> AvailableRewards(const std::string& unit) const = 0;
    virtual void ShowRewardedVideo(const std::string& unit) = 0;
    // A banner of width x height (density-independent pixels) at the bottom centre.
    virtual void CreateBanner(const std::string& unit, int width, int height) = 0;
    virtual void ShowBanner(const std::string& unit, bool visible) = 0;
    virtual void DestroyBanner(const std::string& unit) = 0;
};

// How the stand-in behaves (settings "StandIns.Ads.*"): whether loads fill, their delay,
// playback failures, the interstitial's countdown before its close button, the video's length,
// and an automatic close for runs nobody watches (negative: never).
struct AdStandInConfig
{
    bool fill = true;
    double loadDelaySeconds = 1.0;
    bool failToPlay = false;
    double interstitialCountdownSeconds = 5.0;
    double rewardedSeconds = 15.0;
    double autoCloseSeconds = -1.0;

    static AdStandInConfig FromSettings(const Engine::Settings& settings);
};

// A test-mode ad network: loads complete after the configured delay (or fail when it does not
// fill); an interstitial shows full screen with a countdown and then a close button; a rewarded
// video plays for its length with a progress bar and earns its reward at the end (closing early
// gives none; tapping the ad is a click); the banner shows at the bottom centre. Each show uses up
// the loaded ad. Advance moves time on; the overlay's buttons and PressClose / PressAd act as the
// player does. Main thread only.
class AdNetworkStandIn final : public IAdSDK, public IOverlaySource, private IConsent
{
public:
    explicit AdNetworkStandIn(AdStandInConfig config) : _config(config) {}

    IConsent& Consent() override { return *this; }
    void SetEvents(AdEvents events) override { _events = std::move(events); }
    void RegisterUnits(AdKind kind, const std::vector<std::string>& units) override;
    void LoadInterstitial(const std::string& unit) override;
    bool IsInterstitialReady(const std::string& unit) const override;
    void ShowInterstitial(const std::string& unit) override;
    void LoadRewardedVideo(const std::string& unit) override;
    bool HasRewardedVideo(const std::string& unit) const override;
    std::vector<std::string> AvailableRewards(const std::string& unit) const override;
    void ShowRewardedVideo(const std::string& unit) override;
    void CreateBanner(const std::string& unit, int width, int height) override;
    void ShowBanner(const std::string& unit, bool visible) override;
    void DestroyBanner(const std::string& unit) override;

    // Moves the loads and the ad on screen on by `seconds`.
    void Advance(double seconds);
    // The player's actions on the ad on screen; ignored when none shows or the button is not up.
    void PressClose();
    void PressAd();

    void SetConfig(const AdStandInConfig& config) { _config = config; }
    bool IsShowing() const { return _showing.has_value(); }
    std::optional<AdKind> ShowingKind() const;
    bool IsBannerVisible() const { return _banner.has_value() && _banner->visible; }
    int RegisteredUnits() const { return static_cast<int>(_registered.size()); }

    bool IsVisible() const override { return IsShowing() || IsBannerVisible(); }
    bool IsModal() const override { return IsShowing(); }
    void Draw(OverlayCanvas& canvas) override;
    bool Tap(Engine::Vector2 point, Engine::Vector2Int screen) override;

    // The banner's rectangle on a screen of that size (pixels, top left origin).
    Engine::Rect BannerRect(Engine::Vector2Int screen) const;

private:
    struct Load
    {
        std::string unit;
        AdKind kind;
        double remaining;
    };
    struct Showing
    {
        std::string unit;
        AdKind kind;
        double elapsed = 0;
        bool rewarded = false;
    };
    struct Banner
    {
        std::string unit;
        int width = 320;
        int height = 50;
        bool visible = false;
    };

    void SetHandlers(ConsentHandlers handlers) override { _consent = std::move(handlers); }
    void ClearHandlers() override { _consent = {}; }
    bool CanCollectPersonalInfo() const override { return true; }

    void StartLoad(const std::string& unit, AdKind kind);
    void Close();
    bool CloseUp() const;

    AdStandInConfig _config;
    AdEvents _events;
    ConsentHandlers _consent;
    std::map<std::string, AdKind> _registered;
    std::map<std::string, bool> _loaded;
    std::vector<Load> _loads;
    std::optional<Showing> _showing;
    std::optional<Banner> _banner;
};

} // namespace Sdk
