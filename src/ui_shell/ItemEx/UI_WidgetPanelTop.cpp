// The top bar: its coin count and coin flights, its buttons and its offer badge.
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"

#include "data/Config/ConfigSheets.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Helpers/TimeHelper.h"
#include "data/Net/ServiceRecords.h"
#include "data/Signal/Signals.h"
#include "di/Container.h"
#include "di/SignalBus.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "framework/UI/UIPosUtil.h"
#include "framework/UI/UISystem.h"
#include "gameplay/Effect/RewardAnimation.h"
#include "ui/Toolkit.h"
#include "ui_shell/ItemEx/UI_BtnIcon_small.h"
#include "ui_shell/ShellServices.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"

#include <algorithm>

namespace Game::UI::ItemEx
{

namespace
{
// Drives the top bar in three strands that meet in the coin count. Layout requests switch button
// visibility and rebind the shop click, and button clicks report to analysis and fire signals that
// open other panels. Purchases start coin flights whose landings fire UICoinSignal, which comes
// back through the signal bus into this same object and raises the shown count towards the purse.
// The offer badge is recomputed from the last gift's expiry time or set directly by a signal.
// Inject must run before Initialize, which subscribes the handlers, and Dispose takes them off
// again.
constexpr const char* CoinSound = "Assets/AssetBundle/Audio/add_gold.ogg";
constexpr float CoinSpread = 0.8f;

// Small icon buttons are switched through their own SetVisable and any other object through the
// plain SetVisible, so callers need not know which class the binding produced.
void SetSmallVisible(Gui::Object* button, bool show)
{
    if (UI_BtnIcon_small* small = AsBtnIconSmall(button))
    {
        small->SetVisable(show);
    }
    else
    {
        button->SetVisible(show);
    }
}

void MarkClicked(Gui::Object* button)
{
    // Objects that are not small icon buttons have no click flag, so they are left untouched.
    if (UI_BtnIcon_small* small = AsBtnIconSmall(button))
    {
        small->IsClickBtn = true;
    }
}
} // namespace

void UI_WidgetPanelTop::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_globalDataController);
    in(_diContainer);
    in(_uiSystem);
    // From here on the services are optional and may stay null, so every use of them in this class
    // tests the pointer first; the four above are used without a test outside Dispose.
    in(_uiController, Di::Optional);
    in(_timeHelper, Di::Optional);
    in(_backgroundController, Di::Optional);
    in(_analysisController, Di::Optional);
    in(_userController, Di::Optional);
    in(_rewardAnimation, Di::Optional);
    in(_limitGiftController, Di::Optional);
    in(_infoController, Di::Optional);
}

void UI_WidgetPanelTop::Initialize()
{
    _uiSystem->GetChildsInject(*this, _diContainer);
    // The flag keeps a second Initialize from subscribing the same handlers twice, which would add
    // each landing coin's share to the count twice.
    if (!_subscribed)
    {
        _signalBus->Subscribe<Signal::FBLoginSignal>(this, &UI_WidgetPanelTop::OnFacebookLogin);
        _signalBus->Subscribe<Signal::UICoinSignal>(this, &UI_WidgetPanelTop::OnCoinSignal);
        _signalBus->Subscribe<Signal::UILimitedTipSignal>(this, &UI_WidgetPanelTop::OnLimiedRefreshHandler);
        _signalBus->Subscribe<Signal::UILimitedPerMinSignal>(this, &UI_WidgetPanelTop::OnLimiedTimeHandler);
        _signalBus->Subscribe<Signal::PurchaseSignal>(this, &UI_WidgetPanelTop::OnPurchaseHandler);
        _subscribed = true;
    }
    UIExtensions::OnClickSet(
        *m_BtnSet, [this] { onBtnSet(); }, true);
    UIExtensions::OnClickSet(
        *m_BtnLevelC, [this] { onBtnLevelChoose(); }, true);
    SetSortingOrder(UIController::ORDER_TopWidgetBtn);
    m_BtnFBLogin->SetVisible(!_globalDataController->FacebookLoginStatus());
    UIExtensions::OnClickSet(
        *m_BtnFBLogin, [this] { OnFBLoginClick(); }, true);
    SetBtnShopCallBack([this] { onBtnShop(); }, true);
    // A null signal takes the purse branch of RefreshCoin, so the count starts from the real
    // balance and not from the initial zero.
    RefreshCoin(nullptr);
    RefreshBadge();
}

