// The social sign-in platform as the game calls it, and its sandbox stand-in with a confirm step.
#pragma once

#include "sdk/Overlay.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Settings;
}

namespace Sdk
{

// The platform's answer to a sign-in: an error text (none on success) and a cancelled flag.
struct LoginResult
{
    std::optional<std::string> error;
    bool cancelled = false;
};

class ISocialLoginSDK
{
public:
    virtual ~ISocialLoginSDK() = default;
    // Starts the platform; `initComplete` runs once it is up, `hideApp` when the platform's own
    // screens cover the game (true) or leave it (false). Either may be empty.
    virtual void Init(std::function<void()> initComplete, std::function<void(bool shown)> hideApp) = 0;
    virtual bool IsInitialized() const = 0;
    // Signs in with these read permissions; `done` gets the result, or nothing when the platform
    // gave no result object.
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          std::function<void(const std::optional<LoginResult>&)> done) = 0;
};

// The sandbox's outcome of a confirmed sign-in (settings "StandIns.SignIn.Result": "success",
// "error", "cancel" or "null") and the answer when nobody is there to give it
// ("StandIns.SignIn.AutoConfirm": "" waits for the player, "continue" or "cancel").
struct SignInStandInConfig
{
    std::string result = "success";
    std::string autoConfirm;

    static SignInStandInConfig FromSettings(const Engine::Settings& settings);
};

// A sandbox sign-in: Init completes at the first Advance; a sign-in opens a window asking to
// continue as the test player, whose answer gives the configured result (Cancel gives a cancelled
// result). A second sign-in while one is open is answered with an error at once.
class SocialLoginStandIn final : public ISocialLoginSDK, public IOverlaySource
{
public:
    explicit SocialLoginStandIn(SignInStandInConfig config) : _config(std::move(config)) {}

    void Init(std::function<void()> initComplete, std::function<void(bool shown)> hideApp) override;
    bool IsInitialized() const override { return _initialized; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  std::function<void(const std::optional<LoginResult>&)> done) override;

    void Advance(double seconds);
    void Answer(bool proceed);
    bool IsAsking() const { return static_cast<bool>(_done); }
    void SetConfig(SignInStandInConfig config) { _config = std::move(config); }

    bool IsVisible() const override { return IsAsking(); }
    bool IsModal() const override { return true; }
    void Draw(OverlayCanvas& canvas) override;
    bool Tap(Engine::Vector2 point, Engine::Vector2Int screen) override;

private:
    SignInStandInConfig _config;
    std::function<void()> _initComplete;
    std::function<void(bool)> _hideApp;
    std::function<void(const std::optional<LoginResult>&)> _done;
    bool _initialized = false;
    bool _initPending = false;
};

} // namespace Sdk
