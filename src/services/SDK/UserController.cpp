// The social sign-in.
#include "services/SDK/UserController.h"

#include "data/Entity/GlobalDataController.h"
#include "data/Signal/Signals.h"
#include "engine/Debug.h"
#include "services/Controllers/ADController.h"
#include "services/SDK/AnalysisController.h"

namespace Game::SDK
{

// Runs the sign-in from the stored flag or a player's request to one common result handler.
// AutoLogin and FacebookLogin both lead to FBAutoLogin, whose callback hands the platform's answer
// to HandleResult. Initialize must have started the platform before either is used.
void UserController::Inject(Di::Injector& in)
{
    in(_globalDataController);
    in(_adController);
    in(_signalBus);
    in(_analysisController);
    in(_sdk);
}

void UserController::Initialize()
{
    _sdk->Init([] { Engine::Debug::Log("[Facebook] OnInitComplete"); }, [](bool shown)
               { Engine::Debug::Log(std::string("[Facebook] app shown: ") + (shown ? "True" : "False")); });
}

void UserController::AutoLogin()
{
    if (_globalDataController->FacebookLogin())
    {
        FacebookLogin();
    }
    else
    {
        // Without a remembered login the platform is not asked: "T03" goes out with 1, the value
        // for not signed in, but no status is set and no signal is fired.
        _analysisController->T03(1);
    }
}

void UserController::FacebookLogin()
{
    _adController->HideInstAD();
    FBAutoLogin();
}

void UserController::FBAutoLogin()
{
    _adController->HideInstAD();
    _sdk->LogInWithReadPermissions({"public_profile"}, [this](const std::optional<Sdk::LoginResult>& result)
                                   { HandleResult(result); });
}

void UserController::HandleResult(const std::optional<Sdk::LoginResult>& result)
{
    bool outcome = false;
    if (!result)
    {
        Engine::Debug::Log("[Facebook] result null");
        _analysisController->T03(1);
    }
    else
    {
        if (result->error)
        {
            Engine::Debug::Log("[Facebook] result.Error " + *result->error);
        }
        if (result->cancelled)
        {
            Engine::Debug::Log("[Facebook] result.Cancelled True");
        }
        // Error and cancellation are logged separately but share this branch, so a result with
        // both still sends one "T03".
        if (result->error || result->cancelled)
        {
            _analysisController->T03(1);
        }
        else
        {
            _analysisController->T03(0);
            // Stored only on success. A failure does not clear it, so AutoLogin tries again on the
            // next run.
            _globalDataController->SetFacebookLogin(true);
            outcome = true;
        }
    }
    // Set before the signal, so a listener that reads the status finds the new outcome.
    _globalDataController->SetFacebookLoginStatus(outcome);
    _signalBus->Fire(Signal::FBLoginSignal{outcome});
}

} // namespace Game::SDK