void UI_WidgetPanelTop::Dispose()
{
    PkgCommon::UI_WidgetPanelTop::Dispose();
    // The bus is still null if the bar is disposed before it was injected. Clearing the flag
    // afterwards lets a later Initialize subscribe again.
    if (_subscribed && _signalBus != nullptr)
    {
        _signalBus->TryUnsubscribe<Signal::UICoinSignal>(this, &UI_WidgetPanelTop::OnCoinSignal);
        _signalBus->TryUnsubscribe<Signal::UILimitedTipSignal>(this,
                                                               &UI_WidgetPanelTop::OnLimiedRefreshHandler);
        _signalBus->TryUnsubscribe<Signal::UILimitedPerMinSignal>(this,
                                                                  &UI_WidgetPanelTop::OnLimiedTimeHandler);
        _signalBus->TryUnsubscribe<Signal::FBLoginSignal>(this, &UI_WidgetPanelTop::OnFacebookLogin);
        _signalBus->TryUnsubscribe<Signal::PurchaseSignal>(this, &UI_WidgetPanelTop::OnPurchaseHandler);
        _subscribed = false;
    }
}

// Applies a layout in three steps: full opacity for return, level choice and shop, then the
// visibility table, then the shop button's default click. A panel that wants its own shop action
// must therefore set it after this call, not before.
void UI_WidgetPanelTop::ShowInitData(EWidgetTopType eWidgetTopType)
{
    for (Gui::Object* button : {static_cast<Gui::Object*>(m_BtnReturn),
                                static_cast<Gui::Object*>(m_BtnLevelC), static_cast<Gui::Object*>(m_BtnShop)})
    {
        if (button != nullptr)
        {
            button->SetAlpha(1.0f);
        }
    }
    switch (eWidgetTopType)
    {
    case EWidgetTopType::EMain:
        // The arguments run return, settings, level choice, shop, sign-in. This row hides return
        // and shows the rest, while EGame below shows return, level choice and shop.
        AllBtnState(false, true, true, true, true);
        break;
    case EWidgetTopType::EGame:
        AllBtnState(true, false, true, true, false);
        break;
    case EWidgetTopType::EShopAndReturn:
        AllBtnState(true, false, false, true, false);
        break;
    case EWidgetTopType::EReturn:
        AllBtnState(true, false, false, false, false);
        break;
    case EWidgetTopType::EShop:
        AllBtnState(false, false, false, true, false);
        break;
    case EWidgetTopType::ENone:
        AllBtnState(false, false, false, false, false);
        break;
    default:
        break;
    }
    if (m_BtnShop->Visible())
    {
        // Replaces whatever handler a panel left on the shop button and makes it touchable again,
        // so a caller that wants the button inert has to call SetBtnShopTouch(false) after the
        // layout is applied.
        SetBtnShopCallBack([this] { onBtnShop(); }, true);
    }
}

void UI_WidgetPanelTop::AllBtnState(bool isReturnVisable, bool isSetVisable, bool isLevelVisable,
                                    bool isShopVisable, bool isFbVisable)
{
    SetSmallVisible(m_BtnReturn, isReturnVisable);
    SetSmallVisible(m_BtnSet, isSetVisable);
    SetSmallVisible(m_BtnLevelC, isLevelVisable);
    m_BtnShop->SetVisible(isShopVisable);
    // The layout only permits the sign-in button; a player who is already signed in does not see
    // it even in the EMain layout.
    m_BtnFBLogin->SetVisible(isFbVisable && !_globalDataController->FacebookLoginStatus());
}

void UI_WidgetPanelTop::LayerToTarget(int layer)
{
    SetSortingOrder(layer);
}

void UI_WidgetPanelTop::LayerResetToInit()
{
    SetSortingOrder(UIController::ORDER_TopWidgetBtn);
}

void UI_WidgetPanelTop::SetTouch(bool istouch)
{
    SetTouchable(istouch);
}

void UI_WidgetPanelTop::SetBtnShopTouch(bool istouch)
{
    m_BtnShop->SetTouchable(istouch);
}

void UI_WidgetPanelTop::SetBtnReturnTouch(bool istouch)
{
    m_BtnReturn->SetTouchable(istouch);
}

// Covers return, level choice and shop only; settings and sign-in keep their touch state.
// EnableAllButtons turns the same three back on without remembering earlier states, so it also
// undoes a previous SetBtnShopTouch(false) or SetBtnReturnTouch(false).
void UI_WidgetPanelTop::DisableAllButtons()
{
    for (Gui::Object* button : {static_cast<Gui::Object*>(m_BtnReturn),
                                static_cast<Gui::Object*>(m_BtnLevelC), static_cast<Gui::Object*>(m_BtnShop)})
    {
        if (button != nullptr)
        {
            button->SetTouchable(false);
        }
    }
}

void UI_WidgetPanelTop::EnableAllButtons()
{
    for (Gui::Object* button : {static_cast<Gui::Object*>(m_BtnReturn),
                                static_cast<Gui::Object*>(m_BtnLevelC), static_cast<Gui::Object*>(m_BtnShop)})
    {
        if (button != nullptr)
        {
            button->SetTouchable(true);
        }
    }
}

