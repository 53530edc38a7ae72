// The global tip panel and the top bar, made once and shared by every panel.
#include "ui_shell/GlobalUIController.h"

#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "data/Signal/Signals.h"
#include "di/Container.h"
#include "di/SignalBus.h"
#include "framework/UI/UISystem.h"
#include "gameplay/Effect/RewardAnimation.h"
#include "ui/Toolkit.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"
#include "ui_shell/ShellServices.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"

namespace Game::UI
{

// Shows tips on one shared panel and hands out one shared top bar. Initialize builds the tip panel
// up front, while the bar is made at the first GetWidgetPanelTop. AddTip takes the game lock,
// OnGotIt gives it back and starts the hide, and _holdsLock ties the two together when another tip
// arrives before or during the hide. ShowRewardCoinAnim sends coins to the bar and passes their
// shares on as UICoinSignal. Until Initialize has made the panel, the tip methods do nothing.
void GlobalUIController::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_container);
    in(_rewardAnimation, Di::Optional);
    in(_assetBundleSystem);
    in(_toolkit);
}

void GlobalUIController::Initialize()
{
    _tipPanel = PkgCommon::UI_WidgetTipPanel::CreateInstance(*_toolkit);
    if (_tipPanel == nullptr)
    {
        return;
    }
    _assetBundleSystem->GetChildsInject(*_tipPanel, _container);
    _toolkit->GetRoot().AddChild(_tipPanel);
    _tipPanel->SetVisible(false);
    _tipPanel->SetSortingOrder(UIController::ORDER_TOP);
    _tipPanel->MakeFullScreen();
}

// The pointers are nulled because the other methods test them: after this AddTip and OnGotIt
// return early, and a hide callback that still runs finds no panel to touch.
void GlobalUIController::Dispose()
{
    if (_tipPanel != nullptr)
    {
        _tipPanel->Dispose();
        _tipPanel = nullptr;
    }
    if (_widgetPanelTopBtn != nullptr)
    {
        _widgetPanelTopBtn->Dispose();
        _widgetPanelTopBtn = nullptr;
    }
}

// The panel's state page picks the layout: 0 is m_WidgetTip_GotIt, 1 is m_WidgetTipBot. ActiveShow
// reads the same page, so the tip and its show transition match as long as the page is set first.
PkgCommon::UI_WidgetTip_GotIt* GlobalUIController::ActiveTip() const
{
    if (_tipPanel == nullptr)
    {
        return nullptr;
    }
    return _tipPanel->m_CState->SelectedIndex() == 0 ? _tipPanel->m_WidgetTip_GotIt
                                                     : _tipPanel->m_WidgetTipBot;
}

Gui::Transition* GlobalUIController::ActiveShow() const
{
    if (_tipPanel == nullptr)
    {
        return nullptr;
    }
    return _tipPanel->m_CState->SelectedIndex() == 0 ? _tipPanel->m_EffShow1 : _tipPanel->m_EffShow2;
}

void GlobalUIController::AddTip(const std::string& tip, bool isBotTip)
{
    if (_tipPanel == nullptr)
    {
        return;
    }
    // The lock is taken once however many tips follow each other. Two AddTip calls and one tap on
    // the button fire one false and one true, so the signals stay paired.
    if (!_holdsLock)
    {
        _signalBus->Fire(Signal::GameLockSignal(false, this));
        _holdsLock = true;
    }
    // Must come before ActiveTip and ActiveShow, which both read this page.
    _tipPanel->m_CState->SetSelectedIndex(isBotTip ? 1 : 0);
    PkgCommon::UI_WidgetTip_GotIt* active = ActiveTip();
    if (active != nullptr)
    {
        UIExtensions::OnClickSet(
            *active->m_BtnGotIt, [this] { OnGotIt(); }, true);
    }
    // A hide still running from the last tip would work against the new show, so both transitions
    // are stopped before the panel is made visible.
    for (Gui::Transition* transition : {ActiveShow(), _tipPanel->m_EffHide})
    {
        if (transition != nullptr)
        {
            transition->Stop(false, false);
        }
    }
    _tipPanel->SetVisible(true);
    if (active != nullptr)
    {
        active->m_TxtTip->SetText(tip);
    }
    if (Gui::Transition* show = ActiveShow())
    {
        show->Play();
    }
    // OnGotIt switches the button off for the hide, so each new tip has to switch it on again.
    if (active != nullptr)
    {
        active->m_BtnGotIt->SetTouchable(true);
    }
}

