// The reward-video offer popup: what a rewarded video at a placement brings and a button to watch it,
// or, for a free-coins offer, a button that hands the coins over at once.
#pragma once

#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "data/Signal/Signals.h"
#include "framework/UI/IUIElementEx.h"

#include <functional>
#include <memory>
#include <string>

namespace Di
{
class SignalBus;
}

namespace Game::Controllers
{
class IInfoCoinLog;
}

namespace Game::Entity
{
class GlobalDataController;
}

namespace Game::UI
{
class GlobalUIController;
class IOfferRecords;
class IRewardVideo;
class UIController;
} // namespace Game::UI

namespace Game::UI::ItemEx
{

class UI_WidgetPanelTop;

// Held by a screen for its life (the top overlay in public mode, the shop in private mode), which
// injects and initialises it. Between Show and the start of the hide the board is locked under the
// popup's own claim. Each Show opens one showing that closes once: the first of close, claim, collect
// and a video report at the popup's placement hides it, and later ones do nothing until the next Show;
// the free coins are credited once per showing. Main thread only; RewardADSignal arrives synchronously.
class UI_WidgetInduceAd : public PkgCommon::UI_WidgetInduceAd, public Framework::UI::IUIElementEx
{
public:
    static constexpr const char* TipClick = "Watch a video and download the game to get ";
    static constexpr const char* TipWatch = "Watch a video to get\n";
    static constexpr const char* FreeCoinReason = "游戏中弹出的金币礼包";
    static constexpr const char* GiftPlace = "game_gift";
    static constexpr const char* GiftBoxAd = "game_gift_box";
    static constexpr const char* ShopCloseAd = "shop_close_coin";

    void Inject(Di::Injector& in) override;
    // Subscribes the video reports, binds the four buttons and takes the top bar.
    void Initialize() override;
    void Dispose() override;

    // Fills and shows the popup for `signal` (which must carry a record). `onViewCloseAnimFinish` runs
    // when the closing has finished; `callback` (optional) when the public scale-in arrives.
    void Show(const Signal::UIInduceAdPanelSignal& signal, std::function<void()> onViewCloseAnimFinish,
              bool isPublic, std::function<void()> callback = {});
    void OnInduceClaimClick();
    void OnInduceCloseClick();
    void OnInduceAdClick();
    void OnCollectionClick();
    void OnAdRewardHandler(const Signal::RewardADSignal& adSignal);
    // A flight of `goldNum` coins from the centre of the screen to the top bar.
    void ShowCoinAnim(int goldNum);
    // Closes the showing (once): public mode shrinks in 0.3 s, then the close callback; private mode
    // calls it at once. The board is unlocked at once.
    void InternalHide();

    const std::string& AdId() const { return _adId; }
    bool IsShowing() const { return _showing; }

private:
    void SetTipInfo(const Game::CloudData& data);

    Di::SignalBus* _signalBus = nullptr;
    IRewardVideo* _adController = nullptr;
    IOfferRecords* _induceController = nullptr;
    Entity::GlobalDataController* _globalDataController = nullptr;
    Controllers::IInfoCoinLog* _infoController = nullptr;
    GlobalUIController* _globalUiController = nullptr;
    UIController* _uiController = nullptr;

    std::string _adId;
    bool _isPublic = false;
    std::unique_ptr<Signal::UIInduceAdPanelSignal> _signal;
    UI_WidgetPanelTop* _widgetPanelTop = nullptr;
    std::function<void()> _onViewCloseAnimFinish;
    // True from Show until the showing's hide began.
    bool _showing = false;
    bool _subscribed = false;
};

} // namespace Game::UI::ItemEx