void UI_WidgetPanelTop::SetBtnShopCallBack(std::function<void()> onShopClick, bool istouch)
{
    m_BtnShop->SetTouchable(istouch);
    UIExtensions::OnClickSet(*m_BtnShop, std::move(onShopClick), true);
}

void UI_WidgetPanelTop::SetBtnReturnCallback(std::function<void()> callback)
{
    // Setting the click drops the handlers of the previous panel, so callbacks do not pile up as
    // panels change.
    UIExtensions::OnClickSet(
        *m_BtnReturn,
        [this]
        {
            // Puts settings directly beneath return: with return at order 5, settings gets 4.
            m_BtnSet->SetSortingOrder(m_BtnReturn->SortingOrder() - 1);
            MarkClicked(m_BtnReturn);
        },
        true);
    // Added after the bar's own handler, so it runs once the order and the click flag are set.
    // Passing null is the way to give the button back to the bar, as the reward popup does when it
    // closes.
    if (callback)
    {
        m_BtnReturn->OnClick().Add(std::move(callback));
    }
}

void UI_WidgetPanelTop::OnCoinSignal(const Signal::UICoinSignal& obj)
{
    RefreshCoin(&obj);
}

void UI_WidgetPanelTop::RefreshCoin(const Signal::UICoinSignal* obj)
{
    const std::int64_t purse = _globalDataController->Coin();
    // Only a tween step with a positive amount adds to the count; everything else jumps to the
    // purse. With 100 shown, a purse of 150 and a share of 20 the result is min(120, 150) = 120.
    // If a refresh has already shown 150, min(170, 150) stays at 150. If the purse has dropped to
    // 80 while 100 is shown, the limit is max(80, 100), so the step leaves 100 and the count does
    // not run backwards mid-flight.
    if (obj != nullptr && obj->IsTweenValue && obj->AddNum > 0)
    {
        // A landing coin adds its share; a refresh earlier in the flight may already show the purse,
        // and the count never passes it.
        ShowCoin(std::min<std::int64_t>(_shownCoin + obj->AddNum, std::max(purse, _shownCoin)));
        return;
    }
    ShowCoin(purse);
}

// Both branches of RefreshCoin end here, which keeps the stored number and the button's title
// equal; the next flight step adds to the stored number, not to the text.
void UI_WidgetPanelTop::ShowCoin(std::int64_t coin)
{
    _shownCoin = coin;
    m_BtnShop->SetTitle(std::to_string(coin));
}

Gui::Object* UI_WidgetPanelTop::GetCoinAnimTarget() const
{
    return m_BtnShop->m_BtnIcon->m_btnbg;
}

Engine::Vector3 UI_WidgetPanelTop::CoinTargetWorldPoint() const
{
    Gui::Object* target = GetCoinAnimTarget();
    Gui::Toolkit* toolkit = GetToolkit();
    Engine::Camera* camera = _uiController != nullptr ? _uiController->StageCamera() : nullptr;
    // Without a target, toolkit or stage camera there is nothing to convert, and the zero vector
    // is returned; callers cannot tell it from a real point at the origin.
    if (target == nullptr || toolkit == nullptr || camera == nullptr)
    {
        return {};
    }
    return Framework::Utils::UIPosUtil::LocalToWorldPos(*camera, toolkit->GetRoot(), *target, true);
}

void UI_WidgetPanelTop::ShowCoinAnim(Engine::Vector3 startPos, int goldNum)
{
    // Returning here leaves the count as it was, so a caller that skips the flight has to refresh
    // the count itself if the purse has changed.
    if (_rewardAnimation == nullptr || goldNum <= 0)
    {
        return;
    }
    _rewardAnimation->PlayCoinAnim(
        startPos, CoinTargetWorldPoint(), goldNum, CoinSpread,
        [this](std::int64_t share)
        {
            if (Gui::Toolkit* toolkit = GetToolkit())
            {
                toolkit->PlaySound(CoinSound);
            }
            // The share goes through the bus and not straight into RefreshCoin, so other listeners
            // hear each landing too; the bar receives it in OnCoinSignal.
            _signalBus->Fire(Signal::UICoinSignal(true, share));
        },
        0);
}

