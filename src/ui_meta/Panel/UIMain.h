// The home panel "Main": the start button into the highest unlocked level, the daily button with
// today's badge, the word-collection and theme buttons, the coin video, and the checks of the first
// show of a run (sign-in, welcome-back reward, daily gift, limited offer).
#pragma once

#include "bindings/PkgMain/PkgMainBindings.h"
#include "di/Injector.h"
#include "framework/UI/ILayout.h"
#include "framework/UI/IUIData.h"
#include "gameplay/UI/UIMainData.h"
#include "ui/UITweens.h"

#include <cstdint>
#include <memory>

namespace Di
{
class Container;
class SignalBus;
} // namespace Di

namespace Engine
{
class Application;
}

namespace Game::Entity
{
class DailyDataController;
class GlobalDataController;
} // namespace Game::Entity

namespace Game::Controllers
{
class ADController;
class AudioController;
class GiftController;
class InduceController;
class InfoController;
class LimitGiftController;
class TutorialController;
} // namespace Game::Controllers

namespace Game::Effect
{
class RewardAnimation;
}

namespace Game::SDK
{
class AnalysisController;
class UserController;
} // namespace Game::SDK

namespace Game::Signal
{
struct RewardADSignal;
struct UIMainFadeSignal;
struct UIPanelSwitchWindowSignal;
} // namespace Game::Signal

namespace Game::UI
{
class GlobalUIController;
class IWelcomeBackPopup;
class UIController;
class UIRunState;
namespace ItemEx
{
class UI_WidgetPanelTop;
}
} // namespace Game::UI

namespace Game::UI::Panel
{

// Opened, hidden and closed only by its name. A closed panel is disposed and made again at its next
// show; what must outlive it (the first show of the run) is kept in UIRunState.
class UIMain : public PkgMain::UI_Main, public Framework::UI::ILayout
{
public:
    // The amount the coin button shows and grants while the remote record has none.
    static constexpr int DefaultHomeCoin = 25;
    static constexpr const char* HomeCoinPlace = "home_coin";
    static constexpr const char* Music = "Assets/AssetBundle/Audio/bg_main.ogg";

    void Inject(Di::Injector& in);

    void OnCreate(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnShow(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnLanguage() override;
    void OnHide(std::shared_ptr<Framework::UI::IUIData>) override {}
    void OnClose(std::shared_ptr<Framework::UI::IUIData> data) override;
    // The back key on the home screen ends the game.
    void OnBackClick() override;

    void onBtnStart();
    void onWordLib();
    void onBtnTheme();
    void OnADClick();
    void OnDailyClick();

    void onMainPanelSwitch(const Signal::UIPanelSwitchWindowSignal& signal);
    void OnRewardADHandler(const Signal::RewardADSignal& signal);
    void OnMainFadeHandler(const Signal::UIMainFadeSignal& signal);

    // The coins the video grants now: the remote record's amount.
    int HomeCoinAmount() const;

private:
    void FirstShowChecks();
    void RequestOpenOffer();
    void ShowDailyButton();
    void OnWelcomeBackClosed();
    // Plays the exit transition and closes the panel when it ends.
    void ExitMain();

    Entity::GlobalDataController* _globalDataController = nullptr;
    Entity::DailyDataController* _dailyDataController = nullptr;
    Controllers::AudioController* _audioController = nullptr;
    Effect::RewardAnimation* _rewardAnimation = nullptr;
    Controllers::TutorialController* _tutorialController = nullptr;
    GlobalUIController* _globalUIController = nullptr;
    UIController* _uiController = nullptr;
    SDK::AnalysisController* _analysisController = nullptr;
    Controllers::ADController* _adController = nullptr;
    Controllers::InduceController* _induceController = nullptr;
    Controllers::LimitGiftController* _limitGiftController = nullptr;
    Controllers::GiftController* _giftController = nullptr;
    SDK::UserController* _userController = nullptr;
    Controllers::InfoController* _infoController = nullptr;
    IWelcomeBackPopup* _welcomeBack = nullptr;
    UIRunState* _runState = nullptr;
    Di::SignalBus* _signalBus = nullptr;
    Di::Container* _container = nullptr;
    Engine::Application* _application = nullptr;

    ItemEx::UI_WidgetPanelTop* _uiWidgetPanelTop = nullptr;
    Gui::TweenHandle _tweenerFade;
    bool _subscribed = false;
};

} // namespace Game::UI::Panel
