// The remote advertising configuration: request, reply checks and records.
#include "services/Controllers/InduceController.h"

#include "data/Entity/GlobalDataController.h"
#include "data/Helpers/Clock.h"
#include "data/SDK/Word.h"
#include "data/Signal/Signals.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/JsonLimits.h"
#include "engine/Settings.h"
#include "services/Controllers/ToolController.h"
#include "web/HttpClient.h"
#include "web/Url.h"

#include <climits>
#include <cstdint>
#include <fstream>
#include <sstream>

namespace Game::Controllers
{

namespace
{
// Asks a remote service for advertising records and answers the game's questions from the last
// good set. A refresh starts at initialisation and at each GameStartSignal, waits for the
// advertising id, sends a GET and ends in OnReply, which hands the body to ParseInduceReply. That
// function builds a separate InduceData, so a bad reply leaves _data alone; Apply then stores the
// new set together with the pop-gift cool-down. _latestRequest ties the asynchronous steps
// together: a step whose number is no longer the latest stops.
constexpr int Week = 7 * 86400;

// Brings `value` into [low, high], logging the change under `name`.
void Clamp(int& value, int low, int high, const std::string& name)
{
    const int before = value;
    value = value < low ? low : (value > high ? high : value);
    if (value != before)
    {
        Engine::Debug::LogWarning("Induce: " + name + " " + std::to_string(before) + " out of range, using " +
                                  std::to_string(value));
    }
}

// Changes the record in place once the JSON has been read: an amount of 12000 becomes 10000 and a
// cdSeconds of -5 becomes 0, each with a warning. Both time spans are capped at one week, 604800
// seconds.
void ClampRecord(CloudData& data, const std::string& name)
{
    Clamp(data.open, 0, 1, name + ".open");
    Clamp(data.amount, 0, 10000, name + ".amount");
    Clamp(data.coin, 0, 100000, name + ".coin");
    Clamp(data.clickReward, 0, 1, name + ".clickReward");
    Clamp(data.clickRewardCoin, 0, 100000, name + ".clickRewardCoin");
    Clamp(data.cdSeconds, 0, Week, name + ".cdSeconds");
    Clamp(data.exchangeSeconds, 0, Week, name + ".exchangeSeconds");
}

// Takes five ints in a row, so a swapped pair would still compile. Record(1, 0, 30, 120, 0) means
// open, no click reward, amount 30, a 120-second cool-down and no exchange time. Fields not passed
// keep CloudData's own initial values.
CloudData Record(int open, int clickReward, int amount, int cdSeconds, int exchangeSeconds)
{
    CloudData data;
    data.open = open;
    data.clickReward = clickReward;
    data.amount = amount;
    data.cdSeconds = cdSeconds;
    data.exchangeSeconds = exchangeSeconds;
    return data;
}

bool FitsInt32(const nlohmann::json& value)
{
    // Unsigned values are tested first, because one above the signed 64-bit range would turn
    // negative in get<long long>(): 18446744073709551615 would read as -1 and seem to fit.
    if (value.is_number_unsigned())
    {
        return value.get<unsigned long long>() <= INT32_MAX;
    }
    return value.is_number_integer() && value.get<long long>() >= INT32_MIN &&
           value.get<long long>() <= INT32_MAX;
}

// Numbers that do not fit an int (or are not whole) become the nearest int, logged, so that
// reading them can never overflow.
void NormaliseNumbers(nlohmann::json& record, const std::string& name)
{
    if (!record.is_object())
    {
        return;
    }
    // Only the record's direct members are visited. Values are replaced in place and no key is
    // added or removed, so the iteration stays valid.
    for (auto& [key, value] : record.items())
    {
        if (!value.is_number() || FitsInt32(value))
        {
            continue;
        }
        const double number = value.get<double>();
        // The limits are applied before the cast because converting an out-of-range double to int
        // is undefined. NaN is the one value unequal to itself, and it becomes 0.
        const double clamped =
            number != number ? 0.0
                             : (number < INT32_MIN ? INT32_MIN : (number > INT32_MAX ? INT32_MAX : number));
        // The cast drops the fraction: 2.9 becomes 2, with a warning. 3000000000 was already held
        // to 2147483647 and is logged too, while 3.0 becomes 3 silently because its value is
        // unchanged.
        const int whole = static_cast<int>(clamped);
        if (static_cast<double>(whole) != number)
        {
            Engine::Debug::LogWarning("Induce: " + name + "." + key +
                                      " is not a 32-bit whole number, using " + std::to_string(whole));
        }
        value = whole;
    }
}

// A record of the reply, or the default when the reply lacks it. A record of the wrong shape
// makes the whole reply unreadable (the caller catches).
template <class T> void Take(const nlohmann::json& data, const char* key, T& record)
{
    // An explicit null counts as missing. The contains test must come first, since operator[] on a
    // const object requires the key to exist.
    if (data.contains(key) && !data[key].is_null())
    {
        record = data[key].get<T>();
    }
}
} // namespace

InduceData InduceData::Defaults()
{
    // coin_interstitial, daily_unlock and ttl are not assigned below, so they keep the initial
    // values of their types.
    InduceData data;
    data.game_gift_box = Record(0, 0, 0, 180, 0);
    data.game_coin = Record(1, 0, 25, 0, 0);
    data.shop_close_coin = Record(1, 0, 25, 0, 0);
    data.game_levelpass_coin = Record(1, 0, 30, 120, 0);
    data.exchange_interstitial = Record(1, 0, 0, 1800, 480);
    data.home_coin = Record(1, 0, 25, 0, 0);
    data.game_login = Record(1, 0, 0, 0, 0);
    return data;
}

std::optional<InduceData> ParseInduceReply(const std::string& body)
{
    if (body.empty())
    {
        Engine::Debug::LogWarning("Induce: empty reply; the records stay");
        return std::nullopt;
    }
    if (const std::string limits = Engine::CheckJsonLimits(body); !limits.empty())
    {
        Engine::Debug::LogWarning("Induce: the reply is " + limits + "; the records stay");
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error gives a discarded value. The object test is
    // needed as well, because value() below throws on anything but an object.
    const auto json = nlohmann::json::parse(body, nullptr, false);
    if (json.is_discarded() || !json.is_object())
    {
        Engine::Debug::LogWarning("Induce: the reply is not a JSON object; the records stay");
        return std::nullopt;
    }
    const auto status = json.value("status", nlohmann::json());
    // The status must be an integer in the JSON: the text "200" or the number 200.0 is refused.
    if (!status.is_number_integer() || status.get<long long>() != 200)
    {
        Engine::Debug::LogWarning("Induce: the reply's status is not 200; the records stay");
        return std::nullopt;
    }
    const auto data = json.value("data", nlohmann::json());
    if (!data.is_object() || !data.contains("game_gift_box") || !data["game_gift_box"].is_object())
    {
        Engine::Debug::LogWarning("Induce: the reply has no \"game_gift_box\"; the records stay");
        return std::nullopt;
    }
    InduceData parsed = InduceData::Defaults();
    // A mutable copy, so that the numbers can be rewritten before Take converts the records to
    // ints.
    nlohmann::json records = data;
    for (auto& [key, value] : records.items())
    {
        NormaliseNumbers(value, key);
    }
    try
    {
        Take(records, "game_login", parsed.game_login);
        Take(records, "game_gift_box", parsed.game_gift_box);
        Take(records, "game_levelpass_coin", parsed.game_levelpass_coin);
        Take(records, "game_coin", parsed.game_coin);
        Take(records, "shop_close_coin", parsed.shop_close_coin);
        Take(records, "exchange_interstitial", parsed.exchange_interstitial);
        Take(records, "home_coin", parsed.home_coin);
        Take(records, "coin_interstitial", parsed.coin_interstitial);
        Take(records, "daily_unlock", parsed.daily_unlock);
        const auto ttl = records.value("ttl", nlohmann::json());
        // ttl sits beside the records, not inside one, so NormaliseNumbers has not touched it. A
        // missing, fractional or negative ttl is ignored and parsed.ttl stays 0.
        if (FitsInt32(ttl) && ttl.get<long long>() >= 0)
        {
            parsed.ttl = ttl.get<int>();
        }
    }
    catch (const nlohmann::json::exception& error)
    {
        Engine::Debug::LogWarning(std::string("Induce: a record of the reply has the wrong shape (") +
                                  error.what() + "); the records stay");
        // Some records may already have been filled in; returning nothing discards them all, so a
        // reply is never applied in part.
        return std::nullopt;
    }
    ClampRecord(parsed.game_login, "game_login");
    ClampRecord(parsed.game_gift_box, "game_gift_box");
    ClampRecord(parsed.game_levelpass_coin, "game_levelpass_coin");
    ClampRecord(parsed.game_coin, "game_coin");
    ClampRecord(parsed.shop_close_coin, "shop_close_coin");
    ClampRecord(parsed.exchange_interstitial, "exchange_interstitial");
    ClampRecord(parsed.home_coin, "home_coin");
    CloudData_CoinInst& coin = parsed.coin_interstitial;
    Clamp(coin.open, 0, 1, "coin_interstitial.open");
    Clamp(coin.maxTimes, 0, 100, "coin_interstitial.maxTimes");
    // The lower bound is 1 here, so a price of 0 coins is raised to 1.
    Clamp(coin.spendCoins, 1, 100000, "coin_interstitial.spendCoins");
    Clamp(coin.exchangeSeconds, 0, Week, "coin_interstitial.exchangeSeconds");
    Clamp(coin.cdSeconds, 0, Week, "coin_interstitial.cdSeconds");
    Clamp(parsed.daily_unlock.minLevel, 0, 100000, "daily_unlock.minLevel");
    Clamp(parsed.daily_unlock.showGuide, 0, 1, "daily_unlock.showGuide");
    return parsed;
}

InduceController::InduceController()
{
    // Gives the getters usable records before Initialize has run or a reply has come.
    Apply(InduceData::Defaults());
}

void InduceController::Inject(Di::Injector& in)
{
    in(_globalDataController);
    in(_toolController);
    in(_signalBus);
    in(_http);
    in(_settings);
    in(_clock);
    in(_word);
    in(_application, Di::Optional);
}

// Replaces the version code with the first line of version.txt. Without an application, a readable
// file or a non-empty line, the value set by Initialize stays.
void InduceController::LoadVersionCode()
{
    if (_application == nullptr)
    {
        return;
    }
    std::ifstream in(_application->DataPath() + "/Resources/version.txt", std::ios::binary);
    std::string text;
    if (in && std::getline(in, text) && !text.empty())
    {
        _versionCode = text;
    }
}

void InduceController::Initialize()
{
    _versionCode = "109";
    // Must come before the first request, because RequestUrl puts the version code in the query.
    LoadVersionCode();
    _signalBus->Subscribe<Signal::GameStartSignal>(this, &InduceController::OnGameStartHandler);
    RequestPopCoinCloudData();
}

void InduceController::Dispose()
{
    // The callbacks for the advertising id and the HTTP reply capture this object and test the
    // flag first, so one that arrives after disposal does nothing.
    _disposed = true;
    _signalBus->TryUnsubscribe<Signal::GameStartSignal>(this, &InduceController::OnGameStartHandler);
}

void InduceController::Apply(const InduceData& data)
{
    _data = data;
    // IsCanShowPopGift reads this copy, so it has to change together with the records.
    _cdPopGift = _data.game_gift_box.cdSeconds;
}

void InduceController::OnGameStartHandler(const Signal::GameStartSignal& /*signal*/)
{
    RequestPopCoinCloudData();
}

std::string InduceController::RequestUrl() const
{
    const std::string base =
        Web::ServiceBase(_settings->GetString(UrlKey, "https://adconfig.plindor.invalid"));
    return base + "/api/adconfig?" +
           Web::BuildQuery({{"packageName", _settings->GetString(ToolController::PackageNameKey,
                                                                 ToolController::DefaultPackageName)},
                            {"platform", "android"},
                            {"deviceNumber", _toolController->ADID()},
                            {"gameVersion", _versionCode},
                            {"gameVersionName", _settings->GetString(VersionNameKey, "1.0.9")},
                            {"level", std::to_string(_globalDataController->CurrentLevel())},
                            {"uniq_id", _word->GetUniqInfo()}});
}

void InduceController::RequestPopCoinCloudData()
{
    // The number is taken before the wait for the id. If two game starts come before the id is
    // known, request 1 finds that the latest is 2 and stops, so only request 2 is sent.
    const std::uint64_t request = ++_latestRequest;
    _toolController->WhenADIDKnown(
        [this, request]
        {
            if (_disposed || request != _latestRequest)
            {
                return;
            }
            if (_toolController->ADID().empty())
            {
                Engine::Debug::Log("Induce: no advertising id; no request");
                return;
            }
            Web::GetOptions options;
            options.timeoutSeconds = _settings->GetDouble(TimeoutKey, 10.0);
            options.maxBodyBytes = MaxReplyBytes;
            // The address is built here, after the wait, so it carries the id and the player's
            // level as they are now.
            _http->Get(RequestUrl(), options,
                       [this, request](const Web::Response& response) { OnReply(request, response); });
        });
}

void InduceController::OnReply(std::uint64_t request, const Web::Response& response)
{
    if (_disposed)
    {
        return;
    }
    // Starting a newer request is enough to drop this reply, even if the newer one later fails.
    if (request != _latestRequest)
    {
        Engine::Debug::Log("Induce: a reply to an older request is dropped");
        return;
    }
    if (response.error != Web::ErrorKind::None)
    {
        Engine::Debug::LogWarning(std::string("Induce: request failed (") +
                                  Web::ErrorKindName(response.error) + "); the records stay");
        return;
    }
    if (response.status != 200)
    {
        Engine::Debug::LogWarning("Induce: HTTP status " + std::to_string(response.status) +
                                  "; the records stay");
        return;
    }
    if (auto parsed = ParseInduceReply(response.body))
    {
        Apply(*parsed);
        // Never reset, so a later failed refresh does not make HasRemoteData false again.
        _hasGoodReply = true;
    }
    // Read after Apply, so the log shows the records now in force: the new ones, or the old ones
    // if parsing failed.
    const CloudData& pop = _data.game_gift_box;
    Engine::Debug::Log("popData:   popData.open:" + std::to_string(pop.open) +
                       "  popData.current:" + pop.current + "  popData.amount:" + std::to_string(pop.amount) +
                       " popData.clickReward:" + std::to_string(pop.clickReward) +
                       " popData.cdSeconds:" + std::to_string(pop.cdSeconds));
}

bool InduceController::IsUnlockDaily() const
{
    // Strict comparison: with minLevel 10, the player's highest unlocked level must be at least
    // 11.
    return _data.daily_unlock.minLevel < _globalDataController->UnlockMaxLevel();
}

bool InduceController::IsCanShowPopGift() const
{
    const std::int64_t now = _clock->UtcNowMilliseconds() / 1000;
    // All four conditions must hold. The level test blocks a second gift at the same highest
    // level, and the time test is strict: with a cool-down of 180, exactly 180 seconds is still
    // too early.
    return _data.game_gift_box.open == 1 && _globalDataController->RunningMaxLevel() &&
           _globalDataController->LastPopLevel() != _globalDataController->UnlockMaxLevel() &&
           now - _globalDataController->LastGamePopGiftTime() > _cdPopGift;
}

// An amount of 0 means "not given" for the known rewards and becomes 25 coins or 1 prop; a set
// amount such as 40 is returned unchanged. For any other reward name even 0 is returned as it is.
int InduceController::GetPopGiftAmount(const CloudData& data)
{
    if (data.current == "coinsReward")
    {
        return data.amount == 0 ? 25 : data.amount;
    }
    if (data.current == "shuffle" || data.current == "get_start" || data.current == "lightning")
    {
        return data.amount == 0 ? 1 : data.amount;
    }
    return data.amount;
}

} // namespace Game::Controllers
