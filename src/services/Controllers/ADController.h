// The advertising service: banner, interstitials, rewarded videos and ad-free time.
#pragma once

#include "data/Net/ServiceRecords.h"
#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "di/SignalBus.h"
#include "gameplay/Services/IBannerRequest.h"
#include "gameplay/Services/ILevelServices.h"
#include "ui_shell/ShellServices.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Settings;
}

namespace Framework::UI
{
class UISystem;
}

namespace Sdk
{
class IAdSDK;
}

namespace Game::Entity
{
class GlobalDataController;
}

namespace Game::Helpers
{
class IClock;
}

namespace Game::Signal
{
struct ADInstSignal;
struct PurchaseSignal;
struct RewardADSignal;
} // namespace Game::Signal

namespace Game::SDK
{
class AnalysisController;
}

namespace Game::Controllers
{

class IInstADTutorial;
class InduceController;
class InfoController;

// Drives the ad network. Interstitials follow the level-end and resume rules of ShowInterstitial;
// rewarded videos report SHOW, REWARD or CLOSE through RewardADSignal; ad-free time (earned with a
// video or bought with coins) and the cool-downs live in the player record. The ad units are
// settings ("Ads.BannerAdUnits", "Ads.InterstitialAdUnits", "Ads.RewardedVideoAdUnits",
// "Ads.RewardedRichMediaAdUnits": arrays of ids), never logged. Network events and the end of the
// ad-free wait (checked every frame) arrive on the main thread; nothing here blocks.
class ADController : public Di::IInitializable,
                     public Di::ITickable,
                     public Di::IDisposable,
                     public IBannerRequest,
                     public UI::IRewardVideo,
                     public Services::IInterstitials
{
public:
    static constexpr const char* SHOP_AD = "shop_close_coin";
    static constexpr const char* HOME_AD = "home_coin";
    static constexpr const char* GAME_COIN_AD = "game_coin";
    static constexpr const char* GAME_INST_REWARD_AD = "exchange_interstitial";
    static constexpr const char* GAME_LOGIN = "GAME_LOGIN";
    static constexpr const char* GAME_LEVELPASS_COIN = "game_levelpass_coin";
    static constexpr const char* GAME_POP_AD = "game_gift_box";
    static constexpr const char* AdFreeTip = "ENJOY YOUR EXPERIENCE \n WITHOUT POP-UP ADS.";
    static constexpr int DefaultInstStamp = 120;
    static constexpr int ClickRewardSeconds = 35;

    void Inject(Di::Injector& in);
    void Initialize() override;
    // Ends the ad-free wait when its time has come.
    void Tick() override;
    void Dispose() override;

    // Type 0 resume (no callback), type 1 a won level (the callback shows the result). While the
    // notice panel is open the callback is kept and runs when the notice's outcome comes.
    void ShowInterstitial(int type, std::function<void()> callback) override;
    void ShowRewardedVideo(const std::string& placeID, std::shared_ptr<CloudData> data, bool showClickTip,
                           bool isShowBox) override;
    bool IsRewardADReady() const;
    bool IsInterstitialReady() const;
    void RequestRewardAD();
    void RequestInterstitial();
    void RequestBanner() override;
    void ShowBanner();
    void HideBanner();
    void HideInstAD() { _hideInst = true; }

    // Outcomes of the level-end notice.
    void ShowGameRewardAD();
    void OnGoldBuySuc();
    void OnPurchaseBuySuc();
    void CloseTipAndShowInst(bool isRewardAd);

    // Fires RewardADSignal with the current placement.
    void FireRewardSignal(ADStatus status);
    void OnRewardedVideoLoadedEvent(const std::string& unit);
    void OnInterstitialDismissedEvent(const std::string& unit);

    bool IsHideInst() const { return _hideInst; }
    bool IsNoticeOpen() const;
    int InstType() const { return _instType; }
    int InstADStamp() const { return _instADStamp; }
    const std::string& RewardPlace() const { return _rewardADPlace; }
    bool IsAdFreeWaitRunning() const { return _adFreeWaitUntil.has_value(); }

    void OnPurchaseHandler(const Signal::PurchaseSignal& signal);
    void OnADInstHandler(const Signal::ADInstSignal& signal);
    void OnRewardADHandler(const Signal::RewardADSignal& signal);

private:
    std::int64_t Now() const;
    std::vector<std::string> Units(const char* key) const;
    std::string FirstUnit(const std::vector<std::string>& units) const;
    void ShowInterstitialImmediately();
    void ShowRewardVideoImmediately();
    void PlayInstCallback();
    void ShowRemoveInstTimeTip();
    // The record whose click rule governs the video on screen, read now.
    const CloudData* RewardRecord() const;

    Di::SignalBus* _signalBus = nullptr;
    Entity::GlobalDataController* _globalDataController = nullptr;
    SDK::AnalysisController* _analysisController = nullptr;
    IInstADTutorial* _tutorialController = nullptr;
    InduceController* _induceController = nullptr;
    InfoController* _infoController = nullptr;
    Framework::UI::UISystem* _uiSystem = nullptr;
    Sdk::IAdSDK* _sdk = nullptr;
    Engine::Settings* _settings = nullptr;
    Helpers::IClock* _clock = nullptr;

    std::vector<std::string> _bannerAdUnits;
    std::vector<std::string> _interstitialAdUnits;
    std::vector<std::string> _rewardedVideoAdUnits;
    std::vector<std::string> _rewardedRichMediaAdUnits;
    bool _bannerRequest = false;
    std::string _rewardADPlace;
    std::int64_t _rewardPlayStartTime = 0;
    std::shared_ptr<CloudData> _rewardCloudData;
    bool _canGivenReward = false;
    bool _hideInst = false;
    std::optional<std::int64_t> _adFreeWaitUntil;
    int _instType = 0;
    int _instADStamp = DefaultInstStamp;
    bool _instADStampRaised = false;
    std::function<void()> _instAction;
    std::vector<std::function<void()>> _waitingActions;
    bool _noticeOpen = false;
};

} // namespace Game::Controllers
