// What the UI shell asks of the gameplay and the services: small interfaces their owners implement.
// Each is injected optionally; without a binding the shell leaves that step out (no flight, no log).
#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Game
{
struct CloudData;
}

namespace Game::UI
{

// Analytics entries of the top bar's buttons.
class IAnalysisEntries
{
public:
    virtual ~IAnalysisEntries() = default;
    virtual void T0C(const std::string& entry) = 0;
    virtual void T06(const std::string& entry) = 0;
};

// The event log's shop-open entry.
class IShopOpenLog
{
public:
    virtual ~IShopOpenLog() = default;
    virtual void OpenShopEventLog() = 0;
};

// The social sign-in.
class ISocialLogin
{
public:
    virtual ~ISocialLogin() = default;
    virtual void FacebookLogin() = 0;
};

// The newest unbought limited-time offer: its expiry (UTC seconds); none without an offer.
class ILimitGiftState
{
public:
    virtual ~ILimitGiftState() = default;
    virtual std::optional<std::int64_t> LastGiftExpireTime() const = 0;
};

// The board's bottom plates.
class IBottomPlates
{
public:
    virtual ~IBottomPlates() = default;
    virtual void HideBottom(bool force) = 0;
};

// The store page of this app (the rate-us popup's high ratings).
class IStorePage
{
public:
    virtual ~IStorePage() = default;
    virtual void OpenAppStoreForRate() = 0;
};

// Rewarded videos: a video at `placeID` with the remote record that governs its click rule (or none);
// the service reports SHOW, REWARD or CLOSE through RewardADSignal, or shows its own "not ready" tip.
class IRewardVideo
{
public:
    virtual ~IRewardVideo() = default;
    virtual void ShowRewardedVideo(const std::string& placeID, std::shared_ptr<CloudData> data,
                                   bool showClickTip, bool isShowBox) = 0;
};

// The remote records the offer popups read.
class IOfferRecords
{
public:
    virtual ~IOfferRecords() = default;
    // The "shop_close_coin" record as it stands now.
    virtual const CloudData& ShopCloseRecord() const = 0;
    // The amount of a gift-box record: its amount, or when that is 0 the default (25 coins, 1 prop).
    virtual int PopGiftAmount(const CloudData& data) const = 0;
};

// The welcome-back popup over the home screen: shows the coins a returning player was given and
// calls `onClosed` once it has gone.
class IWelcomeBackPopup
{
public:
    virtual ~IWelcomeBackPopup() = default;
    virtual void ShowRegress(int rewardCoins, std::function<void()> onClosed) = 0;
};

} // namespace Game::UI
