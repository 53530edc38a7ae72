// The top overlay "TopPanel": toasts, got-it messages, push messages with their countdown, the reward
// tip, the reward-video offer with its gift box, the tutorial overlays, and the full-screen mask that
// tutorials and offers hold.
#pragma once

#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "di/Injector.h"
#include "engine/Math.h"
#include "framework/UI/ILayout.h"
#include "ui/UITweens.h"
#include "ui_shell/ItemEx/HostedEffect.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace Di
{
class SignalBus;
}

namespace Assets
{
class PrefabInstantiator;
}

namespace Engine
{
class Camera;
class Scene;
} // namespace Engine

namespace Framework::ABSystem
{
class AssetBundleSystem;
}

namespace Game::Config
{
class ConfigController;
}

namespace Game::Controllers
{
class TutorialController;
}

namespace Game::Entity
{
class LevelDataController;
}

namespace Game::Signal
{
struct RewardTipSignal;
struct TipSignal;
struct TutorialSignal;
struct UIInduceAdPanelSignal;
struct UIThemeSignal;
} // namespace Game::Signal

namespace Game::UI
{
class UIController;
}

namespace Game::UI::ItemEx
{
class UI_WidgetInduceAd;
}

namespace Game::UI::Panel
{

// Shown once by the loading panel and kept for the run at ORDER_TOP, driven only by signals. Timings
// run on the UI toolkit's tweens (its frame clock). The mask is held by owners (ShowMask/HideMask with
// an owner key) and shows while any owner holds it; a tip holds no mask and hides none.
//
// Offers: one offer popup at a time. A request arriving while an offer (with or without its gift box)
// is on screen is refused (logged); the box, its confetti and the confetti's template reference go
// when the popup has closed. Tutorials: the first-level hand loop runs one at a time until steps 2 or
// 4 end it; a prop step lifts the overlay to ORDER_TUTORIAL only while its tip shows (ORDER_TOP again
// when the tip goes); each arrow loop stops when its tip goes. Main thread only.
class UITopPanel : public PkgCommon::UI_TopPanel, public Framework::UI::ILayout
{
public:
    static constexpr const char* PushMsgCountdown = "YOUR NO POP-UP ADS \n EXPERIENCE TIME IS OVER ({0}).";
    static constexpr float PushHiddenY = -250.0f;
    static constexpr float PushShownY = 100.0f;
    static constexpr const char* ConfettiKey = "Assets/AssetBundle/Eff/EFF/ConfettiExplosionRomantic.prefab";

    void Inject(Di::Injector& in);

