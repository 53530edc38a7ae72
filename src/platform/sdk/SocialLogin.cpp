// The sandbox sign-in.
#include "sdk/SocialLogin.h"

#include "engine/Settings.h"

namespace Sdk
{

// Simulates a sign-in dialog whose outcome comes from settings. A request keeps its callback in
// _done, and that callback being set is what marks the window as open: drawing and the check for a
// second request both go by it. Answer, reached from a tap, from autoConfirm or by a direct call,
// closes the window and then reports the result. Init only records its callbacks; the next Advance
// marks the platform as initialized and tells the caller.
SignInStandInConfig SignInStandInConfig::FromSettings(const Engine::Settings& settings)
{
    SignInStandInConfig config;
    config.result = settings.GetString("StandIns.SignIn.Result", config.result);
    config.autoConfirm = settings.GetString("StandIns.SignIn.AutoConfirm");
    return config;
}

void SocialLoginStandIn::Init(std::function<void()> initComplete, std::function<void(bool shown)> hideApp)
{
    _initComplete = std::move(initComplete);
    _hideApp = std::move(hideApp);
    _initPending = true;
}

void SocialLoginStandIn::Advance(double /*seconds*/)
{
    if (_initPending)
    {
        // Both flags change before the callback, so IsInitialized is already true inside it and
        // later frames do not repeat it.
        _initPending = false;
        _initialized = true;
        if (_initComplete)
        {
            _initComplete();
        }
    }
}

void SocialLoginStandIn::LogInWithReadPermissions(const std::vector<std::string>& /*permissions*/,
                                                  std::function<void(const std::optional<LoginResult>&)> done)
{
    if (_done)
    {
        if (done)
        {
            done(LoginResult{std::string("a sign-in is already in progress"), false});
        }
        return;
    }
    _done = std::move(done);
    if (_hideApp)
    {
        _hideApp(false);
    }
    // An automatic answer runs `done` before this method returns. Any other text leaves the window
    // open until Answer is called.
    if (_config.autoConfirm == "continue" || _config.autoConfirm == "cancel")
    {
        Answer(_config.autoConfirm == "continue");
    }
}

void SocialLoginStandIn::Answer(bool proceed)
{
    if (!_done)
    {
        return;
    }
    // The callback is taken out before anything is called, so IsAsking is false by then and `done`
    // may start another sign-in. The explicit null is needed because a moved-from std::function
    // has an unspecified value.
    auto done = std::move(_done);
    _done = nullptr;
    if (_hideApp)
    {
        _hideApp(true);
    }
    std::optional<LoginResult> result = LoginResult{};
    // Cancelling wins over the configured result: with "error" configured, Cancel still gives a
    // cancelled result without error text.
    if (!proceed || _config.result == "cancel")
    {
        result->cancelled = true;
    }
    else if (_config.result == "error")
    {
        result->error = "sandbox sign-in error";
    }
    else if (_config.result == "null")
    {
        result.reset();
    }
    if (done)
    {
        done(result);
    }
}

void SocialLoginStandIn::Draw(OverlayCanvas& canvas)
{
    if (!IsAsking())
    {
        return;
    }
    const WindowLayout layout = WindowLayout::For(canvas.Screen());
    const OverlayStyle& style = canvas.Style();
    const float cx = static_cast<float>(canvas.Screen().x) / 2;
    canvas.Fill({0, 0, static_cast<float>(canvas.Screen().x), static_cast<float>(canvas.Screen().y)},
                {0, 0, 0, 0.55f});
    canvas.Panel(layout.panel);
    canvas.Title("Sign in", {cx, layout.panel.y + layout.panel.height * 0.16f}, style.textColor);
    canvas.Text("Continue as Test Player?", {cx, layout.panel.y + layout.panel.height * 0.34f},
                style.textColor);
    canvas.Text("Sandbox sign-in", {cx, layout.panel.y + layout.panel.height * 0.46f}, style.textColor);
    canvas.Button(layout.primary, "Continue", true);
    canvas.Button(layout.secondary, "Cancel", true);
}

bool SocialLoginStandIn::Tap(Engine::Vector2 point, Engine::Vector2Int screen)
{
    const WindowLayout layout = WindowLayout::For(screen);
    if (layout.primary.Contains(point))
    {
        Answer(true);
    }
    else if (layout.secondary.Contains(point))
    {
        Answer(false);
    }
    // A tap that answered has already closed the window, so the panel test is what still returns
    // true for it.
    return IsAsking() || layout.panel.Contains(point);
}

} // namespace Sdk
