// The top overlay's life cycle and its subscriptions, forwarded to its parts.
#include "ui_shell/Panel/UITopPanel.h"

#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "ui/Image.h"
#include "ui_shell/UIController.h"

namespace Game::UI::Panel
{

void UITopPanel::Inject(Di::Injector& in)
{
    in(_signalBus);
    _messages.Inject(in);
    _offers.Inject(in);
    _tutorials.Inject(in);
}

void UITopPanel::OnCreate(std::shared_ptr<Framework::UI::IUIData>)
{
    // The flag keeps a repeated OnCreate from subscribing the same handlers twice; OnClose resets
    // it, so a panel created again after a close subscribes anew.
    if (!_subscribed)
    {
        _signalBus->Subscribe<Signal::TipSignal>(this, &UITopPanel::OnTipHandler);
        _signalBus->Subscribe<Signal::RewardTipSignal>(this, &UITopPanel::OnRewardTipHandler);
        _signalBus->Subscribe<Signal::UIThemeSignal>(this, &UITopPanel::OnThemeHandler);
        _signalBus->Subscribe<Signal::UIInduceAdPanelSignal>(this, &UITopPanel::OnInduceAdPanelHandler);
        _signalBus->Subscribe<Signal::TutorialSignal>(this, &UITopPanel::OnTutorialHandler);
        _subscribed = true;
    }
    // The mask gets its widget before the offers and the tutorials receive it. Both are given the
    // same object, which is how one part's hold keeps the mask up after the other lets go.
    _mask.Attach(m_Mask);
    _messages.Attach(*this);
    _offers.Attach(*this, _mask);
    _tutorials.Attach(*this, _mask);
}

void UITopPanel::OnShow(std::shared_ptr<Framework::UI::IUIData>)
{
    m_Hand->SetVisible(false);
    _mask.Clear();
    SetSortingOrder(UIController::ORDER_TOP);
    // The theme handler takes no signal data, so it can be called directly here; the messages need
    // not wait for the next UIThemeSignal.
    OnThemeHandler();
}

void UITopPanel::OnClose(std::shared_ptr<Framework::UI::IUIData>)
{
    // The parts are closed on every call, also on the second one when Dispose follows a close, so
    // their Close must bear being repeated. Only the unsubscribing is guarded by the flag.
    _messages.Close();
    _tutorials.Close();
    _offers.Close();
    if (_subscribed && _signalBus != nullptr)
    {
        _signalBus->TryUnsubscribe<Signal::TipSignal>(this, &UITopPanel::OnTipHandler);
        _signalBus->TryUnsubscribe<Signal::RewardTipSignal>(this, &UITopPanel::OnRewardTipHandler);
        _signalBus->TryUnsubscribe<Signal::UIThemeSignal>(this, &UITopPanel::OnThemeHandler);
        _signalBus->TryUnsubscribe<Signal::UIInduceAdPanelSignal>(this, &UITopPanel::OnInduceAdPanelHandler);
        _signalBus->TryUnsubscribe<Signal::TutorialSignal>(this, &UITopPanel::OnTutorialHandler);
        _subscribed = false;
    }
}

void UITopPanel::Dispose()
{
    // A panel disposed without a close still has to leave the bus, which would otherwise keep
    // handlers bound to a dead object. This runs before the base Dispose, while the widgets the
    // parts are attached to are still there.
    OnClose(nullptr);
    PkgCommon::UI_TopPanel::Dispose();
}

} // namespace Game::UI::Panel