// Flies the bought coins from the screen centre to the coin icon. Nothing is credited here: the
// steps count up to the purse that the global data already holds.
void UI_WidgetPanelTop::OnPurchaseHandler(const Signal::PurchaseSignal& obj)
{
    int amount = 0;
    // Shop gold wins when it is positive. A shop entry with 0 gold falls through to the gift's
    // coins, and with neither the amount stays 0 and no flight starts.
    if (obj.ShopConfigData != nullptr && obj.ShopConfigData->gold > 0)
    {
        amount = obj.ShopConfigData->gold;
    }
    else if (obj.GiftInfo != nullptr)
    {
        amount = obj.GiftInfo->coins;
    }
    Gui::Toolkit* toolkit = GetToolkit();
    Engine::Camera* camera = _uiController != nullptr ? _uiController->StageCamera() : nullptr;
    if (amount <= 0 || toolkit == nullptr)
    {
        return;
    }
    const Gui::Root& root = toolkit->GetRoot();
    // Half the root's width and height is its centre, for example (540, 960) on a 1080 by 1920
    // root. Without a camera the start is the zero vector, as is the target.
    const Engine::Vector3 start =
        camera != nullptr ? Framework::Utils::UIPosUtil::LogicGloablPosToWorld(
                                *camera, root, Engine::Vector2{root.Width() * 0.5f, root.Height() * 0.5f})
                          : Engine::Vector3{};
    ShowCoinAnim(start, amount);
}

void UI_WidgetPanelTop::SetExistsLimitGift(bool ishas)
{
    if (!ishas)
    {
        m_BtnShop->m_ImgLimitHas->SetVisible(false);
        return;
    }
    // RefreshBadge repeats this call on every UILimitedPerMinSignal while an offer runs; testing
    // the visibility first plays the effect only when the badge goes from hidden to shown.
    if (!m_BtnShop->m_ImgLimitHas->Visible())
    {
        m_BtnShop->m_EffShow->Play();
        m_BtnShop->m_ImgLimitHas->SetVisible(true);
    }
}

void UI_WidgetPanelTop::RefreshBadge()
{
    const auto expire =
        _limitGiftController != nullptr ? _limitGiftController->LastGiftExpireTime() : std::nullopt;
    const std::int64_t now = _timeHelper != nullptr ? _timeHelper->GetTimeStamp(true) : 0;
    // The badge needs an expiry time that is strictly later than now, so it goes out at the very
    // moment of expiry. Without a time helper now is 0, and any positive expiry counts as still
    // running.
    SetExistsLimitGift(expire.has_value() && now < *expire);
}

void UI_WidgetPanelTop::OnLimiedTimeHandler(const Signal::UILimitedPerMinSignal&)
{
    RefreshBadge();
}

void UI_WidgetPanelTop::OnLimiedRefreshHandler(const Signal::UILimitedTipSignal& signal)
{
    Engine::Debug::Log(std::string("LimitGift SetExistsLimitGift : ") +
                       (signal.IsForceVisableTip ? "True" : "False"));
    // Takes the signal's word without looking at the expiry time. The next UILimitedPerMinSignal
    // recomputes the badge from the expiry and may reverse this.
    SetExistsLimitGift(signal.IsForceVisableTip);
}

void UI_WidgetPanelTop::OnFacebookLogin(const Signal::FBLoginSignal& obj)
{
    // A hidden button stays hidden whatever the result, so a failed login cannot reveal it in a
    // layout that leaves it out. A visible one disappears only on success.
    if (m_BtnFBLogin->Visible())
    {
        m_BtnFBLogin->SetVisible(!obj.Success);
    }
}

void UI_WidgetPanelTop::onBtnShop()
{
    if (_analysisController != nullptr)
    {
        _analysisController->T0C("商城按鈕");
        _analysisController->T06("商城按鈕");
    }
    if (_infoController != nullptr)
    {
        _infoController->OpenShopEventLog();
    }
    _signalBus->Fire(Signal::UISignal(UIController::UI_SHOP, Framework::UI::EState::EShow));
    if (_backgroundController != nullptr)
    {
        _backgroundController->HideBottom(true);
    }
}

void UI_WidgetPanelTop::onBtnSet()
{
    MarkClicked(m_BtnSet);
    if (_analysisController != nullptr)
    {
        _analysisController->T06("游戏设置");
    }
    // The window switch is announced before the settings panel is asked to show, so its listeners
    // have reacted by the time the panel opens.
    Signal::UIPanelSwitchWindowSignal window(true);
    _signalBus->Fire(window);
    _signalBus->Fire(Signal::UISignal(UIController::UI_SETTING, Framework::UI::EState::EShow));
}

void UI_WidgetPanelTop::onBtnLevelChoose()
{
    MarkClicked(m_BtnLevelC);
    if (_analysisController != nullptr)
    {
        _analysisController->T06("关卡选择");
    }
    _signalBus->Fire(Signal::UISignal(UIController::UI_LEVEL, Framework::UI::EState::EShow));
}

void UI_WidgetPanelTop::OnFBLoginClick()
{
    // Only starts the login; the button changes later, when FBLoginSignal reaches OnFacebookLogin.
    if (_userController != nullptr)
    {
        _userController->FacebookLogin();
    }
}

} // namespace Game::UI::ItemEx
