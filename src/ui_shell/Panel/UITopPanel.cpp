#include "ui_shell/Panel/UITopPanel.h"

#include "data/Config/ConfigController.h"
#include "data/Config/ConfigSheets.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "ui/Toolkit.h"
#include "ui_shell/ItemEx/ThemeRow.h"
#include "ui_shell/ItemEx/ThemeWidgets.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"

namespace Game::UI::Panel
{

void UITopPanel::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_configController);
    in(_uiController);
}

void UITopPanel::OnCreate(std::shared_ptr<Framework::UI::IUIData>)
{
    if (!_subscribed)
    {
        _signalBus->Subscribe<Signal::TipSignal>(this, &UITopPanel::OnTipHandler);
        _signalBus->Subscribe<Signal::RewardTipSignal>(this, &UITopPanel::OnRewardTipHandler);
        _signalBus->Subscribe<Signal::UIThemeSignal>(this, &UITopPanel::OnThemeHandler);
        _subscribed = true;
    }
    if (m_TipMsg != nullptr && m_TipMsg->m_WidgetTip_GotIt != nullptr && m_TipMsg->m_WidgetTip_GotIt->m_BtnGotIt)
    {
        UIExtensions::OnClickSet(*m_TipMsg->m_WidgetTip_GotIt->m_BtnGotIt, [this] { OnMsgHide(); }, false);
    }
}

void UITopPanel::OnShow(std::shared_ptr<Framework::UI::IUIData>)
{
    if (m_Hand != nullptr)
    {
        m_Hand->SetVisible(false);
    }
    _maskOwners.clear();
    ApplyMask();
    SetSortingOrder(UIController::ORDER_TOP);
    OnThemeHandler();
}

void UITopPanel::OnClose(std::shared_ptr<Framework::UI::IUIData>)
{
    CancelCountdown();
    if (_subscribed && _signalBus != nullptr)
    {
        _signalBus->TryUnsubscribe<Signal::TipSignal>(this, &UITopPanel::OnTipHandler);
        _signalBus->TryUnsubscribe<Signal::RewardTipSignal>(this, &UITopPanel::OnRewardTipHandler);
        _signalBus->TryUnsubscribe<Signal::UIThemeSignal>(this, &UITopPanel::OnThemeHandler);
        _subscribed = false;
    }
}

void UITopPanel::Dispose()
{
    OnClose(nullptr);
    PkgCommon::UI_TopPanel::Dispose();
}

void UITopPanel::OnTipHandler(const Signal::TipSignal& obj)
{
    switch (obj.TipType)
    {
    case Signal::ETipType::EToast: ShowTip(obj.Message); break;
    case Signal::ETipType::EGotIt: ShowMessage(obj.Message); break;
    case Signal::ETipType::EPush: ShowPushMessage(obj.Message, false); break;
    case Signal::ETipType::EPushCountdown: ShowPushMessage(obj.Message, true); break;
    default: break;
    }
}

void UITopPanel::OnRewardTipHandler(const Signal::RewardTipSignal& obj)
{
    if (obj.RewardType != 1 || m_WidgetRewardTip == nullptr)
    {
        return;
    }
    if (m_WidgetRewardTip->m_TxtNum != nullptr)
    {
        m_WidgetRewardTip->m_TxtNum->SetText("x" + std::to_string(obj.RewardNum));
    }
    if (m_WidgetRewardTip->m_EffShow != nullptr)
    {
        m_WidgetRewardTip->m_EffShow->Play();
    }
}

void UITopPanel::OnThemeHandler()
{
    const auto row = ItemEx::ShownThemeRow(_configController);
    if (row == nullptr || m_PushMsg == nullptr || m_PushMsg->m_Gl_themeBg == nullptr)
    {
        return;
    }
    m_PushMsg->m_Gl_themeBg->SetURL(
        _uiController->GetCommonIconUrl(ItemEx::ThemeItemName(_prefix2, row->btnnormalcolor)));
}

void UITopPanel::ShowTip(const std::string& msg)
{
    Gui::Toolkit* toolkit = GetToolkit();
    auto* label = dynamic_cast<PkgCommon::UI_TipWidget*>(toolkit->CreateObject(UIController::PKG_COMMON, "TipWidget"));
    if (label == nullptr)
    {
        return;
    }
    AddChild(label);
    const Gui::Vec2 centre{toolkit->GetRoot().Width() * 0.5f, toolkit->GetRoot().Height() * 0.5f};
    label->SetPivot(0.5f, 0.5f, true);
    label->SetPosition(centre);
    label->SetAlpha(0.0f);
    if (label->m_Txt_info != nullptr)
    {
        label->m_Txt_info->SetText(msg);
    }
    label->SetTitle(msg);
    label->SetVisible(true);
    label->SetEnabled(true);
    label->SetTouchable(false);
    label->SetSortingOrder(UIController::ORDER_Loading);
    Gui::TweenManager& tweens = toolkit->Tweens();
    // Fade in, rise, fade out, gone: every step targets the label, so its disposal ends the chain.
    tweens.Fade(*label, 1.0f, 0.2f).OnComplete([label, centre, &tweens] {
        tweens.MoveY(*label, centre.y - 20.0f, 0.3f).OnComplete([label, &tweens] {
            tweens.Fade(*label, 0.0f, 0.2f).OnComplete([label] { label->Dispose(); });
        });
    });
}

