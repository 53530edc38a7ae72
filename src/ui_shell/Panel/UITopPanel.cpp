// The top overlay: its toasts, messages, tutorials and offers.
#include "ui_shell/Panel/UITopPanel.h"

#include "assets/PrefabInstantiator.h"
#include "data/Config/ConfigController.h"
#include "data/Config/ConfigSheets.h"
#include "data/Entity/LevelDataController.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Scene.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "framework/UI/UIPosUtil.h"
#include "gameplay/Controllers/TutorialController.h"
#include "gameplay/View/CharacterNode.h"
#include "ui/Controller.h"
#include "ui/Graph.h"
#include "ui/Image.h"
#include "ui/TextField.h"
#include "ui/Toolkit.h"
#include "ui/Transition.h"
#include "ui_shell/ItemEx/ThemeRow.h"
#include "ui_shell/ItemEx/ThemeWidgets.h"
#include "ui_shell/ItemEx/UI_WidgetInduceAd.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"

#include <cmath>
#include <numbers>

namespace Game::UI::Panel
{

void UITopPanel::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_configController);
    in(_uiController);
    in(_tutorialController, Di::Optional);
    in(_mainCamera, "MainCamera", Di::Optional);
    in(_assetBundleSystem, Di::Optional);
    in(_instantiator, Di::Optional);
    in(_scene, Di::Optional);
    in(_levelDataController, Di::Optional);
}

