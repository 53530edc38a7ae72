// The event log to the level-content library and the statistics of the level in play.
#pragma once

#include "data/Controllers/IInfoCoinLog.h"
#include "data/SDK/IWordSDK.h"
#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "di/SignalBus.h"
#include "engine/Math.h"
#include "gameplay/Services/IInfoMatchLog.h"
#include "gameplay/Services/ILevelServices.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Engine
{
class Application;
}

namespace Game::Entity
{
class GlobalDataController;
}

namespace TarnelSDK
{
class Word;
}

namespace Game::Helpers
{
class IClock;
}

namespace Game::Signal
{
struct GameStartSignal;
struct GameEndSignal;
struct GamePropSignal;
} // namespace Game::Signal

namespace Game::SDK
{
class AnalysisController;
}

namespace Game::Controllers
{

class ILevelLogFields;

// Builds every message the game sends to the level-content library (Event, Log, LogGameStart,
// LogGameEnd: one JSON object each, keys in a fixed order) and keeps the statistics of the level
// in play: active time, coins earned and spent (64-bit), whether a prop was used, and the
// selection time of each board cell. Every level start resets them; the level end reports them
// as "T09" and resets them again. Messages are sent at once, whatever the state; nothing fails.
// Main thread only.
class InfoController : public Di::IInitializable,
                       public Di::ITickable,
                       public Di::IDisposable,
                       public IInfoCoinLog,
                       public IInfoMatchLog,
                       public Services::ILevelEventLog
{
public:
    static constexpr const char* eventlog_clicklimitgift = "click_game_feature_btn";

    void Inject(Di::Injector& in);
    void Initialize() override;
    // Adds the frame time to the active time while a level is in play.
    void Tick() override;
    void Dispose() override;

    bool InGame() const { return _inGame; }
    // Adds `seconds` of play to the active time while a level is in play.
    void AddActiveTime(double seconds);
    void AddCoin(std::int64_t num) override;
    void UseCoin(std::int64_t num) override;
    void AddTick(std::int32_t id) override;
    void RemoveTick(std::int32_t id) override;
    // For each neighbouring pair of ids whose times are both known, their difference in 0.1 ms.
    std::vector<std::int64_t> GetIntervals(const std::vector<int>& ids) const;

    void GameStartLog() override;
    void GameEndLog(bool success) override;
    void GameLightningEventLog(int coin, const std::vector<std::string>& words) override;
    void GameShuffleEventLog(int coin, const std::string& word) override;
    void GameGetStartEventLog(int coin, const std::string& word) override;
    void GameParrotEventLog(int coin, const std::string& word) override;
    void GameCoinEventLog(std::int32_t coin, const std::string& place) override;
    void GamePropEventLog(const std::string& propName, const std::string& place, int num);
    void GameCoinCostEventLog(const std::string& costPlace, int costCoinNum);
    void IAPEventLog(const std::string& iapID, const std::string& badge);
    void GameBtnLimitGiftEventLog(const std::string& propName, const std::string& purchaseKey);
    void ShowInterstitialEventLog(const std::string& value);
    void ShowRewardEventLog(const std::string& place);
    void OpenShopEventLog();
    void PopShopEventLog();
    void CloseShopEventLog(int staySeconds, bool isPaid);
    // Cells are (column from the left, row from the bottom) of the board.
    void MatchWordLog(const std::vector<std::int32_t>& ids, const std::vector<Engine::Vector2Int>& poss,
                      int dir, bool gain, const std::string& selectWord) override;
    void MatchBonusWordLog(const std::vector<std::int32_t>& ids, const std::vector<Engine::Vector2Int>& poss,
                           int dir, const std::string& selectWord) override;

    // The props text {"parrot":P,"get_start":S,"shuffle":H,"lightning":L}.
    std::string PropsText() const;

    void OnGameStartHandler(const Signal::GameStartSignal& signal);
    void OnGameEndHandler(const Signal::GameEndSignal& signal);
    void OnGamePropHandler(const Signal::GamePropSignal& signal);

private:
    TarnelSDK::MessageMap LevelFields() const;
    void KeyEvent(const std::string& key, const std::string& value);
    TarnelSDK::MessageMap ShopFields() const;
    void SendMatch(const std::vector<int>& ids, const std::vector<Engine::Vector2Int>& poss, int dir,
                   bool gain, const std::string& selectWord, bool bonus);
    void ResetStatistics();

    Di::SignalBus* _signalBus = nullptr;
    ILevelLogFields* _levelDataController = nullptr;
    SDK::AnalysisController* _analysisController = nullptr;
    Entity::GlobalDataController* _globalDataController = nullptr;
    Helpers::IClock* _clock = nullptr;
    TarnelSDK::Word* _word = nullptr;
    Engine::Application* _application = nullptr;

    bool _inGame = false;
    double _activeDuration = 0;
    bool _useProp = false;
    std::int64_t _coinConsume = 0;
    std::int64_t _coinReward = 0;
    std::map<int, std::int64_t> _intervals;
};

} // namespace Game::Controllers
