// Messages to the level-content library and the level statistics.
#include "services/Controllers/InfoController.h"

#include "data/Entity/GlobalDataController.h"
#include "data/Helpers/Clock.h"
#include "data/SDK/Word.h"
#include "data/Signal/Signals.h"
#include "engine/Application.h"
#include "services/Controllers/LevelLogFields.h"
#include "services/SDK/AnalysisController.h"

#include <cmath>

namespace Game::Controllers
{

// Two paths run through this code. Signals from the bus open and close a level: the start handler
// sets _inGame, then frame time, coin calls and the prop signal add to the counters, and the end
// handler hands the totals to the analysis controller. The log methods instead build a message on
// the spot from level fields or shop balances, add their own keys and pass it to _word without
// looking at _inGame. The paths meet in _intervals, which AddTick fills, a reset clears and
// SendMatch reads through GetIntervals. Inject has to run before Initialize, which subscribes on
// the injected bus.
void InfoController::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_levelDataController);
    in(_analysisController);
    in(_globalDataController);
    in(_clock);
    in(_word);
    // May be missing, which is why Tick tests the pointer; play time can then still come in
    // through AddActiveTime.
    in(_application, Di::Optional);
}

void InfoController::Initialize()
{
    _signalBus->Subscribe<Signal::GameStartSignal>(this, &InfoController::OnGameStartHandler);
    _signalBus->Subscribe<Signal::GameEndSignal>(this, &InfoController::OnGameEndHandler);
    _signalBus->Subscribe<Signal::GamePropSignal>(this, &InfoController::OnGamePropHandler);
}

void InfoController::Dispose()
{
    // Each subscription made in Initialize needs its counterpart here, or the bus would keep a
    // handler bound to this object after Dispose.
    _signalBus->TryUnsubscribe<Signal::GameStartSignal>(this, &InfoController::OnGameStartHandler);
    _signalBus->TryUnsubscribe<Signal::GameEndSignal>(this, &InfoController::OnGameEndHandler);
    _signalBus->TryUnsubscribe<Signal::GamePropSignal>(this, &InfoController::OnGamePropHandler);
}

void InfoController::Tick()
{
    if (_application != nullptr)
    {
        AddActiveTime(static_cast<double>(_application->GetTime().DeltaTime()));
    }
}

void InfoController::AddActiveTime(double seconds)
{
    // Zero, negative and NaN durations all fail the second test, so the total can't shrink or be
    // spoiled by one bad frame.
    if (_inGame && seconds > 0)
    {
        _activeDuration += seconds;
    }
}

void InfoController::ResetStatistics()
{
    // Leaves _inGame alone; both callers set it themselves. Clearing the cell times too keeps ids
    // of one level from pairing with times of another.
    _activeDuration = 0;
    _useProp = false;
    _coinConsume = 0;
    _coinReward = 0;
    _intervals.clear();
}

void InfoController::OnGameStartHandler(const Signal::GameStartSignal& /*signal*/)
{
    // A level left without winning ends no statistics; the next start begins afresh.
    ResetStatistics();
    _inGame = true;
}

void InfoController::OnGameEndHandler(const Signal::GameEndSignal& signal)
{
    // Must come before the reset, which wipes these totals. Fractions of a second are dropped, so
    // 59.9 seconds of play is reported as 59. With no start signal beforehand the totals are
    // simply zero, since nothing accumulates outside a level.
    _analysisController->T09(static_cast<std::int64_t>(std::trunc(_activeDuration)), _coinReward,
                             _coinConsume, signal.Success ? 1 : 0, 0, _levelDataController->IsFirstEntry(),
                             _useProp);
    _inGame = false;
    ResetStatistics();
}

void InfoController::OnGamePropHandler(const Signal::GamePropSignal& /*signal*/)
{
    if (_inGame)
    {
        _useProp = true;
    }
}

void InfoController::AddCoin(std::int64_t num)
{
    if (_inGame)
    {
        _coinReward += num;
    }
}

void InfoController::UseCoin(std::int64_t num)
{
    if (_inGame)
    {
        _coinConsume += num;
    }
}