// _holdsLock also guards against a second tap: the first clears it, so the unlock signal and the
// hide run once per tip shown.
void GlobalUIController::OnGotIt()
{
    if (_tipPanel == nullptr || !_holdsLock)
    {
        return;
    }
    _holdsLock = false;
    _signalBus->Fire(Signal::GameLockSignal(true, this));
    if (Gui::Transition* show = ActiveShow())
    {
        show->Stop(false, false);
    }
    PkgCommon::UI_WidgetTip_GotIt* active = ActiveTip();
    if (active != nullptr)
    {
        active->m_BtnGotIt->SetTouchable(false);
    }
    PkgCommon::UI_WidgetTipPanel* panel = _tipPanel;
    panel->m_EffHide->Play(
        [this]
        {
            // A new tip during the hide keeps the panel shown.
            if (_tipPanel != nullptr && !_holdsLock)
            {
                _tipPanel->SetVisible(false);
            }
        });
}

// Stays true while the hide transition plays, although the lock has already been given back by
// then: the panel turns invisible only in the hide's callback.
bool GlobalUIController::GetTipPanelIsShow() const
{
    return _tipPanel != nullptr && _tipPanel->Visible();
}

// A failed creation leaves the pointer null, so the next call tries again. Injection comes before
// Initialize, so that the bar has its services by then.
ItemEx::UI_WidgetPanelTop* GlobalUIController::GetWidgetPanelTop()
{
    if (_widgetPanelTopBtn != nullptr)
    {
        return _widgetPanelTopBtn;
    }
    _widgetPanelTopBtn = dynamic_cast<ItemEx::UI_WidgetPanelTop*>(
        _toolkit->CreateObject(UIController::PKG_COMMON, "WidgetPanelTop"));
    if (_widgetPanelTopBtn == nullptr)
    {
        return nullptr;
    }
    _container->Inject<ItemEx::UI_WidgetPanelTop>(*_widgetPanelTopBtn);
    _toolkit->GetRoot().AddChild(_widgetPanelTopBtn);
    _widgetPanelTopBtn->SetVisible(true);
    _widgetPanelTopBtn->SetWidth(_toolkit->GetRoot().Width());
    _widgetPanelTopBtn->SetPosition(0.0f, UIExtensions::HeightLiuHai(*_toolkit));
    _widgetPanelTopBtn->Initialize();
    return _widgetPanelTopBtn;
}

ItemEx::UI_WidgetPanelTop* GlobalUIController::ShowPanelTopWidget(EWidgetTopType eWidgetTopType)
{
    ItemEx::UI_WidgetPanelTop* top = GetWidgetPanelTop();
    if (top != nullptr)
    {
        top->ShowInitData(eWidgetTopType);
    }
    return top;
}

// Makes the bar if no panel has asked for it yet, since the coins need its target point. Without
// the bar or the optional reward animation it returns at once, and no UICoinSignal is fired from
// here.
void GlobalUIController::ShowRewardCoinAnim(int goldNum, Engine::Vector3 startPos)
{
    ItemEx::UI_WidgetPanelTop* top = GetWidgetPanelTop();
    if (top == nullptr || _rewardAnimation == nullptr)
    {
        return;
    }
    // The signal carries the share handed to the callback, not goldNum.
    _rewardAnimation->PlayCoinAnim(
        startPos, top->CoinTargetWorldPoint(), goldNum, 0.8f,
        [this](std::int64_t share)
        {
            _toolkit->PlaySound("Assets/AssetBundle/Audio/add_gold.ogg");
            _signalBus->Fire(Signal::UICoinSignal(true, share));
        },
        0);
}

} // namespace Game::UI
