// The top overlay "TopPanel": toasts, got-it messages, push messages with their countdown, the reward
// tip, the reward-video offer with its gift box, the tutorial overlays, and the full-screen mask that
// tutorials and offers hold.
#pragma once

#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "di/Injector.h"
#include "framework/UI/ILayout.h"
#include "ui_shell/ItemEx/HostedEffect.h"
#include "ui_shell/Panel/OverlayMask.h"
#include "ui_shell/Panel/TopMessages.h"
#include "ui_shell/Panel/TopOffers.h"
#include "ui_shell/Panel/TopTutorials.h"

#include <memory>
#include <string>

namespace Di
{
class SignalBus;
}

namespace Game::Signal
{
struct RewardTipSignal;
struct TipSignal;
struct TutorialSignal;
struct UIInduceAdPanelSignal;
struct UIThemeSignal;
} // namespace Game::Signal

namespace Game::UI::ItemEx
{
class UI_WidgetInduceAd;
}

namespace Game::UI::Panel
{

// Shown once by the loading panel and kept for the run at ORDER_TOP, driven only by signals, which
// it forwards to its parts: the messages (TopMessages), the offer popup (TopOffers) and the tutorials
// (TopTutorials), each injected with the panel and attached to it at OnCreate; the mask they share
// (OverlayMask) is held by owners (ShowMask/HideMask with an owner key) and shows while any owner
// holds it; a tip holds no mask and hides none. Each part states its own rules. Main thread only.
class UITopPanel : public PkgCommon::UI_TopPanel, public Framework::UI::ILayout
{
public:
    static constexpr const char* PushMsgCountdown = TopMessages::PushMsgCountdown;
    static constexpr float PushHiddenY = TopMessages::PushHiddenY;
    static constexpr float PushShownY = TopMessages::PushShownY;
    static constexpr const char* ConfettiKey = TopOffers::ConfettiKey;

    // Injects the panel and each of its parts.
    void Inject(Di::Injector& in);

    void OnCreate(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnShow(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnLanguage() override {}
    void OnHide(std::shared_ptr<Framework::UI::IUIData>) override {}
    void OnClose(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnBackClick() override {}
    void Dispose() override;

    void OnTipHandler(const Signal::TipSignal& obj) { _messages.OnTipHandler(obj); }
    void OnRewardTipHandler(const Signal::RewardTipSignal& obj) { _messages.OnRewardTipHandler(obj); }
    void OnThemeHandler() { _messages.OnThemeHandler(); }
    void OnInduceAdPanelHandler(const Signal::UIInduceAdPanelSignal& signal)
    {
        _offers.OnInduceAdPanelHandler(signal);
    }
    void OnTutorialHandler(const Signal::TutorialSignal& signal) { _tutorials.OnTutorialHandler(signal); }
    void OnPropGotClick() { _tutorials.OnPropGotClick(); }
    void OnBonusOKClicked() { _tutorials.OnBonusOKClicked(); }
    void OnInstOKClicked() { _tutorials.OnInstOKClicked(); }

    // A rising toast at the screen centre, gone after 0.7 s.
    void ShowTip(const std::string& msg) { _messages.ShowTip(msg); }
    // "TipMsg" with the text until its got-it button.
    void ShowMessage(const std::string& msg) { _messages.ShowMessage(msg); }
    void OnMsgHide() { _messages.OnMsgHide(); }
    // The push message slides in and, 3.5 s after it began, out; `isHide` adds the countdown.
    void ShowPushMessage(const std::string& msg, bool isHide) { _messages.ShowPushMessage(msg, isHide); }

    // The mask shows (and swallows touches) while any owner holds it.
    void ShowMask(const void* owner) { _mask.Show(owner); }
    void HideMask(const void* owner) { _mask.Hide(owner); }
    bool MaskShown() const { return _mask.Shown(); }

    // An offer popup (or its gift box) is on screen.
    bool OfferShowing() const { return _offers.OfferShowing(); }
    // The gift box of the offer on screen; null without one.
    PkgCommon::UI_PopInduceGiftBox* GiftBox() const { return _offers.GiftBox(); }
    // The confetti of the box on screen; null without a box (or without its template).
    const ItemEx::HostedEffect* Confetti() const { return _offers.Confetti(); }
    // Live loops of the first-level hand: 0 or 1.
    int HandLoops() const { return _tutorials.HandLoops(); }
    int PropTutorialNo() const { return _tutorials.PropTutorialNo(); }
    // The arrow loops running (daily, bonus-word and interstitial tips).
    int ArrowLoops() const { return _tutorials.ArrowLoops(); }
    // The pulse of the parrot tip's hand runs: 0 or 1.
    int HandPulses() const { return _tutorials.HandPulses(); }
    ItemEx::UI_WidgetInduceAd* InduceAd() const { return _offers.InduceAd(); }

private:
    Di::SignalBus* _signalBus = nullptr;
    OverlayMask _mask;
    TopMessages _messages;
    TopOffers _offers;
    TopTutorials _tutorials;
    bool _subscribed = false;
};

} // namespace Game::UI::Panel
