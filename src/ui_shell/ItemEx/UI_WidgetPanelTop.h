// The top bar: the coin count (the shop button), settings, level choice, return and social sign-in,
// in the layout each panel asks for, with step-wise coin flights and the limited-offer badge.
#pragma once

#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "engine/Math.h"
#include "gameplay/UI/IGlobalUI.h"
#include "ui_shell/EWidgetTopType.h"

#include <cstdint>
#include <functional>

namespace Di
{
class Container;
class SignalBus;
} // namespace Di

namespace Framework::UI
{
class UISystem;
}

namespace Game::Effect
{
class RewardAnimation;
}

namespace Game::Entity
{
class GlobalDataController;
}

namespace Game::Helpers
{
class TimeHelper;
}

namespace Game::Signal
{
struct FBLoginSignal;
struct PurchaseSignal;
struct UICoinSignal;
struct UILimitedPerMinSignal;
struct UILimitedTipSignal;
} // namespace Game::Signal

namespace Game::UI
{
class IAnalysisEntries;
class IBottomPlates;
class ILimitGiftState;
class IShopOpenLog;
class ISocialLogin;
class UIController;
} // namespace Game::UI

namespace Game::UI::ItemEx
{

// One per run, made by GlobalUIController on first use, which injects it and calls Initialize. The shown
// coin count is a 64-bit number of its own: the purse after Initialize and after every refresh without
// the tween flag; a coin flight's steps add to it but never past the purse. Main thread only; signals
// arrive synchronously (a landing coin updates the count before its callback returns).
class UI_WidgetPanelTop : public PkgCommon::UI_WidgetPanelTop,
                          public IWidgetPanelTop,
                          public Di::IInitializable
{
public:
    void Inject(Di::Injector& in);
    // Injects the themed backgrounds inside the buttons, subscribes the signals, binds the buttons, sets
    // the sorting order ORDER_TopWidgetBtn, shows the purse and the offer badge.
    void Initialize() override;
    void Dispose() override;

    // The buttons of a layout; a value outside the table changes no visibility.
    void ShowInitData(EWidgetTopType eWidgetTopType);
    void AllBtnState(bool isReturnVisable, bool isSetVisable, bool isLevelVisable, bool isShopVisable,
                     bool isFbVisable);
    void LayerToTarget(int layer);
    void LayerResetToInit();
    void SetTouch(bool istouch) override;
    void SetBtnShopTouch(bool istouch);
    void SetBtnReturnTouch(bool istouch);
    void DisableAllButtons();
    void EnableAllButtons();
    // The shop button's click handlers become `onShopClick` and the click sound.
    void SetBtnShopCallBack(std::function<void()> onShopClick, bool istouch);
    // The return button's click handlers become the bar's own, the click sound, then `callback`.
    void SetBtnReturnCallback(std::function<void()> callback);

    // UICoinSignal handler; with null shows the purse.
    void RefreshCoin(const Signal::UICoinSignal* obj);
    // A flight of `goldNum` coins from the world point `startPos` to the coin icon, counting up.
    void ShowCoinAnim(Engine::Vector3 startPos, int goldNum);
    // The target of every coin flight: the coin icon's themed background.
    Gui::Object* GetCoinAnimTarget() const;
    // The world point of the centre of the coin icon.
    Engine::Vector3 CoinTargetWorldPoint() const;

    // Shows or hides the offer badge (showing plays EffShow, once per showing).
    void SetExistsLimitGift(bool ishas);

    // The count on the coin button.
    std::int64_t ShownCoin() const { return _shownCoin; }

private:
    void OnCoinSignal(const Signal::UICoinSignal& obj);
    void OnFacebookLogin(const Signal::FBLoginSignal& obj);
    void OnLimiedRefreshHandler(const Signal::UILimitedTipSignal& signal);
    void OnLimiedTimeHandler(const Signal::UILimitedPerMinSignal& signal);
    void OnPurchaseHandler(const Signal::PurchaseSignal& obj);
    void RefreshBadge();
    void ShowCoin(std::int64_t coin);

    void onBtnShop();
    void onBtnSet();
    void onBtnLevelChoose();
    void OnFBLoginClick();

    Di::SignalBus* _signalBus = nullptr;
    Entity::GlobalDataController* _globalDataController = nullptr;
    Di::Container* _diContainer = nullptr;
    Framework::UI::UISystem* _uiSystem = nullptr;
    UIController* _uiController = nullptr;
    Helpers::TimeHelper* _timeHelper = nullptr;
    IBottomPlates* _backgroundController = nullptr;
    IAnalysisEntries* _analysisController = nullptr;
    ISocialLogin* _userController = nullptr;
    Effect::RewardAnimation* _rewardAnimation = nullptr;
    ILimitGiftState* _limitGiftController = nullptr;
    IShopOpenLog* _infoController = nullptr;

    std::int64_t _shownCoin = 0;
    bool _subscribed = false;
};

} // namespace Game::UI::ItemEx
