// The top overlay's reward-video offer and the gift box that brings it.
#include "ui_shell/Panel/TopOffers.h"

#include "assets/PrefabInstantiator.h"
#include "data/Signal/Signals.h"
#include "engine/Debug.h"
#include "engine/Scene.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "ui/Controller.h"
#include "ui/Graph.h"
#include "ui/Toolkit.h"
#include "ui/Transition.h"
#include "ui_shell/ItemEx/UI_WidgetInduceAd.h"
#include "ui_shell/Panel/OverlayMask.h"

namespace Game::UI::Panel
{

// Shows a reward-video offer, either straight away or carried in by a gift box.
// OnInduceAdPanelHandler checks the request, sets the flag that refuses further offers, takes the
// mask, and then shows the popup itself or hands over to ShowBox. There the work runs as a chain
// of callbacks: the drop ends, the box opens, the popup shows, and the popup's close callback
// releases the mask, the box and the flag. Inject and Attach have to come before any signal, since
// the view and mask are used without a check.
void TopOffers::Inject(Di::Injector& in)
{
    in(_assetBundleSystem, Di::Optional);
    in(_instantiator, Di::Optional);
    in(_scene, Di::Optional);
}

// The cast gives null when the panel's widget is of another class; the signal handler then drops
// the request before the flag or the mask is touched.
ItemEx::UI_WidgetInduceAd* TopOffers::InduceAd() const
{
    return dynamic_cast<ItemEx::UI_WidgetInduceAd*>(_view->m_WidgetInduceAd);
}

void TopOffers::OnInduceAdPanelHandler(const Signal::UIInduceAdPanelSignal& signal)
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
    // Set before either path starts, so a request that arrives while the box is still dropping or
    // opening is refused too. The close callback of each path clears it.
    _offerShowing = true;
    _mask->Show(popup);
    if (!signal.IsShowBox)
    {
        popup->Show(
            signal,
            [this, popup]
            {
                _mask->Hide(popup);
                _offerShowing = false;
            },
            true);
        return;
    }
    ShowBox(signal);
}

void TopOffers::ShowBox(const Signal::UIInduceAdPanelSignal& signal)
{
    ItemEx::UI_WidgetInduceAd* popup = InduceAd();
    auto* box = dynamic_cast<PkgCommon::UI_PopInduceGiftBox*>(
        _view->GetToolkit()->CreateObjectFromURL(PkgCommon::UI_PopInduceGiftBox::URL));
    // Without a box the offer still appears, with the same close callback as the plain path, so
    // the mask and the flag are released either way.
    if (box == nullptr)
    {
        popup->Show(
            signal,
            [this, popup]
            {
                _mask->Hide(popup);
                _offerShowing = false;
            },
            true);
        return;
    }
    _giftBox = box;
    _view->AddChild(box);
    // Centred and just above the top edge: a view 1080 wide and a box 400 wide give x = 340, with
    // y at minus the box's height. The higher sorting order puts the box over the popup.
    box->SetPosition((_view->Width() - box->Width()) * 0.5f, -box->Height());
    box->SetSortingOrder(popup->SortingOrder() + 1);
    box->SetTouchable(false);
    const int type = signal.GetPopBoxType();
    // A negative type falls back to icon page 0, so -1 shows page 0 while 2 shows page 2.
    box->m_WidgetIcon->m_CIcon->SetSelectedIndex(type < 0 ? 0 : type);
    const float targetPosY2 = popup->Y() + 150.0f;
    if (_assetBundleSystem != nullptr && _instantiator != nullptr && _scene != nullptr)
    {
        _confetti = std::make_unique<ItemEx::HostedEffect>(ConfettiKey);
        // A failed creation leaves no effect behind, so the opening hook finds null and the box
        // opens without confetti.
        if (!_confetti->Create(*box->m_Gp_Par, *_assetBundleSystem, *_instantiator, *_scene))
        {
            _confetti.reset();
        }
    }
    // The callbacks below run after this method has returned, when the caller's signal may be
    // gone, so they carry their own copy.
    const Signal::UIInduceAdPanelSignal kept = signal;
    Gui::TweenManager& tweens = _view->GetToolkit()->Tweens();
    tweens.MoveY(*box, _view->Height() * 0.5f, 0.3f)
        .SetEase(Gui::Ease::Linear)
        .OnComplete(
            [this, box, popup, targetPosY2, kept]
            {
                Gui::TweenManager& tw = _view->GetToolkit()->Tweens();
                auto onOpened = [this, box, popup, kept]
                {
                    popup->Show(
                        kept,
                        [this, popup]
                        {
                            _mask->Hide(popup);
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
                            // The screen position is read before the box changes parent, because
                            // its coordinates mean something else under the popup. Converting it
                            // back afterwards keeps the box from jumping.
                            const Gui::Vec2 onScreen = box->LocalToRoot({0, 0});
                            popup->AddChild(box);
                            box->SetPosition(popup->RootToLocal(onScreen));
                        });
                };
                // The hook is set before Play so that it is in place when the transition reaches
                // BoxOpenStart.
                box->m_OpenBox->SetHook("BoxOpenStart",
                                        [this, box, popup, targetPosY2, &tw]
                                        {
                                            if (_confetti != nullptr && _giftBox == box)
                                            {
                                                _confetti->Play();
                                            }
                                            const Gui::Vec2 target = box->RootToLocal(
                                                _view->LocalToRoot({popup->X(), targetPosY2}));
                                            const float botY = box->m_boxBot->Y();
                                            const float botH = box->m_boxBot->Height();
                                            // The icon's goal is in box coordinates, corrected by
                                            // the bottom part's place: target 300, bottom y 200
                                            // and bottom height 100 give 300 - 200 + 20 = 120.
                                            tw.MoveY(*box->m_WidgetIcon, target.y - botY + 0.2f * botH, 0.6f);
                                            tw.Scale(*box->m_WidgetIcon, {1.0f, 1.0f}, 0.6f);
                                        });
                box->m_OpenBox->Play(onOpened);
            });
}

// The confetti was created inside the box's own holder, so it is released before the box is
// disposed. Both pointers are cleared, which makes a second call do nothing.
void TopOffers::CloseBox()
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

} // namespace Game::UI::Panel