    void OnCreate(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnShow(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnLanguage() override {}
    void OnHide(std::shared_ptr<Framework::UI::IUIData>) override {}
    void OnClose(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnBackClick() override {}
    void Dispose() override;

    void OnTipHandler(const Signal::TipSignal& obj);
    void OnRewardTipHandler(const Signal::RewardTipSignal& obj);
    void OnThemeHandler();
    void OnInduceAdPanelHandler(const Signal::UIInduceAdPanelSignal& signal);
    void OnTutorialHandler(const Signal::TutorialSignal& signal);
    void OnPropGotClick();
    void OnBonusOKClicked();
    void OnInstOKClicked();

    // A rising toast at the screen centre, gone after 0.7 s.
    void ShowTip(const std::string& msg);
    // "TipMsg" with the text until its got-it button.
    void ShowMessage(const std::string& msg);
    void OnMsgHide();
    // The push message slides in and, 3.5 s after it began, out; `isHide` adds the countdown.
    void ShowPushMessage(const std::string& msg, bool isHide);

    // The mask shows (and swallows touches) while any owner holds it.
    void ShowMask(const void* owner);
    void HideMask(const void* owner);
    bool MaskShown() const;

    // An offer popup (or its gift box) is on screen.
    bool OfferShowing() const { return _offerShowing; }
    // The gift box of the offer on screen; null without one.
    PkgCommon::UI_PopInduceGiftBox* GiftBox() const { return _giftBox; }
    // The confetti of the box on screen; null without a box (or without its template).
    const ItemEx::HostedEffect* Confetti() const { return _confetti.get(); }
    // Live loops of the first-level hand: 0 or 1.
    int HandLoops() const { return _handAnim != 0 ? 1 : 0; }
    int PropTutorialNo() const { return _propTutorialNo; }
    // The arrow loops running (daily, bonus-word and interstitial tips).
    int ArrowLoops() const;
    // The pulse of the parrot tip's hand runs: 0 or 1.
    int HandPulses() const { return _handPulse != 0 ? 1 : 0; }
    ItemEx::UI_WidgetInduceAd* InduceAd() const;

private:
    void ShowBox(const Signal::UIInduceAdPanelSignal& signal);
    void CloseBox();
    void GameStep(const Signal::TutorialSignal& signal);
    void PropStep(const Signal::TutorialSignal& signal);
    void DailyStep(const Signal::TutorialSignal& signal);
    void ShowBonusTip(Engine::Vector2 point);
    void ShowInstTip();
    void PlayHand(Gui::Vec2 start, Gui::Vec2 target, bool withArrow, float duration);
    void HandLoopStep(std::uint64_t loop, Gui::Vec2 start, Gui::Vec2 target, bool withArrow, float duration);
    void KillHand();
    // Moves `target`'s x (or y) between `from` and `to` in 0.5 s (linear), back and forth, until the
    // loop of `slot` is stopped.
    void PingPong(int slot, Gui::Object& target, bool alongX, float from, float to);
    void StopPingPong(int slot);
    void RestoreOrder();
    // Places the prop tip above the button whose centre is `button` (UI-root coordinates).
    void PointTipAt(Engine::Vector3 button);
    void SetTutorialPage(int page);

    Controllers::TutorialController* _tutorialController = nullptr;
    Engine::Camera* _mainCamera = nullptr;
    Entity::LevelDataController* _levelDataController = nullptr;
    // The UI-root y just above the board's highest block (none without a board or camera).
    std::optional<float> BoardTopY() const;
    bool _offerShowing = false;
    PkgCommon::UI_PopInduceGiftBox* _giftBox = nullptr;
    std::unique_ptr<ItemEx::HostedEffect> _confetti;
    Framework::ABSystem::AssetBundleSystem* _assetBundleSystem = nullptr;
    Assets::PrefabInstantiator* _instantiator = nullptr;
    Engine::Scene* _scene = nullptr;
    int _propTutorialNo = 0;
    // The hand loop's number (0: none); a new loop or a kill changes it, so old steps stop.
    std::uint64_t _handAnim = 0;
    std::uint64_t _nextLoop = 0;
    Gui::TweenHandle _handTween;
    Gui::TweenHandle _handFade;
    Gui::TweenHandle _arrowFade;
    // The arrow loops: daily, bonus-word, interstitial.
    static constexpr int ArrowDaily = 0;
    static constexpr int ArrowBonus = 1;
    static constexpr int ArrowInst = 2;
    std::uint64_t _arrowLoop[3] = {0, 0, 0};
    Gui::TweenHandle _arrowTween[3];
    // The pointing hand of the parrot's clue tip: scaled to 1.1 and back, until its tip goes.
    void PulseHand(Gui::Object& hand, bool up);
    std::uint64_t _handPulse = 0;
    Gui::TweenHandle _handPulseTween;

    void ShowHidePushMessage();
    void CancelCountdown();
    void CountdownStep(std::uint64_t token, int n);
    void ApplyMask();

    Di::SignalBus* _signalBus = nullptr;
    Config::ConfigController* _configController = nullptr;
    UIController* _uiController = nullptr;
    const char* _prefix2 = "theme_title_t{0}_bg2";
    // The running countdown's token; a new countdown or any new push message replaces it.
    std::uint64_t _cancellationTokenSource = 0;
    Gui::TweenHandle _countdownWait;
    std::set<const void*> _maskOwners;
    bool _subscribed = false;
};

} // namespace Game::UI::Panel