void InfoController::AddTick(std::int32_t id)
{
    // Milliseconds are scaled to units of 100 ns. A second call for the same id overwrites the
    // earlier time.
    _intervals[id] = _clock->UtcNowMilliseconds() * 10000;
}

void InfoController::RemoveTick(std::int32_t id)
{
    // Erasing an id that has no time does nothing.
    _intervals.erase(id);
}

std::vector<std::int64_t> InfoController::GetIntervals(const std::vector<int>& ids) const
{
    std::vector<std::int64_t> intervals;
    // Written as i + 1 < size because size() - 1 would wrap around to a huge number for an empty
    // list.
    for (std::size_t i = 0; i + 1 < ids.size(); ++i)
    {
        const auto first = _intervals.find(ids[i]);
        const auto second = _intervals.find(ids[i + 1]);
        // A pair with an unknown time is skipped, not filled in, so the result may be shorter than
        // the number of pairs: ids 4, 7, 9 with no time for 7 give an empty list.
        if (first != _intervals.end() && second != _intervals.end())
        {
            // Cells selected 250 ms apart differ by 2,500,000 units, which gives 2500. The value
            // is negative if the second cell was selected first.
            intervals.push_back((second->second - first->second) / 1000);
        }
    }
    return intervals;
}

std::string InfoController::PropsText() const
{
    // The keys don't follow the prop numbers. ShopFields pairs the same props with its keys, but
    // there Prop3 goes out as "game_start".
    return "{\"parrot\":" + std::to_string(_globalDataController->Prop4()) +
           ",\"get_start\":" + std::to_string(_globalDataController->Prop3()) +
           ",\"shuffle\":" + std::to_string(_globalDataController->Prop1()) +
           ",\"lightning\":" + std::to_string(_globalDataController->Prop2()) + "}";
}

TarnelSDK::MessageMap InfoController::LevelFields() const
{
    TarnelSDK::MessageMap message = TarnelSDK::MessageMap::object();
    message["content_id"] = _levelDataController->ContentId();
    message["game_type"] = _levelDataController->GetGameType();
    message["level_id"] = _levelDataController->GetId();
    return message;
}

void InfoController::KeyEvent(const std::string& key, const std::string& value)
{
    // The value is a single string, so callers with several parts join them first, mostly as
    // text|number.
    TarnelSDK::MessageMap message = LevelFields();
    message["key"] = key;
    message["value"] = value;
    _word->Event(message);
}

void InfoController::GameStartLog()
{
    TarnelSDK::MessageMap message = LevelFields();
    message["current_coins"] = _globalDataController->Coin();
    // The props travel as a string holding JSON text, not as a nested object.
    message["current_props"] = PropsText();
    _word->LogGameStart(message);
}

void InfoController::GameEndLog(bool success)
{
    TarnelSDK::MessageMap message = LevelFields();
    // A level not won is 2 here, while the statistics in OnGameEndHandler send 0 for it.
    message["end_type"] = success ? 1 : 2;
    message["current_coins"] = _globalDataController->Coin();
    message["current_props"] = PropsText();
    _word->LogGameEnd(message);
}

void InfoController::GameLightningEventLog(int coin, const std::vector<std::string>& words)
{
    std::string joined;
    for (const auto& word : words)
    {
        joined += word + ",";
    }
    // The loop leaves a comma after the last word, and pop_back on an empty string is undefined.
    // Words CAT and DOG with coin 20 send "CAT,DOG|20"; no words send "|20".
    if (!joined.empty())
    {
        joined.pop_back();
    }
    KeyEvent("lightning", joined + "|" + std::to_string(coin));
}

void InfoController::GameShuffleEventLog(int coin, const std::string& word)
{
    KeyEvent("shuffle", word + "|" + std::to_string(coin));
}

void InfoController::GameGetStartEventLog(int coin, const std::string& word)
{
    KeyEvent("get_start", word + "|" + std::to_string(coin));
}

void InfoController::GameParrotEventLog(int coin, const std::string& word)
{
    KeyEvent("parrot", word + "|" + std::to_string(coin));
}

