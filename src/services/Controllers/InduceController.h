// The remote advertising configuration: nine offer records, built-in defaults until a good reply.
#pragma once

#include "data/Controllers/IInduceRecords.h"
#include "data/Net/ServiceRecords.h"
#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "di/SignalBus.h"
#include "gameplay/Services/ILevelServices.h"
#include "ui_shell/ShellServices.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Application;
class Settings;
} // namespace Engine

namespace Web
{
class HttpClient;
struct Response;
} // namespace Web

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
struct GameStartSignal;
}

namespace TarnelSDK
{
class Word;
}

namespace Game::Controllers
{

class ToolController;

// The records of one reply (or of the built-in defaults).
struct InduceData
{
    CloudData game_login;
    CloudData game_gift_box;
    CloudData game_levelpass_coin;
    CloudData game_coin;
    CloudData shop_close_coin;
    CloudData exchange_interstitial;
    CloudData home_coin;
    CloudData_CoinInst coin_interstitial;
    CloudData_DailyUnlock daily_unlock;
    int ttl = 0;

    // The built-in defaults.
    static InduceData Defaults();
};

// Reads a reply body {"status":200,"message":..,"data":{..}}: the records of a good reply with
// every number brought into its range (each change logged), or none (logged) for an empty body,
// text that is not JSON, another shape, another status or a reply without "game_gift_box". A
// record missing from a good reply keeps its built-in default. Never throws.
std::optional<InduceData> ParseInduceReply(const std::string& body);

// Holds the records and refreshes them at start (once the advertising id is known) and at every
// level or daily-challenge start with a GET to the configured endpoint ("Induce.Url", the scheme
// and host of the service; path "/api/adconfig"; every query value percent-encoded; time-out
// "Induce.TimeoutSeconds"). A good reply replaces the records until the next good reply; a
// failed, bad or late one changes nothing (a reply to an older request than the latest is
// dropped). No advertising id: no request, the records stay. Main thread only.
class InduceController : public Di::IInitializable,
                         public Di::IDisposable,
                         public IInduceRecords,
                         public UI::IOfferRecords,
                         public Services::IDailyUnlockRule
{
public:
    static constexpr const char* UrlKey = "Induce.Url";
    static constexpr const char* TimeoutKey = "Induce.TimeoutSeconds";
    static constexpr const char* VersionNameKey = "App.VersionName";
    static constexpr std::size_t MaxReplyBytes = 256 * 1024;

    InduceController();
    void Inject(Di::Injector& in);
    void Initialize() override;
    void Dispose() override;

    const CloudData& PopGiftData() const { return _data.game_gift_box; }
    const CloudData& GameCoin() const { return _data.game_coin; }
    const CloudData& ShopClose() const { return _data.shop_close_coin; }
    const CloudData& LevelPass() const { return _data.game_levelpass_coin; }
    const CloudData& InstAD() const { return _data.exchange_interstitial; }
    const CloudData& HomeCoin() const { return _data.home_coin; }
    const CloudData& GameLogin() const { return _data.game_login; }
    const CloudData_CoinInst& CoinInst() const override { return _data.coin_interstitial; }
    const CloudData_DailyUnlock& DailyUnlock() const override { return _data.daily_unlock; }
    int CD_PopGift() const { return _cdPopGift; }
    bool HasRemoteData() const { return _hasGoodReply; }
    const std::string& VersionCode() const { return _versionCode; }

    bool IsUnlockDaily() const override;
    int DailyUnlockMinLevel() const override { return _data.daily_unlock.minLevel; }
    bool IsCanShowPopGift() const;
    static int GetPopGiftAmount(const CloudData& data);
    const CloudData& ShopCloseRecord() const override { return ShopClose(); }
    int PopGiftAmount(const CloudData& data) const override { return GetPopGiftAmount(data); }

    // Starts a refresh (no caller in the game).
    void RequestPopCoinCloudData();
    void OnGameStartHandler(const Signal::GameStartSignal& signal);
    // The address a refresh asks now (for tests and the log: never logged with its query).
    std::string RequestUrl() const;

private:
    void LoadVersionCode();
    void Apply(const InduceData& data);
    void OnReply(std::uint64_t request, const Web::Response& response);

    Entity::GlobalDataController* _globalDataController = nullptr;
    ToolController* _toolController = nullptr;
    Di::SignalBus* _signalBus = nullptr;
    Web::HttpClient* _http = nullptr;
    Engine::Settings* _settings = nullptr;
    Engine::Application* _application = nullptr;
    Helpers::IClock* _clock = nullptr;
    TarnelSDK::Word* _word = nullptr;

    InduceData _data;
    int _cdPopGift = 180;
    std::string _versionCode = "109";
    std::uint64_t _latestRequest = 0;
    bool _hasGoodReply = false;
    bool _disposed = false;
};

} // namespace Game::Controllers