void UITopPanel::OnCreate(std::shared_ptr<Framework::UI::IUIData>)
{
    if (!_subscribed)
    {
        _signalBus->Subscribe<Signal::TipSignal>(this, &UITopPanel::OnTipHandler);
        _signalBus->Subscribe<Signal::RewardTipSignal>(this, &UITopPanel::OnRewardTipHandler);
        _signalBus->Subscribe<Signal::UIThemeSignal>(this, &UITopPanel::OnThemeHandler);
        _signalBus->Subscribe<Signal::UIInduceAdPanelSignal>(this, &UITopPanel::OnInduceAdPanelHandler);
        _signalBus->Subscribe<Signal::TutorialSignal>(this, &UITopPanel::OnTutorialHandler);
        _subscribed = true;
    }
    if (m_TipMsg != nullptr && m_TipMsg->m_WidgetTip_GotIt != nullptr &&
        m_TipMsg->m_WidgetTip_GotIt->m_BtnGotIt)
    {
        UIExtensions::OnClickSet(
            *m_TipMsg->m_WidgetTip_GotIt->m_BtnGotIt, [this] { OnMsgHide(); }, false);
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
    KillHand();
    for (int slot = 0; slot < 3; ++slot)
    {
        StopPingPong(slot);
    }
    _handPulse = 0;
    _handPulseTween.Kill(false);
    CloseBox();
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
    OnClose(nullptr);
    PkgCommon::UI_TopPanel::Dispose();
}

void UITopPanel::OnTipHandler(const Signal::TipSignal& obj)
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
        ShowPushMessage(obj.Message, false);
        break;
    case Signal::ETipType::EPushCountdown:
        ShowPushMessage(obj.Message, true);
        break;
    default:
        break;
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
    auto* label =
        dynamic_cast<PkgCommon::UI_TipWidget*>(toolkit->CreateObject(UIController::PKG_COMMON, "TipWidget"));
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
    tweens.Fade(*label, 1.0f, 0.2f)
        .OnComplete(
            [label, centre, &tweens]
            {
                tweens.MoveY(*label, centre.y - 20.0f, 0.3f)
                    .OnComplete(
                        [label, &tweens]
                        { tweens.Fade(*label, 0.0f, 0.2f).OnComplete([label] { label->Dispose(); }); });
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
    tweens.MoveY(*push, PushShownY, 0.5f)
        .OnComplete(
            [push, &tweens]
            {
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

void UITopPanel::CancelCountdown()
{
    ++_cancellationTokenSource;
    _countdownWait.Kill(false);
}

void UITopPanel::ShowHidePushMessage()
{
    CancelCountdown();
    const std::uint64_t token = _cancellationTokenSource;
    _countdownWait = GetToolkit()
                         ->Tweens()
                         .ToValue(0.0f, 1.0f, 0.5f)
                         .SetTarget(this)
                         .OnComplete([this, token] { CountdownStep(token, 3); });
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
    _countdownWait = GetToolkit()
                         ->Tweens()
                         .ToValue(0.0f, 1.0f, 1.0f)
                         .SetTarget(this)
                         .OnComplete([this, token, n] { CountdownStep(token, n - 1); });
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

// ---- The reward-video offer and its gift box.

namespace Game::UI::Panel
{

ItemEx::UI_WidgetInduceAd* UITopPanel::InduceAd() const
{
    return dynamic_cast<ItemEx::UI_WidgetInduceAd*>(m_WidgetInduceAd);
}

void UITopPanel::OnInduceAdPanelHandler(const Signal::UIInduceAdPanelSignal& signal)
{
    if (signal.CloudData == nullptr)
    {
        return;
    }
    ItemEx::UI_WidgetInduceAd* popup = InduceAd();
    if (popup == nullptr)
    {
        return;
    }
    if (_offerShowing)
    {
        // One offer at a time: its close callback and its box belong to the one on screen.
        Engine::Debug::Log("TopPanel: an offer is on screen, " + signal.AdName + " refused");
        return;
    }
    _offerShowing = true;
    ShowMask(popup);
    if (!signal.IsShowBox)
    {
        popup->Show(
            signal,
            [this, popup]
            {
                HideMask(popup);
                _offerShowing = false;
            },
            true);
        return;
    }
    ShowBox(signal);
}

void UITopPanel::ShowBox(const Signal::UIInduceAdPanelSignal& signal)
{
    ItemEx::UI_WidgetInduceAd* popup = InduceAd();
    auto* box = dynamic_cast<PkgCommon::UI_PopInduceGiftBox*>(
        GetToolkit()->CreateObjectFromURL(PkgCommon::UI_PopInduceGiftBox::URL));
    if (box == nullptr)
    {
        popup->Show(
            signal,
            [this, popup]
            {
                HideMask(popup);
                _offerShowing = false;
            },
            true);
        return;
    }
    _giftBox = box;
    AddChild(box);
    box->SetPosition((Width() - box->Width()) * 0.5f, -box->Height());
    box->SetSortingOrder(popup->SortingOrder() + 1);
    box->SetTouchable(false);
    if (box->m_WidgetIcon != nullptr && box->m_WidgetIcon->m_CIcon != nullptr)
    {
        const int type = signal.GetPopBoxType();
        box->m_WidgetIcon->m_CIcon->SetSelectedIndex(type < 0 ? 0 : type);
    }
    const float targetPosY2 = popup->Y() + 150.0f;
    if (box->m_Gp_Par != nullptr && _assetBundleSystem != nullptr && _instantiator != nullptr &&
        _scene != nullptr)
    {
        _confetti = std::make_unique<ItemEx::HostedEffect>(ConfettiKey);
        if (!_confetti->Create(*box->m_Gp_Par, *_assetBundleSystem, *_instantiator, *_scene))
        {
            _confetti.reset();
        }
    }
    const Signal::UIInduceAdPanelSignal kept = signal;
    Gui::TweenManager& tweens = GetToolkit()->Tweens();
    tweens.MoveY(*box, Height() * 0.5f, 0.3f)
        .SetEase(Gui::Ease::Linear)
        .OnComplete(
            [this, box, popup, targetPosY2, kept]
            {
                Gui::TweenManager& tw = GetToolkit()->Tweens();
                auto onOpened = [this, box, popup, kept]
                {
                    popup->Show(
                        kept,
                        [this, popup]
                        {
                            HideMask(popup);
                            CloseBox();
                            _offerShowing = false;
                        },
                        true,
                        [this, box, popup]
                        {
                            // The box follows the popup from now on, where it stands on screen.
                            if (_giftBox != box)
                            {
                                return;
                            }
                            const Gui::Vec2 onScreen = box->LocalToRoot({0, 0});
                            popup->AddChild(box);
                            box->SetPosition(popup->RootToLocal(onScreen));
                        });
                };
                if (box->m_OpenBox == nullptr)
                {
                    onOpened();
                    return;
                }
                box->m_OpenBox->SetHook(
                    "BoxOpenStart",
                    [this, box, popup, targetPosY2, &tw]
                    {
                        if (_confetti != nullptr && _giftBox == box)
                        {
                            _confetti->Play();
                        }
                        if (box->m_WidgetIcon == nullptr)
                        {
                            return;
                        }
                        const Gui::Vec2 target = box->RootToLocal(LocalToRoot({popup->X(), targetPosY2}));
                        const float botY = box->m_boxBot != nullptr ? box->m_boxBot->Y() : 0.0f;
                        const float botH = box->m_boxBot != nullptr ? box->m_boxBot->Height() : 0.0f;
                        tw.MoveY(*box->m_WidgetIcon, target.y - botY + 0.2f * botH, 0.6f);
                        tw.Scale(*box->m_WidgetIcon, {1.0f, 1.0f}, 0.6f);
                    });
                box->m_OpenBox->Play(onOpened);
            });
}

void UITopPanel::CloseBox()
{
    if (_confetti != nullptr)
    {
        _confetti->Release();
        _confetti.reset();
    }
    if (_giftBox != nullptr)
    {
        _giftBox->Dispose();
        _giftBox = nullptr;
    }
}

// ---- The tutorial overlays.

void UITopPanel::SetTutorialPage(int page)
{
    if (m_Tutorial != nullptr && page < m_Tutorial->PageCount())
    {
        m_Tutorial->SetSelectedIndex(page);
    }
}

void UITopPanel::OnTutorialHandler(const Signal::TutorialSignal& signal)
{
    if (m_GameTip != nullptr)
    {
        m_GameTip->SetVisible(false);
    }
    switch (signal.TutorialType)
    {
    case Signal::TutorialType::Game:
        SetTutorialPage(0);
        GameStep(signal);
        break;
    case Signal::TutorialType::Prop:
        SetTutorialPage(1);
        PropStep(signal);
        break;
    case Signal::TutorialType::Daily:
        SetTutorialPage(2);
        DailyStep(signal);
        break;
    case Signal::TutorialType::GainBounds:
        ShowBonusTip(signal.MsgPosition);
        break;
    case Signal::TutorialType::InstAD:
        ShowInstTip();
        break;
    default:
        break;
    }
}

void UITopPanel::GameStep(const Signal::TutorialSignal& signal)
{
    HideMask(this);
    if (m_Hand == nullptr || m_GameTip == nullptr)
    {
        return;
    }
    const int no = signal.TutorialNo;
    if (no == 2 || no == 4)
    {
        m_GameTip->SetVisible(false);
        m_Hand->SetVisible(false);
        if (m_TutorialArrow != nullptr)
        {
            m_TutorialArrow->SetVisible(false);
        }
        KillHand();
        return;
    }
    if (no != 1 && no != 3)
    {
        return;
    }
    m_Hand->SetVisible(true);
    m_GameTip->SetVisible(true);
    if (m_GameTip->m_Arrow != nullptr)
    {
        m_GameTip->m_Arrow->SetVisible(false);
    }
    Gui::Vec2 p{0, 0};
    if (_mainCamera != nullptr)
    {
        const Engine::Vector3 ui = Framework::Utils::UIPosUtil::WorldToUILogicPos(
            *_mainCamera, GetToolkit()->GetRoot(),
            Engine::Vector3{signal.MsgPosition.x, signal.MsgPosition.y, 0});
        p = {ui.x, ui.y};
    }
    Gui::Vec2 s;
    Gui::Vec2 t;
    float duration = 1.0f;
    if (no == 1)
    {
        Gui::Object* graph2 = m_Mask != nullptr ? m_Mask->m_Graph2 : nullptr;
        Gui::Vec2 anchor{p.x + 25.0f, p.y + 15.0f};
        if (graph2 != nullptr)
        {
            graph2->SetPosition(anchor);
            anchor = graph2->Position();
        }
        s = {anchor.x + 70.0f, anchor.y + 73.0f};
        t = {s.x, s.y + 584.0f};
    }
    else
    {
        s = {p.x + 700.0f, p.y};
        t = p;
        duration = 1.25f;
    }
    PlayHand(s, t, true, duration);
    if (m_GameTip->m_TxtTip != nullptr)
    {
        m_GameTip->m_TxtTip->SetText(signal.Message);
    }
    m_GameTip->SetY(s.y - m_GameTip->Height());
    // The message stands above the board, never over the letters it asks for, and never off the
    // screen (where no board is laid out there is nothing to stand above).
    if (const std::optional<float> top = BoardTopY())
    {
        constexpr float gap = 16.0f;
        const float above = *top - gap - m_GameTip->Height();
        if (above >= 0.0f)
        {
            m_GameTip->SetY(std::min(m_GameTip->Y(), above));
        }
    }
}

std::optional<float> UITopPanel::BoardTopY() const
{
    if (_mainCamera == nullptr || _levelDataController == nullptr)
    {
        return std::nullopt;
    }
    const auto& letters = _levelDataController->CMatrix();
    int rows = 0;
    for (int y = 0; y < letters.Rows(); ++y)
    {
        for (int x = 0; x < letters.Columns(); ++x)
        {
            if (letters(y, x) != '0')
            {
                rows = y + 1;
                break;
            }
        }
    }
    if (rows == 0)
    {
        return std::nullopt;
    }
    const Engine::Vector3 ui = Framework::Utils::UIPosUtil::WorldToUILogicPos(
        *_mainCamera, GetToolkit()->GetRoot(),
        Engine::Vector3{0, static_cast<float>(rows) * View::CharacterNode::CellSize, 0});
    return ui.y;
}

void UITopPanel::PlayHand(Gui::Vec2 start, Gui::Vec2 target, bool withArrow, float duration)
{
    KillHand();
    _handAnim = ++_nextLoop;
    if (m_TutorialArrow != nullptr)
    {
        m_TutorialArrow->SetVisible(withArrow);
        if (withArrow)
        {
            m_TutorialArrow->SetPosition(start.x, start.y - 30.0f);
            const float angle =
                std::atan2(target.y - start.y, target.x - start.x) * 180.0f / std::numbers::pi_v<float>;
            m_TutorialArrow->SetRotation(std::fabs(angle));
        }
    }
    HandLoopStep(_handAnim, start, target, withArrow, duration);
}

void UITopPanel::HandLoopStep(std::uint64_t loop, Gui::Vec2 start, Gui::Vec2 target, bool withArrow,
                              float duration)
{
    if (loop != _handAnim || m_Hand == nullptr)
    {
        return;
    }
    Gui::TweenManager& tweens = GetToolkit()->Tweens();
    Gui::Image* hand = m_Hand;
    Gui::Image* arrow = withArrow ? m_TutorialArrow : nullptr;
    hand->SetPosition(start);
    hand->SetAlpha(1.0f);
    if (arrow != nullptr)
    {
        arrow->SetAlpha(1.0f);
        arrow->SetWidth(0.0f);
    }
    const Gui::Vec2 arrowAt = arrow != nullptr ? arrow->Position() : Gui::Vec2{};
    _handTween = tweens.Move(*hand, target, duration);
    if (arrow != nullptr)
    {
        _handTween.OnUpdate([hand, arrow, arrowAt](float)
                            { arrow->SetWidth(std::hypot(hand->X() - arrowAt.x, hand->Y() - arrowAt.y)); });
    }
    _handTween.OnComplete(
        [this, loop, start, target, withArrow, duration, hand, arrow]
        {
            if (loop != _handAnim)
            {
                return;
            }
            Gui::TweenManager& tw = GetToolkit()->Tweens();
            if (arrow != nullptr)
            {
                _arrowFade = tw.Fade(*arrow, 0.0f, 0.5f);
            }
            _handFade = tw.Fade(*hand, 0.0f, 0.5f)
                            .OnComplete([this, loop, start, target, withArrow, duration]
                                        { HandLoopStep(loop, start, target, withArrow, duration); });
        });
}

void UITopPanel::KillHand()
{
    _handAnim = 0;
    _handTween.Kill(false);
    _handFade.Kill(false);
    _arrowFade.Kill(false);
}

void UITopPanel::PointTipAt(Engine::Vector3 button)
{
    // The tip stands above the prop's button with its arrow pointing down at the button's top.
    if (m_TutorialTip == nullptr || (button.x == 0 && button.y == 0))
    {
        return;
    }
    constexpr float buttonHalfHeight = 98.0f;
    constexpr float gap = 10.0f;
    constexpr float margin = 20.0f;
    const float rootWidth = GetToolkit()->GetRoot().Width();
    const float width = m_TutorialTip->Width();
    const float x = std::clamp(button.x - width * 0.5f, margin, std::max(margin, rootWidth - width - margin));
    float arrowBottom = m_TutorialTip->Height();
    if (auto* arrow = m_TutorialTip->m_Arrow)
    {
        arrow->SetX(button.x - x);
        arrowBottom = arrow->Y() + arrow->Height() * (1.0f - arrow->PivotY());
    }
    m_TutorialTip->SetPosition(x, button.y - buttonHalfHeight - gap - arrowBottom);
}

void UITopPanel::RestoreOrder()
{
    SetSortingOrder(UIController::ORDER_TOP);
}

void UITopPanel::PropStep(const Signal::TutorialSignal& signal)
{
    const int no = signal.TutorialNo;
    if (m_TutorialTip != nullptr && m_TutorialTip->m_BtnGotIt != nullptr)
    {
        UIExtensions::OnClickSet(
            *m_TutorialTip->m_BtnGotIt, [this] { OnPropGotClick(); }, true);
    }
    _propTutorialNo = no;
    SetSortingOrder(UIController::ORDER_TUTORIAL);
    ShowMask(this);
    if (m_Hand != nullptr)
    {
        m_Hand->SetVisible(false);
    }
    switch (no)
    {
    case 101:
    case 201:
    case 301:
    case 401:
    case 403:
    case 404:
        if (m_TutorialTip != nullptr)
        {
            const int page = no == 101 ? 0 : no == 201 ? 2 : no == 301 ? 1 : -1;
            if (page >= 0 && m_TutorialTip->m_PropIcon != nullptr)
            {
                m_TutorialTip->m_PropIcon->SetSelectedIndex(page);
            }
            if (m_TutorialTip->m_TxtTip != nullptr)
            {
                m_TutorialTip->m_TxtTip->SetText(signal.Message);
            }
            if (no == 101 || no == 201 || no == 301)
            {
                PointTipAt(signal.ArrowPosition);
            }
            m_TutorialTip->SetVisible(true);
        }
        if (m_Tutorial1Tip != nullptr)
        {
            m_Tutorial1Tip->SetVisible(false);
        }
        break;
    case 102:
    case 202:
    case 302:
        HideMask(this);
        if (m_TutorialTip != nullptr)
        {
            m_TutorialTip->SetVisible(false);
        }
        RestoreOrder();
        break;
    case 402:
        if (m_TutorialTip != nullptr)
        {
            m_TutorialTip->SetVisible(false);
        }
        if (m_Tutorial2Tip != nullptr)
        {
            m_Tutorial2Tip->SetVisible(false);
        }
        if (m_Tutorial1Tip != nullptr)
        {
            GetToolkit()->GetRoot().AddChild(m_Tutorial1Tip);
            m_Tutorial1Tip->SetSortingOrder(UIController::ORDER_TUTORIAL + 1);
            m_Tutorial1Tip->SetPosition(signal.MsgPosition.x, signal.MsgPosition.y);
            if (m_Tutorial1Tip->m_TxtTip != nullptr)
            {
                m_Tutorial1Tip->m_TxtTip->SetText(signal.Message);
            }
            m_Tutorial1Tip->SetVisible(true);
            if (m_Tutorial1Tip->m_Hand != nullptr)
            {
                _handPulse = ++_nextLoop;
                PulseHand(*m_Tutorial1Tip->m_Hand, true);
            }
        }
        break;
    case 405:
        for (Gui::Object* tip :
             {static_cast<Gui::Object*>(m_Tutorial1Tip), static_cast<Gui::Object*>(m_Tutorial2Tip),
              static_cast<Gui::Object*>(m_TutorialTip)})
        {
            if (tip != nullptr)
            {
                tip->SetVisible(false);
            }
        }
        _handPulse = 0;
        _handPulseTween.Kill(false);
        HideMask(this);
        RestoreOrder();
        break;
    default:
        break;
    }
}

void UITopPanel::OnPropGotClick()
{
    if (_tutorialController != nullptr)
    {
        switch (_propTutorialNo)
        {
        case 301:
            _tutorialController->SearchTutorialStep2(true);
            break;
        case 201:
            _tutorialController->TipTutorialStep2(true);
            break;
        case 101:
            _tutorialController->ResetTutorialStep2(true);
            break;
        default:
            break;
        }
    }
    _propTutorialNo = 0;
}

void UITopPanel::DailyStep(const Signal::TutorialSignal& signal)
{
    if (m_DailyTutorial == nullptr)
    {
        return;
    }
    if (signal.TutorialNo == 1)
    {
        ShowMask(this);
        m_DailyTutorial->SetVisible(true);
        m_DailyTutorial->SetPosition(signal.MsgPosition.x - m_DailyTutorial->Width() * 0.5f,
                                     signal.MsgPosition.y - m_DailyTutorial->Height());
        if (m_DailyTutorial->m_Arrow != nullptr)
        {
            const float x = m_DailyTutorial->m_Arrow->X();
            PingPong(ArrowDaily, *m_DailyTutorial->m_Arrow, true, x, x + 30.0f);
        }
    }
    else if (signal.TutorialNo == 2)
    {
        m_DailyTutorial->SetVisible(false);
        StopPingPong(ArrowDaily);
        HideMask(this);
    }
}

void UITopPanel::ShowBonusTip(Engine::Vector2 point)
{
    ShowMask(this);
    if (m_GainBonusTip == nullptr)
    {
        return;
    }
    const Gui::Vec2 local = RootToLocal({point.x, point.y});
    m_GainBonusTip->SetY(local.y);
    m_GainBonusTip->SetVisible(true);
    SetTutorialPage(4);
    if (m_GainBonusTip->m_OK != nullptr)
    {
        UIExtensions::OnClickSet(
            *m_GainBonusTip->m_OK, [this] { OnBonusOKClicked(); }, true);
    }
    if (m_GainBonusTip->m_Arrow != nullptr)
    {
        const float x = m_GainBonusTip->m_Arrow->X();
        PingPong(ArrowBonus, *m_GainBonusTip->m_Arrow, true, x, x - 30.0f);
    }
}

void UITopPanel::OnBonusOKClicked()
{
    HideMask(this);
    if (m_GainBonusTip != nullptr)
    {
        m_GainBonusTip->SetVisible(false);
    }
    StopPingPong(ArrowBonus);
    SetTutorialPage(3);
    _signalBus->Fire(Signal::GameLockSignal(true));
}

void UITopPanel::ShowInstTip()
{
    SetTutorialPage(5);
    ShowMask(this);
    if (m_InstTip != nullptr)
    {
        m_InstTip->SetVisible(true);
        UIExtensions::OnClickSet(
            *m_InstTip, [this] { OnInstOKClicked(); }, true);
    }
    if (m_Arrow != nullptr)
    {
        m_Arrow->SetVisible(true);
        const float y = m_Arrow->Y();
        PingPong(ArrowInst, *m_Arrow, false, y + 60.0f, y + 110.0f);
    }
}

void UITopPanel::OnInstOKClicked()
{
    if (m_InstTip != nullptr)
    {
        m_InstTip->SetVisible(false);
    }
    if (m_Arrow != nullptr)
    {
        m_Arrow->SetVisible(false);
    }
    StopPingPong(ArrowInst);
    HideMask(this);
    SetTutorialPage(3);
}

void UITopPanel::PingPong(int slot, Gui::Object& target, bool alongX, float from, float to)
{
    StopPingPong(slot);
    const std::uint64_t loop = ++_nextLoop;
    _arrowLoop[slot] = loop;
    if (alongX)
    {
        target.SetX(from);
    }
    else
    {
        target.SetY(from);
    }
    Gui::TweenManager& tweens = GetToolkit()->Tweens();
    Gui::Object* obj = &target;
    _arrowTween[slot] = (alongX ? tweens.MoveX(target, to, 0.5f) : tweens.MoveY(target, to, 0.5f))
                            .SetEase(Gui::Ease::Linear)
                            .OnComplete(
                                [this, slot, loop, obj, alongX, from, to]
                                {
                                    if (_arrowLoop[slot] == loop)
                                    {
                                        PingPong(slot, *obj, alongX, to, from);
                                    }
                                });
}

void UITopPanel::StopPingPong(int slot)
{
    _arrowLoop[slot] = 0;
    _arrowTween[slot].Kill(false);
}

void UITopPanel::PulseHand(Gui::Object& hand, bool up)
{
    const std::uint64_t loop = _handPulse;
    if (loop == 0)
    {
        return;
    }
    const float to = up ? 1.1f : 1.0f;
    Gui::Object* obj = &hand;
    _handPulseTween = GetToolkit()
                          ->Tweens()
                          .Scale(hand, {to, to}, 0.5f)
                          .OnComplete(
                              [this, obj, loop, up]
                              {
                                  if (_handPulse == loop)
                                  {
                                      PulseHand(*obj, !up);
                                  }
                              });
}

int UITopPanel::ArrowLoops() const
{
    int n = 0;
    for (std::uint64_t loop : _arrowLoop)
    {
        n += loop != 0 ? 1 : 0;
    }
    return n;
}

} // namespace Game::UI::Panel
