// The advertising service's rules.
#include "services/Controllers/ADController.h"

#include "data/Entity/GlobalDataController.h"
#include "data/Helpers/Clock.h"
#include "data/Signal/Signals.h"
#include "engine/Debug.h"
#include "engine/Settings.h"
#include "framework/UI/UISystem.h"
#include "gameplay/Services/IInstADTutorial.h"
#include "sdk/AdNetwork.h"
#include "services/Controllers/InduceController.h"
#include "services/Controllers/InfoController.h"
#include "services/Controllers/UIInstTipData.h"
#include "services/SDK/AnalysisController.h"

#include <nlohmann/json.hpp>

namespace Game::Controllers
{

namespace
{
constexpr const char* InstTipPanel = "InstTipPanel";
constexpr const char* InstTip = "InstTip";
constexpr const char* InterstitialName = "插屏广告";
} // namespace

void ADController::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_globalDataController);
    in(_analysisController);
    in(_tutorialController, Di::Optional);
    in(_induceController);
    in(_infoController);
    in(_uiSystem, Di::Optional);
    in(_sdk);
    in(_settings);
    in(_clock);
}

std::int64_t ADController::Now() const
{
    return _clock->UtcNowMilliseconds() / 1000;
}

std::vector<std::string> ADController::Units(const char* key) const
{
    std::vector<std::string> units;
    const auto json = nlohmann::json::parse(_settings->GetString(key), nullptr, false);
    if (json.is_array())
    {
        for (const auto& unit : json)
        {
            if (unit.is_string())
            {
                units.push_back(unit.get<std::string>());
            }
        }
    }
    return units;
}

std::string ADController::FirstUnit(const std::vector<std::string>& units) const
{
    return units.empty() ? std::string() : units.front();
}

void ADController::Initialize()
{
    _bannerRequest = false;
    _sdk->Consent().SetHandlers({});
    Sdk::AdEvents events;
    events.interstitialLoaded = [this](const std::string&) {};
    events.interstitialShown = [this](const std::string&)
    {
        if (_instADStampRaised && Now() >= _globalDataController->RemoveInstTime())
        {
            // The longer cool-down of an ad-free video lasts as long as its ad-free time.
            _instADStamp = DefaultInstStamp;
            _instADStampRaised = false;
        }
        _globalDataController->SetInstTime(Now() + _instADStamp);
    };
    events.interstitialDismissed = [this](const std::string& unit) { OnInterstitialDismissedEvent(unit); };
    events.rewardedVideoLoaded = [this](const std::string& unit) { OnRewardedVideoLoadedEvent(unit); };
    events.rewardedVideoShown = [this](const std::string&)
    {
        _analysisController->T0R(_rewardADPlace, 1, 1, 1);
        FireRewardSignal(ADStatus::SHOW);
    };
    events.rewardedVideoReceivedReward = [this](const std::string&, const std::string&, float)
    {
        const CloudData* record = RewardRecord();
        if (record == nullptr || record->clickReward == 0)
        {
            _canGivenReward = true;
        }
    };
    events.rewardedVideoClicked = [this](const std::string&)
    {
        const CloudData* record = RewardRecord();
        if (record != nullptr && record->clickReward == 1)
        {
            _canGivenReward = true;
        }
    };
    events.rewardedVideoClosed = [this](const std::string&)
    {
        const CloudData* record = RewardRecord();
        const bool watchedLong = record != nullptr && record->clickReward == 1 &&
                                 Now() - _rewardPlayStartTime > ClickRewardSeconds;
        FireRewardSignal(_canGivenReward || watchedLong ? ADStatus::REWARD : ADStatus::CLOSE);
    };
    _sdk->SetEvents(std::move(events));

    _bannerAdUnits = Units("Ads.BannerAdUnits");
    _interstitialAdUnits = Units("Ads.InterstitialAdUnits");
    _rewardedVideoAdUnits = Units("Ads.RewardedVideoAdUnits");
    _rewardedRichMediaAdUnits = Units("Ads.RewardedRichMediaAdUnits");
    _sdk->RegisterUnits(Sdk::AdKind::Banner, _bannerAdUnits);
    _sdk->RegisterUnits(Sdk::AdKind::Interstitial, _interstitialAdUnits);
    _sdk->RegisterUnits(Sdk::AdKind::RewardedVideo, _rewardedVideoAdUnits);
    _sdk->RegisterUnits(Sdk::AdKind::RewardedVideo, _rewardedRichMediaAdUnits);

    _signalBus->Subscribe<Signal::PurchaseSignal>(this, &ADController::OnPurchaseHandler);
    RequestBanner();
    RequestInterstitial();
    RequestRewardAD();
    _hideInst = false;
    _signalBus->Subscribe<Signal::ADInstSignal>(this, &ADController::OnADInstHandler);
    _signalBus->Subscribe<Signal::RewardADSignal>(this, &ADController::OnRewardADHandler);
    ShowRemoveInstTimeTip();
}

