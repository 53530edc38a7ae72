// The top overlay's messages: the rising toast, the got-it message, the push message with its
// countdown, and the reward tip.
#pragma once

#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "di/Injector.h"
#include "ui/UITweens.h"

#include <cstdint>
#include <string>

namespace Game::Config
{
class ConfigController;
}

namespace Game::Signal
{
struct RewardTipSignal;
struct TipSignal;
} // namespace Game::Signal

namespace Game::UI
{
class UIController;
}

namespace Game::UI::Panel
{

// Works on the message widgets of the overlay given to Attach; timings run on the UI toolkit's
// tweens. A new push message replaces a running countdown (whose steps then do nothing); Close
// cancels it. Main thread only.
class TopMessages
{
public:
    static constexpr const char* PushMsgCountdown = "YOUR NO POP-UP ADS \n EXPERIENCE TIME IS OVER ({0}).";
    static constexpr float PushHiddenY = -250.0f;
    static constexpr float PushShownY = 100.0f;

    void Inject(Di::Injector& in);
    // Works on `view` until Close; binds the got-it button of its message.
    void Attach(PkgCommon::UI_TopPanel& view);
    void Close() { CancelCountdown(); }

    // TipSignal: a toast, a got-it message, a push message with or without its countdown.
    void OnTipHandler(const Signal::TipSignal& obj);
    // RewardTipSignal: the reward tip with its count (type 1 only).
    void OnRewardTipHandler(const Signal::RewardTipSignal& obj);
    // The push message's background in the colour of the shown theme.
    void OnThemeHandler();

    // A rising toast at the screen centre, gone after 0.7 s.
    void ShowTip(const std::string& msg);
    // "TipMsg" with the text until its got-it button.
    void ShowMessage(const std::string& msg);
    void OnMsgHide();
    // The push message slides in and, 3.5 s after it began, out; `isHide` adds the countdown.
    void ShowPushMessage(const std::string& msg, bool isHide);

private:
    void ShowHidePushMessage();
    void CancelCountdown();
    void CountdownStep(std::uint64_t token, int n);

    Config::ConfigController* _configController = nullptr;
    UIController* _uiController = nullptr;
    PkgCommon::UI_TopPanel* _view = nullptr;
    const char* _prefix2 = "theme_title_t{0}_bg2";
    // The running countdown's token; a new countdown or any new push message replaces it.
    std::uint64_t _cancellationTokenSource = 0;
    Gui::TweenHandle _countdownWait;
};

} // namespace Game::UI::Panel
