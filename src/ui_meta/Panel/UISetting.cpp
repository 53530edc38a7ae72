// The settings window: its switches, its sign-in entry and the privacy page.
#include "ui_meta/Panel/UISetting.h"

#include "data/Config/ConfigController.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "gameplay/Controllers/AudioController.h"
#include "services/Controllers/NotificationController.h"
#include "services/Controllers/ToolController.h"
#include "services/SDK/UserController.h"
#include "ui/Toolkit.h"
#include "ui_meta/MetaPanels.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"

namespace Game::UI::Panel
{

namespace
{
constexpr const char* HomeMusic = "Assets/AssetBundle/Audio/bg_main.ogg";
}

// Services asked for with Di::Optional may stay null, so the code below tests those pointers
// before using them. The signal bus, the data controller and the config controller are used
// without a test.
void UISetting::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_toolkit);
    in(_globalDataController);
    in(_audioController, Di::Optional);
    in(_configController);
    in(_globalUIController);
    in(_userController, Di::Optional);
    in(_notificationController, Di::Optional);
    in(_toolController, Di::Optional);
}

void UISetting::OnCreate(std::shared_ptr<Framework::UI::IUIData>)
{
    _signalBus->Subscribe<Signal::FBLoginSignal>(this, &UISetting::OnFacebookLogin);
    // Remembered so that OnClose withdraws the handler only if OnCreate has registered it.
    _subscribed = true;
    if (ItemEx::UI_WidgetPanelTop* top = _globalUIController->ShowPanelTopWidget(EWidgetTopType::EReturn))
    {
        top->SetBtnReturnCallback([this] { onBtnReturnClick(); });
    }
    PkgSetting::UI_WidgetContent& content = *m_WidgetContent;
    UIExtensions::OnClickSet(
        *content.m_BtnMusic, [this] { OnMusicChange(); }, true);
    UIExtensions::OnClickSet(
        *content.m_BtnSound, [this] { OnSoundChange(); }, true);
    UIExtensions::OnClickSet(
        *content.m_BtnNoticfi, [this] { OnNotifiChange(); }, true);
    UIExtensions::OnClickSet(
        *content.m_BtnPrviacy, [this] { OnPrivacyClick(); }, true);
    UIExtensions::OnClickSet(
        *content.m_BtnFb, [this] { OnFBLoginClick(); }, true);
    // The list holds the entries in order: sign-in, then privacy.
    content.m_List->AddChild(content.m_BtnFb);
    content.m_List->AddChild(content.m_BtnPrviacy);
    // With both entries in an otherwise empty list this selects 3 - 2 = 1. CheckFbLogin works it
    // out again when the sign-in entry goes.
    content.m_CState->SetSelectedIndex(3 - content.m_List->NumChildren());
}

void UISetting::OnShow(std::shared_ptr<Framework::UI::IUIData>)
{
    UIExtensions::UIEnterScale(*m_WidgetContent, {}, {});
    if (_audioController != nullptr)
    {
        _audioController->PlayAudio(Meta::PanelEnterSound, false);
    }
    // Here false takes the lock and true in OnHide gives it back. Both must pass the same `this`,
    // since it names whose claim is meant.
    _signalBus->Fire(Signal::GameLockSignal(false, this));
    PkgSetting::UI_WidgetContent& content = *m_WidgetContent;
    content.m_BtnMusic->SetSelected(_globalDataController->IsMusicOn());
    content.m_BtnSound->SetSelected(_globalDataController->IsSoundOn());
    content.m_BtnNoticfi->SetSelected(_globalDataController->IsNotiOn());
    // A player who is already signed in loses the sign-in entry at this point, without waiting for
    // a signal.
    CheckFbLogin(_globalDataController->FacebookLoginStatus());
}

void UISetting::OnHide(std::shared_ptr<Framework::UI::IUIData>)
{
    if (_audioController != nullptr)
    {
        _audioController->PlayAudio(Meta::PanelExitSound, false);
    }
    _signalBus->Fire(Signal::GameLockSignal(true, this));
}

