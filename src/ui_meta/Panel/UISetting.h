// The settings window "Setting": music, sound and notification switches, the sign-in entry (while
// not signed in) and the privacy-policy entry.
#pragma once

#include "bindings/PkgSetting/PkgSettingBindings.h"
#include "di/Injector.h"
#include "framework/UI/ILayout.h"
#include "gameplay/UI/IMetaScreens.h"

#include <memory>

namespace Di
{
class SignalBus;
}

namespace Gui
{
class Toolkit;
}

namespace Game::Signal
{
struct FBLoginSignal;
}

namespace Game::Entity
{
class GlobalDataController;
}

namespace Game::Config
{
class ConfigController;
}

namespace Game::Controllers
{
class AudioController;
class NotificationController;
class ToolController;
} // namespace Game::Controllers

namespace Game::SDK
{
class UserController;
}

namespace Game::UI
{
class GlobalUIController;
}

namespace Game::UI::Panel
{

// Built at each opening. The switches show the stored settings at every show and store each change
// at once; the notification switch also has the local notifications scheduled again (switched off:
// all withdrawn). While open it follows FBLoginSignal: a sign-in that succeeds removes the sign-in
// entry, a failed one changes nothing. The board is locked under the window's own claim from show
// to hide. Main thread only.
class UISetting : public PkgSetting::UI_Setting, public Framework::UI::ILayout, public ISettingScreen
{
public:
    void Inject(Di::Injector& in);

    void OnCreate(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnShow(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnLanguage() override {}
    void OnHide(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnClose(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnBackClick() override { onBtnReturnClick(); }

    // What the player sees when the privacy page cannot be opened and after a sign-in they asked for.
    static constexpr const char* PrivacyNotOpenedTip = "The privacy policy page could not be opened.";
    static constexpr const char* SignedInTip = "Signed in.";
    static constexpr const char* SignInFailedTip = "Sign-in did not succeed.";

    // Each reads its switch's new state (on = selected).
    void OnMusicChange() override;
    void OnSoundChange() override;
    void OnNotifiChange();
    void OnPrivacyClick();
    void OnFBLoginClick();
    // Leaves the window.
    void onBtnReturnClick();

    // The entries left in the list decide the layout: CState = 3 - entries.
    void CheckFbLogin(bool isLogin);

private:
    void OnFacebookLogin(const Signal::FBLoginSignal& signal);

    Di::SignalBus* _signalBus = nullptr;
    Gui::Toolkit* _toolkit = nullptr;
    Entity::GlobalDataController* _globalDataController = nullptr;
    Controllers::AudioController* _audioController = nullptr;
    Config::ConfigController* _configController = nullptr;
    GlobalUIController* _globalUIController = nullptr;
    SDK::UserController* _userController = nullptr;
    Controllers::NotificationController* _notificationController = nullptr;
    Controllers::ToolController* _toolController = nullptr;
    bool _subscribed = false;
    bool _leaving = false;
    bool _fbRemoved = false;
    // The player pressed sign-in and waits for its outcome.
    bool _signInAsked = false;
};

} // namespace Game::UI::Panel