void ADController::Dispose()
{
    _sdk->SetEvents({});
    _sdk->Consent().ClearHandlers();
    _signalBus->TryUnsubscribe<Signal::PurchaseSignal>(this, &ADController::OnPurchaseHandler);
    if (_bannerRequest)
    {
        _sdk->DestroyBanner(FirstUnit(_bannerAdUnits));
    }
    _signalBus->TryUnsubscribe<Signal::ADInstSignal>(this, &ADController::OnADInstHandler);
    _signalBus->TryUnsubscribe<Signal::RewardADSignal>(this, &ADController::OnRewardADHandler);
    _adFreeWaitUntil.reset();
}

void ADController::Tick()
{
    if (_adFreeWaitUntil && Now() >= *_adFreeWaitUntil)
    {
        _adFreeWaitUntil.reset();
        _signalBus->Fire(Signal::TipSignal{"", Signal::ETipType::EPushCountdown});
    }
}

bool ADController::IsRewardADReady() const
{
    return _sdk->HasRewardedVideo(FirstUnit(_rewardedVideoAdUnits));
}

bool ADController::IsInterstitialReady() const
{
    return _sdk->IsInterstitialReady(FirstUnit(_interstitialAdUnits));
}

void ADController::RequestRewardAD()
{
    _sdk->LoadRewardedVideo(FirstUnit(_rewardedVideoAdUnits));
}

void ADController::RequestInterstitial()
{
    if (!_globalDataController->RemoveADs())
    {
        _sdk->LoadInterstitial(FirstUnit(_interstitialAdUnits));
    }
}

void ADController::RequestBanner()
{
    if (_bannerRequest || !_globalDataController->ShowBanner())
    {
        return;
    }
    _bannerRequest = true;
    const std::string unit = FirstUnit(_bannerAdUnits);
    _sdk->CreateBanner(unit, 300, 50);
    _sdk->ShowBanner(unit, true);
}

void ADController::ShowBanner()
{
    if (_bannerRequest && _globalDataController->ShowBanner())
    {
        _sdk->ShowBanner(FirstUnit(_bannerAdUnits), true);
    }
}

void ADController::HideBanner()
{
    if (_bannerRequest)
    {
        _sdk->ShowBanner(FirstUnit(_bannerAdUnits), false);
    }
}

bool ADController::IsNoticeOpen() const
{
    if (_noticeOpen)
    {
        return true;
    }
    if (_uiSystem == nullptr)
    {
        return false;
    }
    const Framework::UI::UIInfo* info = _uiSystem->GetUIInfo(InstTipPanel);
    return info != nullptr && info->Exist;
}