void UISetting::OnClose(std::shared_ptr<Framework::UI::IUIData>)
{
    if (_subscribed)
    {
        _signalBus->TryUnsubscribe<Signal::FBLoginSignal>(this, &UISetting::OnFacebookLogin);
        _subscribed = false;
    }
}

// Reached from the top widget's return button and from the back key. The _leaving flag is not
// reset, so a second press during the exit animation cannot start another one or fire a second
// close.
void UISetting::onBtnReturnClick()
{
    if (_leaving)
    {
        return;
    }
    _leaving = true;
    _signalBus->Fire(Signal::UIPanelSwitchWindowSignal(false));
    // The close signal waits for the end of the scale animation. The callback captures the bus by
    // value and not the window, so it does not depend on the window's members.
    UIExtensions::UIExitScale(
        *m_WidgetContent, {},
        [bus = _signalBus]
        { bus->Fire(Signal::UISignal(UIController::UI_SETTING, Framework::UI::EState::EClose)); });
}

// The choice is stored even when there is no audio controller; only the audible change is skipped
// then.
void UISetting::OnMusicChange()
{
    const bool isOn = m_WidgetContent->m_BtnMusic->Selected();
    _globalDataController->SetChangeMusic(isOn);
    if (_audioController == nullptr)
    {
        return;
    }
    std::string music = HomeMusic;
    // Settings can be opened over a running game, whose music depends on the theme: a gamebgmid of
    // 2 gives bg_game2.ogg, and no theme data falls back to bg_game1.ogg. Without a game panel the
    // home track is kept.
    if (Meta::GamePanelExists(*_toolkit))
    {
        const auto theme = _configController->GetCurThemeConfigData();
        music = "Assets/AssetBundle/Audio/bg_game" + std::to_string(theme ? theme->gamebgmid : 1) + ".ogg";
    }
    _audioController->ChangeSetting_Music(isOn, music, false);
}

void UISetting::OnSoundChange()
{
    const bool isOn = m_WidgetContent->m_BtnSound->Selected();
    _globalDataController->SetChangeSound(isOn);
    if (_audioController != nullptr)
    {
        _audioController->ChangeSetting_Sound(isOn);
    }
}

void UISetting::OnNotifiChange()
{
    // Stored before Reschedule, which gets no argument and so depends on the setting already
    // holding the new value.
    _globalDataController->SetChangeNoti(m_WidgetContent->m_BtnNoticfi->Selected());
    if (_notificationController != nullptr)
    {
        _notificationController->Reschedule();
    }
}

void UISetting::OnPrivacyClick()
{
    // Something visible happens either way: the page in the browser, or a tip that it cannot open.
    if ((_toolController == nullptr || !_toolController->OpenPrivacyPolicy()) &&
        _globalUIController != nullptr)
    {
        _globalUIController->AddTip(PrivacyNotOpenedTip, false);
    }
}

void UISetting::OnFBLoginClick()
{
    if (!_globalDataController->FacebookLoginStatus() && _userController != nullptr)
    {
        // Set before the call, so that an outcome reported from within FacebookLogin still finds
        // the flag and shows its tip.
        _signInAsked = true;
        _userController->FacebookLogin();
    }
}

// The signal may also come from a sign-in that was not started here. The entry is then updated,
// but no tip appears because _signInAsked is false.
void UISetting::OnFacebookLogin(const Signal::FBLoginSignal& signal)
{
    CheckFbLogin(signal.Success);
    if (_signInAsked && _globalUIController != nullptr)
    {
        _globalUIController->AddTip(signal.Success ? SignedInTip : SignInFailedTip, false);
    }
    _signInAsked = false;
}

void UISetting::CheckFbLogin(bool isLogin)
{
    PkgSetting::UI_WidgetContent& content = *m_WidgetContent;
    // The _fbRemoved flag keeps a second successful report from touching m_BtnFb after it has left
    // the list. A false value does not bring the entry back.
    if (isLogin && !_fbRemoved)
    {
        _fbRemoved = true;
        content.m_List->RemoveChild(content.m_BtnFb, true);
    }
    // Once only the privacy entry is left this gives 3 - 1 = 2.
    content.m_CState->SetSelectedIndex(3 - content.m_List->NumChildren());
}

} // namespace Game::UI::Panel