void InfoController::GameCoinEventLog(std::int32_t coin, const std::string& place)
{
    KeyEvent("got_coin", place + "|" + std::to_string(coin));
}

void InfoController::GamePropEventLog(const std::string& propName, const std::string& place, int num)
{
    KeyEvent(propName, place + "|" + std::to_string(num));
}

void InfoController::GameCoinCostEventLog(const std::string& costPlace, int costCoinNum)
{
    KeyEvent("spend_coin", costPlace + "|" + std::to_string(costCoinNum));
}

void InfoController::IAPEventLog(const std::string& iapID, const std::string& badge)
{
    KeyEvent("iap", iapID + "," + badge);
}

void InfoController::GameBtnLimitGiftEventLog(const std::string& propName, const std::string& purchaseKey)
{
    KeyEvent(propName, purchaseKey);
}

void InfoController::ShowInterstitialEventLog(const std::string& value)
{
    KeyEvent("show_interstitial", value);
}

void InfoController::ShowRewardEventLog(const std::string& place)
{
    KeyEvent("show_rewardedVideo", place);
}

TarnelSDK::MessageMap InfoController::ShopFields() const
{
    // Shop messages carry the current balances in place of the level fields.
    TarnelSDK::MessageMap message = TarnelSDK::MessageMap::object();
    message["coins"] = _globalDataController->Coin();
    message["parrot"] = _globalDataController->Prop4();
    message["game_start"] = _globalDataController->Prop3();
    message["shuffle"] = _globalDataController->Prop1();
    message["lightning"] = _globalDataController->Prop2();
    return message;
}

void InfoController::OpenShopEventLog()
{
    TarnelSDK::MessageMap message = ShopFields();
    message["key"] = "open_shop";
    _word->Event(message);
}

void InfoController::PopShopEventLog()
{
    TarnelSDK::MessageMap message = ShopFields();
    message["key"] = "pop_shop";
    _word->Event(message);
}

void InfoController::CloseShopEventLog(int staySeconds, bool isPaid)
{
    TarnelSDK::MessageMap message = ShopFields();
    message["stay_seconds"] = staySeconds;
    message["is_paid"] = isPaid ? 1 : 0;
    message["key"] = "close_shop";
    _word->Event(message);
}

void InfoController::SendMatch(const std::vector<int>& ids, const std::vector<Engine::Vector2Int>& poss,
                               int dir, bool gain, const std::string& selectWord, bool bonus)
{
    // poss.front() below needs at least one cell; without cells or ids no message is sent.
    if (ids.empty() || poss.empty())
    {
        return;
    }
    const Engine::Vector2Int raw = _levelDataController->ConvertRawCrood(poss.front());
    TarnelSDK::MessageMap message = LevelFields();
    message["word"] = selectWord;
    if (!bonus)
    {
        message["rc"] = _levelDataController->ContentRc();
    }
    // Only the first cell is sent, with y ahead of x: a converted cell of x 2, y 5 and dir 1 gives
    // [5,2,1].
    message["axis"] = TarnelSDK::MessageMap::array({raw.y, raw.x, dir});
    message["match_word"] = bonus ? false : gain;
    message["match_bonus_word"] = bonus;
    message["t"] = GetIntervals(ids);
    // This field and "mtx" switch on the same flag, so both come from the current state for a
    // bonus word and both from the Last state otherwise.
    message["r_w"] =
        bonus ? _levelDataController->RawReminderWords() : _levelDataController->LastRawReminderWords();
    message["mtx"] = bonus ? _levelDataController->RawMtx() : _levelDataController->LastRawMtx();
    _word->Log(message);
}

void InfoController::MatchWordLog(const std::vector<int>& ids, const std::vector<Engine::Vector2Int>& poss,
                                  int dir, bool gain, const std::string& selectWord)
{
    SendMatch(ids, poss, dir, gain, selectWord, false);
}

void InfoController::MatchBonusWordLog(const std::vector<int>& ids,
                                       const std::vector<Engine::Vector2Int>& poss, int dir,
                                       const std::string& selectWord)
{
    SendMatch(ids, poss, dir, false, selectWord, true);
}

} // namespace Game::Controllers