void ADController::ShowInterstitial(int type, std::function<void()> callback)
{
    if (_globalDataController->RemoveADs())
    {
        if (callback)
        {
            callback();
        }
        return;
    }
    if (IsNoticeOpen())
    {
        // The open notice's outcome runs this continuation after its own.
        if (callback)
        {
            _waitingActions.push_back(std::move(callback));
        }
        return;
    }
    if (type == 0 && _hideInst)
    {
        _hideInst = false;
        return;
    }
    _instAction = std::move(callback);
    if (_globalDataController->CurrentLevel() <= 15)
    {
        if (type == 1)
        {
            PlayInstCallback();
        }
        RequestInterstitial();
        return;
    }
    const std::int64_t now = Now();
    if (type == 0 && _globalDataController->LastActiveTime() + 30 < now)
    {
        return;
    }
    const bool ready = IsInterstitialReady();
    const bool cooledDown = now >= _globalDataController->NextInstTime();
    if (type == 1)
    {
        std::optional<int> state;
        if (_induceController->InstAD().open == 1 && IsRewardADReady() &&
            _globalDataController->RemoveInstTime() < now && now >= _globalDataController->NextInstTipTime())
        {
            state = 0;
        }
        else if (_globalDataController->TryGoldInstTip())
        {
            state = 1;
        }
        if (state)
        {
            _noticeOpen = true;
            _signalBus->Fire(Signal::UILockSignal(false));
            _signalBus->Fire(Signal::UISignal(InstTipPanel, Framework::UI::EState::EShow,
                                              std::make_shared<UIInstTipData>(*state)));
            RequestInterstitial();
            return;
        }
    }
    if (ready && cooledDown)
    {
        _instType = type;
        if (type == 1)
        {
            ShowInterstitialImmediately();
            PlayInstCallback();
        }
        else
        {
            _signalBus->Fire(Signal::UISignal(InstTip, Framework::UI::EState::EShow));
        }
        RequestInterstitial();
        return;
    }
    if (type == 1)
    {
        PlayInstCallback();
    }
    RequestInterstitial();
}

void ADController::ShowInterstitialImmediately()
{
    _hideInst = true;
    _analysisController->T0S(InterstitialName, 1, 1);
    _infoController->ShowInterstitialEventLog(_instType == 1 ? "level_pass" : "wake_up");
    _sdk->ShowInterstitial(FirstUnit(_interstitialAdUnits));
}

void ADController::PlayInstCallback()
{
    auto action = std::move(_instAction);
    _instAction = nullptr;
    if (action)
    {
        action();
    }
    else
    {
        Engine::Debug::Log("_instAction: NUll");
    }
    auto waiting = std::move(_waitingActions);
    _waitingActions.clear();
    for (auto& kept : waiting)
    {
        kept();
    }
}

void ADController::ShowGameRewardAD()
{
    _noticeOpen = false;
    _hideInst = true;
    _instADStamp = _induceController->InstAD().exchangeSeconds;
    _instADStampRaised = true;
    _rewardADPlace = GAME_INST_REWARD_AD;
    _analysisController->T0O(_rewardADPlace, IsRewardADReady() ? 1 : 0, 1);
    ShowRewardVideoImmediately();
    PlayInstCallback();
}

void ADController::OnGoldBuySuc()
{
    _noticeOpen = false;
    const std::int64_t t = Now() + _induceController->CoinInst().exchangeSeconds;
    _globalDataController->SetInstTime(t);
    _globalDataController->SetInstTipTime(t, false);
    _globalDataController->SetRemoveInstTime(t);
    _signalBus->Fire(Signal::TipSignal{AdFreeTip, Signal::ETipType::EPush});
    PlayInstCallback();
    ShowRemoveInstTimeTip();
}

void ADController::OnPurchaseBuySuc()
{
    _noticeOpen = false;
    _signalBus->Fire(Signal::TipSignal{AdFreeTip, Signal::ETipType::EPush});
    PlayInstCallback();
}

