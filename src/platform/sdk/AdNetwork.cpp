// The test-mode ad network.
#include "sdk/AdNetwork.h"

#include "engine/Settings.h"

#include <algorithm>
#include <cmath>

namespace Sdk
{

namespace
{
// Seconds from the settings, within [low, 1 hour].
double Seconds(const Engine::Settings& settings, const char* key, double fallback, double low = 0.0)
{
    const double value = settings.GetDouble(key, fallback);
    // Only NaN differs from itself. It is replaced by the fallback because clamp can't order it
    // and would let it through.
    return value != value ? fallback : std::clamp(value, low, 3600.0);
}
} // namespace

AdStandInConfig AdStandInConfig::FromSettings(const Engine::Settings& settings)
{
    // The freshly built config supplies each fallback, so a setting that is absent keeps its
    // default.
    AdStandInConfig config;
    config.fill = settings.GetBool("StandIns.Ads.Fill", config.fill);
    config.loadDelaySeconds = Seconds(settings, "StandIns.Ads.LoadDelaySeconds", config.loadDelaySeconds);
    config.failToPlay = settings.GetBool("StandIns.Ads.FailToPlay", config.failToPlay);
    config.interstitialCountdownSeconds =
        Seconds(settings, "StandIns.Ads.InterstitialCountdownSeconds", config.interstitialCountdownSeconds);
    config.rewardedSeconds = Seconds(settings, "StandIns.Ads.RewardedSeconds", config.rewardedSeconds);
    // The lower bound is -1 here because a negative value turns automatic closing off, while 0
    // closes as soon as closing is allowed.
    config.autoCloseSeconds =
        Seconds(settings, "StandIns.Ads.AutoCloseSeconds", config.autoCloseSeconds, -1.0);
    return config;
}

void AdNetworkStandIn::RegisterUnits(AdKind kind, const std::vector<std::string>& units)
{
    for (const auto& unit : units)
    {
        // A unit registered again takes the newer kind.
        _registered[unit] = kind;
    }
}

void AdNetworkStandIn::StartLoad(const std::string& unit, AdKind kind)
{
    // A unit has at most one load waiting, and one that is already loaded is not loaded again. No
    // event is sent from here: even with a delay of 0 the result comes with the next Advance.
    const bool pending =
        std::any_of(_loads.begin(), _loads.end(), [&](const Load& load) { return load.unit == unit; });
    if (!pending && !_loaded[unit])
    {
        _loads.push_back({unit, kind, _config.loadDelaySeconds});
    }
}

void AdNetworkStandIn::LoadInterstitial(const std::string& unit)
{
    StartLoad(unit, AdKind::Interstitial);
}

bool AdNetworkStandIn::IsInterstitialReady(const std::string& unit) const
{
    const auto it = _loaded.find(unit);
    return it != _loaded.end() && it->second;
}

void AdNetworkStandIn::LoadRewardedVideo(const std::string& unit)
{
    StartLoad(unit, AdKind::RewardedVideo);
}

bool AdNetworkStandIn::HasRewardedVideo(const std::string& unit) const
{
    // Both kinds share one table of loaded units keyed by name, so the same lookup serves here.
    return IsInterstitialReady(unit);
}

std::vector<std::string> AdNetworkStandIn::AvailableRewards(const std::string& unit) const
{
    return HasRewardedVideo(unit) ? std::vector<std::string>{"Reward"} : std::vector<std::string>{};
}

void AdNetworkStandIn::ShowInterstitial(const std::string& unit)
{
    // Only one full-screen ad can be open; a second request is dropped without an event.
    if (_showing)
    {
        return;
    }
    // With failToPlay set the ad stays loaded, and only the failure is reported.
    if (!IsInterstitialReady(unit) || _config.failToPlay)
    {
        if (_events.interstitialFailed)
        {
            _events.interstitialFailed(unit, "not ready");
        }
        return;
    }
    // The ad is used up before the event goes out, so a handler can request the next load at once;
    // while the unit still counted as loaded, StartLoad would ignore it.
    _loaded[unit] = false;
    _showing = Showing{unit, AdKind::Interstitial};
    if (_events.interstitialShown)
    {
        _events.interstitialShown(unit);
    }
}

void AdNetworkStandIn::ShowRewardedVideo(const std::string& unit)
{
    if (_showing)
    {
        return;
    }
    if (!HasRewardedVideo(unit) || _config.failToPlay)
    {
        if (_events.rewardedVideoFailedToPlay)
        {
            _events.rewardedVideoFailedToPlay(unit, "not ready");
        }
        return;
    }
    // As with interstitials, the ad is spent and marked as showing before the handler runs, so the
    // handler sees the finished state.
    _loaded[unit] = false;
    _showing = Showing{unit, AdKind::RewardedVideo};
    if (_events.rewardedVideoShown)
    {
        _events.rewardedVideoShown(unit);
    }
}

void AdNetworkStandIn::CreateBanner(const std::string& unit, int width, int height)
{
    // There is one banner at a time, and a new one replaces the old whatever its unit. It starts
    // hidden until ShowBanner, and its loaded event is sent at once without waiting for Advance.
    _banner = Banner{unit, std::clamp(width, 1, 2000), std::clamp(height, 1, 2000), false};
    if (_events.adLoaded)
    {
        _events.adLoaded(unit);
    }
}

void AdNetworkStandIn::ShowBanner(const std::string& unit, bool visible)
{
    // A call naming a unit other than the current banner's has no effect.
    if (_banner && _banner->unit == unit)
    {
        _banner->visible = visible;
    }
}

void AdNetworkStandIn::DestroyBanner(const std::string& unit)
{
    if (_banner && _banner->unit == unit)
    {
        _banner.reset();
    }
}

void AdNetworkStandIn::Advance(double seconds)
{
    seconds = std::max(0.0, seconds);
    // Finished loads are copied out and removed before any event is sent, because a handler may
    // start another load and so change _loads. With a delay of 1.5, two calls of 1 second leave
    // 0.5 and then -0.5, so the second call delivers it.
    std::vector<Load> due;
    for (auto& load : _loads)
    {
        load.remaining -= seconds;
        if (load.remaining <= 0)
        {
            due.push_back(load);
        }
    }
    std::erase_if(_loads, [](const Load& load) { return load.remaining <= 0; });
    for (const Load& load : due)
    {
        // Stored before the event, so a handler that shows the ad right away finds it ready.
        _loaded[load.unit] = _config.fill;
        const bool video = load.kind == AdKind::RewardedVideo;
        if (_config.fill)
        {
            const auto& loaded = video ? _events.rewardedVideoLoaded : _events.interstitialLoaded;
            if (loaded)
            {
                loaded(load.unit);
            }
        }
        else
        {
            const auto& failed = video ? _events.rewardedVideoFailed : _events.interstitialFailed;
            if (failed)
            {
                failed(load.unit, "no fill");
            }
        }
    }
    if (!_showing)
    {
        return;
    }
    // An ad opened by a loaded handler above is already counted here and receives this call's full
    // time.
    _showing->elapsed += seconds;
    if (_showing->kind == AdKind::RewardedVideo && !_showing->rewarded &&
        _showing->elapsed >= _config.rewardedSeconds)
    {
        // Set before the event, so the reward is given once per showing however many calls follow.
        _showing->rewarded = true;
        if (_events.rewardedVideoReceivedReward)
        {
            _events.rewardedVideoReceivedReward(_showing->unit, "Reward", 1.0f);
        }
    }
    // Checked again because the reward handler may have closed the ad. CloseUp also holds back an
    // interstitial: with automatic closing at 2 seconds and a countdown of 5, it closes at 5.
    if (_showing && _config.autoCloseSeconds >= 0 && _showing->elapsed >= _config.autoCloseSeconds &&
        CloseUp())
    {
        Close();
    }
}

bool AdNetworkStandIn::CloseUp() const
{
    if (!_showing)
    {
        return false;
    }
    // A video may be left at any time (without its reward); an interstitial after its countdown.
    return _showing->kind == AdKind::RewardedVideo ||
           _showing->elapsed >= _config.interstitialCountdownSeconds;
}

std::optional<AdKind> AdNetworkStandIn::ShowingKind() const
{
    return _showing ? std::optional<AdKind>(_showing->kind) : std::nullopt;
}

void AdNetworkStandIn::Close()
{
    // Needs an open ad; both callers make sure through CloseUp. The state is copied and cleared
    // before the event, so the handler can show another ad straight away and the unit name stays
    // valid for the call.
    const Showing showing = *_showing;
    _showing.reset();
    const auto& closed =
        showing.kind == AdKind::RewardedVideo ? _events.rewardedVideoClosed : _events.interstitialDismissed;
    if (closed)
    {
        closed(showing.unit);
    }
}

void AdNetworkStandIn::PressClose()
{
    if (CloseUp())
    {
        Close();
    }
}

void AdNetworkStandIn::PressAd()
{
    // Only a rewarded video reports clicks; pressing an interstitial sends nothing.
    if (_showing && _showing->kind == AdKind::RewardedVideo && _events.rewardedVideoClicked)
    {
        _events.rewardedVideoClicked(_showing->unit);
    }
}

Engine::Rect AdNetworkStandIn::BannerRect(Engine::Vector2Int screen) const
{
    if (!_banner)
    {
        return {};
    }
    // Density-independent pixels on a phone 360 wide.
    const float scale = static_cast<float>(screen.x) / 360.0f;
    // A 320 x 50 banner on a 1080 x 1920 screen has scale 3, so it measures 960 x 150 and sits at
    // x 60, y 1770: centred and flush with the bottom edge.
    const float width = static_cast<float>(_banner->width) * scale;
    const float height = static_cast<float>(_banner->height) * scale;
    return {(static_cast<float>(screen.x) - width) / 2, static_cast<float>(screen.y) - height, width, height};
}

void AdNetworkStandIn::Draw(OverlayCanvas& canvas)
{
    const Engine::Vector2Int screen = canvas.Screen();
    const OverlayStyle& style = canvas.Style();
    // The banner is left out while a full-screen ad is open, which matches Tap, where it takes no
    // taps then.
    if (IsBannerVisible() && !_showing)
    {
        const Engine::Rect rect = BannerRect(screen);
        canvas.Panel(rect);
        canvas.Tiles("AD", {rect.x + rect.height * 0.9f, rect.y + rect.height / 2}, rect.height * 0.55f);
        canvas.Text("Test banner", {rect.x + rect.width * 0.58f, rect.y + rect.height / 2}, style.textColor);
    }
    if (!_showing)
    {
        return;
    }
    // Tap derives the same layout from the screen size, so the buttons react where they are drawn.
    const WindowLayout layout = WindowLayout::For(screen);
    const float w = static_cast<float>(screen.x);
    canvas.Backdrop(0.0f);
    canvas.Tiles("TEST", {w / 2, layout.panel.y - w * 0.16f}, w * 0.12f);
    canvas.Panel(layout.panel);
    const float cx = w / 2;
    const float top = layout.panel.y;
    const float height = layout.panel.height;
    if (_showing->kind == AdKind::Interstitial)
    {
        canvas.Title("Test interstitial", {cx, top + height * 0.16f}, style.textColor);
        canvas.Text("A full-screen test ad", {cx, top + height * 0.30f}, style.textColor);
        const double left = _config.interstitialCountdownSeconds - _showing->elapsed;
        if (left > 0)
        {
            // Rounding up means 0.2 seconds left still reads "1s", so the text never shows 0 while
            // closing is barred.
            canvas.Text("Close in " + std::to_string(static_cast<int>(std::ceil(left))) + "s",
                        {cx, top + height * 0.46f}, style.textColor);
            canvas.ProgressBar({layout.primary.x, top + height * 0.56f, layout.primary.width, height * 0.05f},
                               static_cast<float>(_showing->elapsed /
                                                  std::max(0.001, _config.interstitialCountdownSeconds)));
        }
        else
        {
            canvas.Text("You may close the ad now", {cx, top + height * 0.46f}, style.textColor);
        }
        canvas.CloseButton(layout.close, CloseUp());
        canvas.Button(layout.secondary, "Learn more", true);
    }
    else
    {
        canvas.Title("Test rewarded video", {cx, top + height * 0.16f}, style.textColor);
        const double left = std::max(0.0, _config.rewardedSeconds - _showing->elapsed);
        canvas.Text(_showing->rewarded
                        ? "Reward earned!"
                        : "Reward in " + std::to_string(static_cast<int>(std::ceil(left))) + "s",
                    {cx, top + height * 0.32f}, style.textColor);
        // The floor of 0.001 avoids a division by zero when the reward is set to come after 0
        // seconds.
        canvas.ProgressBar({layout.primary.x, top + height * 0.44f, layout.primary.width, height * 0.06f},
                           static_cast<float>(_showing->elapsed / std::max(0.001, _config.rewardedSeconds)));
        canvas.Text(_showing->rewarded ? "You may close the video now" : "Watch to the end for your reward",
                    {cx, top + height * 0.58f}, style.textColor);
        // Enabled from the start, in line with CloseUp, which lets a video be left at any time.
        canvas.CloseButton(layout.close, true);
        canvas.Button(layout.secondary, "Install now", true);
    }
}

bool AdNetworkStandIn::Tap(Engine::Vector2 point, Engine::Vector2Int screen)
{
    // Returns whether the ads took the tap. Without a full-screen ad, that is only a tap on the
    // visible banner; with one open, every tap is taken, even outside the panel, so none passes to
    // what lies beneath.
    if (!_showing)
    {
        return IsBannerVisible() && BannerRect(screen).Contains(point);
    }
    const WindowLayout layout = WindowLayout::For(screen);
    // The close button is tested before the panel, so a tap where the two overlap closes the ad
    // and doesn't count as a click on it.
    if (layout.close.Contains(point))
    {
        PressClose();
    }
    else if (layout.secondary.Contains(point) || layout.panel.Contains(point))
    {
        PressAd();
    }
    return true;
}

} // namespace Sdk
