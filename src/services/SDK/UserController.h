// The social sign-in: remembered across runs, reported to analytics and to the screens.
#pragma once

#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "di/SignalBus.h"
#include "sdk/SocialLogin.h"

#include <optional>

namespace Game::Entity
{
class GlobalDataController;
}

namespace Game::Controllers
{
class ADController;
}

namespace Game::SDK
{

class AnalysisController;

// Starts the social sign-in platform (the only place that does) and signs in through it. Every
// result, a missing one included (a failure), sends "T03", sets FacebookLoginStatus and fires
// FBLoginSignal; a success also stores FacebookLogin. Callbacks arrive on the main thread.
class UserController : public Di::IInitializable, public Di::IDisposable
{
public:
    void Inject(Di::Injector& in);
    void Initialize() override;
    void Dispose() override {}

    void AutoLogin();
    void FacebookLogin();
    void HandleResult(const std::optional<Sdk::LoginResult>& result);

private:
    void FBAutoLogin();

    Entity::GlobalDataController* _globalDataController = nullptr;
    Controllers::ADController* _adController = nullptr;
    Di::SignalBus* _signalBus = nullptr;
    AnalysisController* _analysisController = nullptr;
    Sdk::ISocialLoginSDK* _sdk = nullptr;
};

} // namespace Game::SDK