void ADController::CloseTipAndShowInst(bool isRewardAd)
{
    _noticeOpen = false;
    const std::int64_t next = Now() + (isRewardAd ? _induceController->InstAD().cdSeconds
                                                  : _induceController->CoinInst().cdSeconds);
    _globalDataController->SetInstTipTime(next, isRewardAd);
    if (!_globalDataController->CheckIsFristShowRewardInstTip())
    {
        _instType = 1;
        ShowInterstitialImmediately();
    }
    PlayInstCallback();
}

void ADController::ShowRewardedVideo(const std::string& placeID, std::shared_ptr<CloudData> data,
                                     bool showClickTip, bool isShowBox)
{
    const bool ready = IsRewardADReady();
    _analysisController->T0O(placeID, ready ? 1 : 0, 1);
    if (ready)
    {
        _hideInst = true;
        _rewardADPlace = placeID;
        _rewardCloudData = data;
        if (data != nullptr && showClickTip && data->clickReward == 1)
        {
            Signal::UIInduceAdPanelSignal signal(data, placeID);
            signal.IsShowBox = isShowBox;
            _signalBus->Fire(signal);
        }
        else
        {
            ShowRewardVideoImmediately();
        }
    }
    else
    {
        _signalBus->Fire(Signal::TipSignal{"ADs Not Ready", Signal::ETipType::EToast});
    }
    RequestRewardAD();
}

void ADController::ShowRewardVideoImmediately()
{
    _canGivenReward = false;
    _hideInst = true;
    _rewardPlayStartTime = Now();
    _infoController->ShowRewardEventLog(_rewardADPlace);
    _sdk->ShowRewardedVideo(FirstUnit(_rewardedVideoAdUnits));
}

const CloudData* ADController::RewardRecord() const
{
    if (_rewardADPlace == GAME_INST_REWARD_AD)
    {
        return &_induceController->InstAD();
    }
    return _rewardCloudData.get();
}

void ADController::FireRewardSignal(ADStatus status)
{
    _signalBus->Fire(Signal::RewardADSignal{_rewardADPlace, status});
}

void ADController::OnRewardedVideoLoadedEvent(const std::string& unit)
{
    (void)_sdk->AvailableRewards(unit);
    _signalBus->Fire(Signal::RewardLoadSignal{});
}

void ADController::OnInterstitialDismissedEvent(const std::string& /*unit*/)
{
    if (_instType == 1 && _globalDataController->ShowInstTutorial())
    {
        _globalDataController->SetInstTutorial();
        if (_tutorialController != nullptr)
        {
            _tutorialController->ShowInstADTutorial();
        }
    }
}

void ADController::OnPurchaseHandler(const Signal::PurchaseSignal& signal)
{
    if (signal.ShopConfigData != nullptr && signal.ShopConfigData->removeads == 1 && _bannerRequest)
    {
        const std::string unit = FirstUnit(_bannerAdUnits);
        _sdk->ShowBanner(unit, false);
        _sdk->DestroyBanner(unit);
        _bannerRequest = false;
    }
}

void ADController::OnADInstHandler(const Signal::ADInstSignal& signal)
{
    if (signal.Show)
    {
        ShowInterstitialImmediately();
    }
}

void ADController::OnRewardADHandler(const Signal::RewardADSignal& signal)
{
    if (signal.ADStatus != ADStatus::REWARD || signal.PlaceID != GAME_INST_REWARD_AD)
    {
        return;
    }
    _signalBus->Fire(Signal::TipSignal{AdFreeTip, Signal::ETipType::EPush});
    const std::int64_t t = Now() + _induceController->InstAD().exchangeSeconds;
    _globalDataController->SetInstTime(t);
    _globalDataController->SetInstTipTime(t, true);
    _globalDataController->SetRemoveInstTime(t);
    PlayInstCallback();
    ShowRemoveInstTimeTip();
}

void ADController::ShowRemoveInstTimeTip()
{
    _adFreeWaitUntil.reset();
    const std::int64_t r = _globalDataController->RemoveInstTime() - Now();
    if (r > 0)
    {
        _adFreeWaitUntil = Now() + r;
    }
}

} // namespace Game::Controllers