void UITopPanel::ShowMessage(const std::string& msg)
{
    if (m_TipMsg == nullptr)
    {
        return;
    }
    if (m_TipMsg->m_WidgetTip_GotIt != nullptr && m_TipMsg->m_WidgetTip_GotIt->m_TxtTip != nullptr)
    {
        m_TipMsg->m_WidgetTip_GotIt->m_TxtTip->SetText(msg);
    }
    if (m_TipMsg->m_EffHide != nullptr)
    {
        m_TipMsg->m_EffHide->Stop(false, false);
    }
    m_TipMsg->SetVisible(true);
    if (m_TipMsg->m_EffShow1 != nullptr)
    {
        m_TipMsg->m_EffShow1->Play();
    }
}

void UITopPanel::OnMsgHide()
{
    if (m_TipMsg == nullptr)
    {
        return;
    }
    PkgCommon::UI_WidgetTipPanel* tip = m_TipMsg;
    if (tip->m_EffHide == nullptr)
    {
        tip->SetVisible(false);
        return;
    }
    tip->m_EffHide->Play([tip] { tip->SetVisible(false); });
}

void UITopPanel::ShowPushMessage(const std::string& msg, bool isHide)
{
    if (m_PushMsg == nullptr)
    {
        return;
    }
    // Any new push replaces a running countdown, which would otherwise write over its text.
    CancelCountdown();
    if (!msg.empty() && m_PushMsg->m_TxtTip != nullptr)
    {
        m_PushMsg->m_TxtTip->SetText(msg);
    }
    m_PushMsg->SetSortingOrder(UIController::ORDER_TOP);
    Gui::TweenManager& tweens = GetToolkit()->Tweens();
    tweens.Kill(m_PushMsg, false);
    PkgCommon::UI_PushMsgTip* push = m_PushMsg;
    push->SetY(PushHiddenY);
    tweens.MoveY(*push, PushShownY, 0.5f).OnComplete([push, &tweens] {
        tweens.ToValue(0.0f, 1.0f, 3.0f).SetTarget(push).OnComplete([push, &tweens] {
            push->SetY(PushShownY);
            tweens.MoveY(*push, PushHiddenY, 0.5f);
        });
    });
    if (isHide)
    {
        ShowHidePushMessage();
    }
}

void UITopPanel::CancelCountdown()
{
    ++_cancellationTokenSource;
    _countdownWait.Kill(false);
}

void UITopPanel::ShowHidePushMessage()
{
    CancelCountdown();
    const std::uint64_t token = _cancellationTokenSource;
    _countdownWait = GetToolkit()->Tweens().ToValue(0.0f, 1.0f, 0.5f).SetTarget(this).OnComplete([this, token] {
        CountdownStep(token, 3);
    });
}

void UITopPanel::CountdownStep(std::uint64_t token, int n)
{
    if (token != _cancellationTokenSource || m_PushMsg == nullptr || n < 1)
    {
        return;
    }
    std::string text = PushMsgCountdown;
    text.replace(text.find("{0}"), 3, std::to_string(n));
    if (m_PushMsg->m_TxtTip != nullptr)
    {
        m_PushMsg->m_TxtTip->SetText(text);
    }
    _countdownWait = GetToolkit()->Tweens().ToValue(0.0f, 1.0f, 1.0f).SetTarget(this).OnComplete([this, token, n] {
        CountdownStep(token, n - 1);
    });
}

void UITopPanel::ShowMask(const void* owner)
{
    _maskOwners.insert(owner);
    ApplyMask();
}

void UITopPanel::HideMask(const void* owner)
{
    _maskOwners.erase(owner);
    ApplyMask();
}

bool UITopPanel::MaskShown() const
{
    return !_maskOwners.empty();
}

void UITopPanel::ApplyMask()
{
    if (m_Mask == nullptr)
    {
        return;
    }
    m_Mask->SetVisible(MaskShown());
    m_Mask->SetTouchable(MaskShown());
}

} // namespace Game::UI::Panel
