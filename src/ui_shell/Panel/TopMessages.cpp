// The top overlay's toasts, got-it message, push message with its countdown, and reward tip.
#include "ui_shell/Panel/TopMessages.h"

#include "data/Config/ConfigController.h"
#include "data/Config/ConfigSheets.h"
#include "data/Signal/Signals.h"
#include "ui/Controller.h"
#include "ui/Image.h"
#include "ui/Root.h"
#include "ui/TextField.h"
#include "ui/Toolkit.h"
#include "ui/Transition.h"
#include "ui_shell/ItemEx/ThemeRow.h"
#include "ui_shell/ItemEx/ThemeWidgets.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"

namespace Game::UI::Panel
{

// Shows short messages on the top overlay, choosing the form from the signal's tip type. Toasts
// are separate labels that animate and dispose themselves, while the got-it, push and reward
// messages reuse widgets of the attached view. The push message has two independent timelines, its
// slide in and out and an optional countdown that rewrites its text, so a new push has to stop
// both. Attach must come before any handler, since they use the view without testing it.
void TopMessages::Inject(Di::Injector& in)
{
    in(_configController);
    in(_uiController);
}

void TopMessages::Attach(PkgCommon::UI_TopPanel& view)
{
    _view = &view;
    UIExtensions::OnClickSet(
        *view.m_TipMsg->m_WidgetTip_GotIt->m_BtnGotIt, [this] { OnMsgHide(); }, false);
}

void TopMessages::OnTipHandler(const Signal::TipSignal& obj)
{
    switch (obj.TipType)
    {
    case Signal::ETipType::EToast:
        ShowTip(obj.Message);
        break;
    case Signal::ETipType::EGotIt:
        ShowMessage(obj.Message);
        break;
    case Signal::ETipType::EPush:
        // Both push kinds share one method; the flag only decides whether the countdown runs.
        // Types not listed here are ignored.
        ShowPushMessage(obj.Message, false);
        break;
    case Signal::ETipType::EPushCountdown:
        ShowPushMessage(obj.Message, true);
        break;
    default:
        break;
    }
}

void TopMessages::OnRewardTipHandler(const Signal::RewardTipSignal& obj)
{
    // Only reward type 1 has a tip here; a RewardNum of 5 is shown as x5.
    if (obj.RewardType != 1)
    {
        return;
    }
    _view->m_WidgetRewardTip->m_TxtNum->SetText("x" + std::to_string(obj.RewardNum));
    _view->m_WidgetRewardTip->m_EffShow->Play();
}

void TopMessages::OnThemeHandler()
{
    const auto row = ItemEx::ShownThemeRow(_configController);
    // Without a theme row the background keeps its present image.
    if (row == nullptr)
    {
        return;
    }
    _view->m_PushMsg->m_Gl_themeBg->SetURL(
        _uiController->GetCommonIconUrl(ItemEx::ThemeItemName(_prefix2, row->btnnormalcolor)));
}

void TopMessages::ShowTip(const std::string& msg)
{
    Gui::Toolkit* toolkit = _view->GetToolkit();
    // Each toast gets its own label, so several can overlap without cutting each other short.
    auto* label =
        dynamic_cast<PkgCommon::UI_TipWidget*>(toolkit->CreateObject(UIController::PKG_COMMON, "TipWidget"));
    if (label == nullptr)
    {
        return;
    }
    _view->AddChild(label);
    const Gui::Vec2 centre{toolkit->GetRoot().Width() * 0.5f, toolkit->GetRoot().Height() * 0.5f};
    label->SetPivot(0.5f, 0.5f, true);
    label->SetPosition(centre);
    label->SetAlpha(0.0f);
    label->m_Txt_info->SetText(msg);
    label->SetTitle(msg);
    label->SetVisible(true);
    label->SetEnabled(true);
    // Sorted high on the overlay, the label must not catch touches meant for what lies beneath.
    label->SetTouchable(false);
    label->SetSortingOrder(UIController::ORDER_Loading);
    Gui::TweenManager& tweens = toolkit->Tweens();
    // Fade in, rise, fade out, gone: every step targets the label, so its disposal ends the chain.
    tweens.Fade(*label, 1.0f, 0.2f)
        .OnComplete(
            [label, centre, &tweens]
            {
                // Rises 20 units, for example from 500 to 480. The whole toast lasts 0.2 + 0.3 +
                // 0.2 = 0.7 seconds.
                tweens.MoveY(*label, centre.y - 20.0f, 0.3f)
                    .OnComplete(
                        [label, &tweens]
                        { tweens.Fade(*label, 0.0f, 0.2f).OnComplete([label] { label->Dispose(); }); });
            });
}

void TopMessages::ShowMessage(const std::string& msg)
{
    _view->m_TipMsg->m_WidgetTip_GotIt->m_TxtTip->SetText(msg);
    // A hide effect still playing from the last message is stopped first, or it would work against
    // the message shown now.
    _view->m_TipMsg->m_EffHide->Stop(false, false);
    _view->m_TipMsg->SetVisible(true);
    _view->m_TipMsg->m_EffShow1->Play();
}

void TopMessages::OnMsgHide()
{
    PkgCommon::UI_WidgetTipPanel* tip = _view->m_TipMsg;
    // The panel stays visible until the effect ends, since hiding it at once would cut the effect
    // off.
    tip->m_EffHide->Play([tip] { tip->SetVisible(false); });
}

void TopMessages::ShowPushMessage(const std::string& msg, bool isHide)
{
    // Any new push replaces a running countdown, which would otherwise write over its text.
    CancelCountdown();
    // An empty message keeps the text already in the widget.
    if (!msg.empty())
    {
        _view->m_PushMsg->m_TxtTip->SetText(msg);
    }
    _view->m_PushMsg->SetSortingOrder(UIController::ORDER_TOP);
    Gui::TweenManager& tweens = _view->GetToolkit()->Tweens();
    // Ends the slide or hold of an earlier push, whose later steps would otherwise pull this one
    // away early. The countdown targets the view and not the push widget, so this does not reach
    // it.
    tweens.Kill(_view->m_PushMsg, false);
    PkgCommon::UI_PushMsgTip* push = _view->m_PushMsg;
    push->SetY(PushHiddenY);
    tweens.MoveY(*push, PushShownY, 0.5f)
        .OnComplete(
            [push, &tweens]
            {
                // Serves purely as a 3 second timer between sliding in and out. Setting the push
                // widget as target lets the Kill above stop the hold as well.
                tweens.ToValue(0.0f, 1.0f, 3.0f)
                    .SetTarget(push)
                    .OnComplete(
                        [push, &tweens]
                        {
                            push->SetY(PushShownY);
                            tweens.MoveY(*push, PushHiddenY, 0.5f);
                        });
            });
    if (isHide)
    {
        ShowHidePushMessage();
    }
}

void TopMessages::CancelCountdown()
{
    // Killing the wait stops the pending tween, and raising the number makes any step that still
    // arrives with an old token return without touching the text.
    ++_cancellationTokenSource;
    _countdownWait.Kill(false);
}

void TopMessages::ShowHidePushMessage()
{
    CancelCountdown();
    const std::uint64_t token = _cancellationTokenSource;
    // The first wait matches the 0.5 second slide in, so the message's own text shows until then.
    // The numbers 3, 2 and 1 appear at 0.5, 1.5 and 2.5 seconds, and the push slides out at 3.5.
    _countdownWait = _view->GetToolkit()
                         ->Tweens()
                         .ToValue(0.0f, 1.0f, 0.5f)
                         .SetTarget(_view)
                         .OnComplete([this, token] { CountdownStep(token, 3); });
}

void TopMessages::CountdownStep(std::uint64_t token, int n)
{
    // The step with n = 0 ends the chain here, leaving 1 as the last number written.
    if (token != _cancellationTokenSource || n < 1)
    {
        return;
    }
    std::string text = PushMsgCountdown;
    // The 3 is the length of the placeholder. PushMsgCountdown must contain it, because replace
    // throws std::out_of_range when find comes back empty-handed.
    text.replace(text.find("{0}"), 3, std::to_string(n));
    _view->m_PushMsg->m_TxtTip->SetText(text);
    _countdownWait = _view->GetToolkit()
                         ->Tweens()
                         .ToValue(0.0f, 1.0f, 1.0f)
                         .SetTarget(_view)
                         .OnComplete([this, token, n] { CountdownStep(token, n - 1); });
}

} // namespace Game::UI::Panel
