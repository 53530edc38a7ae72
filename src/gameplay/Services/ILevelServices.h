// What the level life cycle asks of the outside services: the level records and prop events of
// the event log, the limited-time offer requests, the wake-up interstitial and the daily unlock
// rule. The services implement them; each is optional to the game manager.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Game::Services
{

// The level-content library's level records and prop events (InfoController). Nothing reports back.
class ILevelEventLog
{
public:
    virtual ~ILevelEventLog() = default;
    virtual void GameStartLog() = 0;
    // End type 1 on success, 2 otherwise.
    virtual void GameEndLog(bool success) = 0;
    virtual void GameGetStartEventLog(int coin, const std::string& word) = 0;
    virtual void GameLightningEventLog(int coin, const std::vector<std::string>& words) = 0;
    virtual void GameShuffleEventLog(int coin, const std::string& word) = 0;
    virtual void GameParrotEventLog(int coin, const std::string& word) = 0;
};

// Limited-time offers asked of the level-content library (LimitGiftController). An answer that is
// an offer is applied by the service itself.
class IOfferRequests
{
public:
    virtual ~IOfferRequests() = default;
    // `behavior` "level_pass", "use_prop", "in_game", ...; `propId` empty when no prop is concerned.
    virtual void RequestOffer(const std::string& behavior, int levelId, const std::string& propId) = 0;
    virtual void OnPause() = 0;
    // Asks for an offer with the behaviour "resume".
    virtual void OnFocus() = 0;
};

// The interstitial ads (ADController).
class IInterstitials
{
public:
    virtual ~IInterstitials() = default;
    // Type 0 the wake-up interstitial, 1 a won level; `continuation` may be empty.
    virtual void ShowInterstitial(int type, std::function<void()> continuation) = 0;
};

// The remote rule of when daily challenges unlock (InduceController).
class IDailyUnlockRule
{
public:
    virtual ~IDailyUnlockRule() = default;
    // The remote minimum level is below the highest unlocked level.
    virtual bool IsUnlockDaily() const = 0;
    // The level after which daily challenges unlock.
    virtual int DailyUnlockMinLevel() const = 0;
};

} // namespace Game::Services
