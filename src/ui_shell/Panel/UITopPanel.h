// The top overlay "TopPanel": toasts, got-it messages, push messages with their countdown, the reward
// tip, and the full-screen mask that tutorials and offers hold.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "di/Injector.h"
#include "framework/UI/ILayout.h"
#include "ui/UITweens.h"

namespace Di
{
class SignalBus;
}

namespace Game::Config
{
class ConfigController;
}

namespace Game::Signal
{
struct RewardTipSignal;
struct TipSignal;
struct UIThemeSignal;
} // namespace Game::Signal

namespace Game::UI
{
class UIController;
}

namespace Game::UI::Panel
{

// Shown once by the loading panel and kept for the run at ORDER_TOP, driven only by signals. Timings
// run on the UI toolkit's tweens (its frame clock). The mask is held by owners (ShowMask/HideMask with
// an owner key) and shows while any owner holds it; a tip holds no mask and hides none. Main thread only.
class UITopPanel : public PkgCommon::UI_TopPanel, public Framework::UI::ILayout
{
public:
    static constexpr const char* PushMsgCountdown = "YOUR NO POP-UP ADS \n EXPERIENCE TIME IS OVER ({0}).";
    static constexpr float PushHiddenY = -250.0f;
    static constexpr float PushShownY = 100.0f;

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

private:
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
