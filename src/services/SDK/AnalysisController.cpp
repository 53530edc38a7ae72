// Analytics and attribution events.
#include "services/SDK/AnalysisController.h"

#include "data/Entity/GlobalDataController.h"
#include "data/SDK/SDKConst.h"
#include "engine/Settings.h"
#include "sdk/Device.h"
#include "services/Controllers/InfoController.h"

namespace Game::SDK
{

namespace
{
// Event parameters are text, so yes and no values are sent as "1" and "0".
std::string Flag(bool value)
{
    return value ? "1" : "0";
}
} // namespace

void AnalysisController::Inject(Di::Injector& in)
{
    in(_globalDataController);
    // Optional: T0C treats a missing controller as not being in a game.
    in(_infoController, Di::Optional);
    in(_analytics);
    in(_attribution);
    in(_device);
    in(_settings);
}

// Has to run before the other events: it starts both services and sets the player ID that most of
// them send as "U". An event sent earlier would carry an empty ID.
void AnalysisController::Initialize()
{
    const std::string devKey = _settings->GetString(AnalysisKeys::AttributionDevKey);
    // The key is set before Start, which is also given the same value.
    _attribution->SetDeveloperKey(devKey);
    _attribution->Start(devKey, AnalysisKeys::AttributionCallbackObject);
    // Stored before GuestLogin, which needs it, and kept for the later events.
    _playerID = _device->DeviceUniqueIdentifier();
    _analytics->Start(SDKConst::pid(*_settings), SDKConst::channel_id(*_settings), AnalysisKeys::ForeignZone);
    // Sent once both services have been started, since Trace reports to both. The "Login" event
    // below goes to attribution alone.
    Trace("T01");
    _analytics->GuestLogin(_playerID);
    _attribution->Event("Login", {});
}

// Read anew for each event, so "G" is the current level at the time of sending. T04 and T0B take
// the level from the caller instead.
std::string AnalysisController::Level() const
{
    return std::to_string(_globalDataController->CurrentLevel());
}

void AnalysisController::Trace(const std::string& key)
{
    _analytics->Event(key);
    _attribution->Event(key, {});
}

void AnalysisController::TraceDic(const std::string& key, const Sdk::EventParameters& dic)
{
    _analytics->EventMap(key, dic);
    _attribution->Event(key, dic);
}

// Attribution receives a map, so the content is wrapped under the event's own name: T03 with item
// 7 sends analytics the string "7" and attribution the pair "T03" and "7".
void AnalysisController::TraceString(const std::string& key, const std::string& content)
{
    _analytics->EventString(key, content);
    _attribution->Event(key, {{key, content}});
}

void AnalysisController::T02(std::int64_t duration)
{
    TraceDic("T02", {{"U", _playerID}, {"T", std::to_string(duration)}});
}

void AnalysisController::T03(int itemid)
{
    TraceString("T03", std::to_string(itemid));
}

void AnalysisController::T06(const std::string& itemid)
{
    TraceDic("T06", {{"U", _playerID}, {"I", itemid}});
}

// "S" repeats the value of the last T0C call, while the level and the coin balance are read at
// this moment.
void AnalysisController::T08()
{
    TraceDic("T08", {{"U", _playerID},
                     {"G", Level()},
                     {"S", T0C_S},
                     {"I", "1"},
                     {"A", std::to_string(_globalDataController->Coin())}});
}

// The numbers are passed on as given, with no range check; "M" and "L" are fixed at "0". "I" is
// "1" when usedProp is true.
void AnalysisController::T09(std::int64_t d, std::int64_t r, std::int64_t c, int p, int s, bool firstEntry,
                             bool usedProp)
{
    // "F" reports a retry: "0" for the level's first try.
    TraceDic("T09", {{"U", _playerID},
                     {"M", "0"},
                     {"G", Level()},
                     {"D", std::to_string(d)},
                     {"L", "0"},
                     {"R", std::to_string(r)},
                     {"C", std::to_string(c)},
                     {"P", std::to_string(p)},
                     {"S", std::to_string(s)},
                     {"F", Flag(!firstEntry)},
                     {"I", Flag(usedProp)}});
}

void AnalysisController::T0A_F()
{
    // The player ID is the content itself here, not a "U" entry in a map.
    TraceString("T0A_F", _playerID);
}

// Besides sending its event, this stores s for T08, T0C1, T0D, T0E and T0F, which send it as their
// "S". It therefore has to be called before them, or they report the previous value.
void AnalysisController::T0C(const std::string& s)
{
    const bool inGame = _infoController != nullptr && _infoController->InGame();
    T0C_S = s;
    TraceDic("T0C", {{"U", _playerID}, {"M", "0"}, {"F", Flag(inGame)}, {"G", Level()}, {"S", s}});
}

void AnalysisController::T0C1(int t)
{
    // Values above 3 are dropped: 3 is still sent and 4 is not. There is no lower limit.
    if (t > 3)
    {
        return;
    }
    TraceDic(
        "T0C1",
        {{"U", _playerID}, {"M", "0"}, {"F", "0"}, {"G", Level()}, {"S", T0C_S}, {"T", std::to_string(t)}});
}

void AnalysisController::T0D(const std::string& i)
{
    TraceDic("T0D", {{"U", _playerID}, {"M", "0"}, {"F", "0"}, {"G", Level()}, {"S", T0C_S}, {"I", i}});
}

// The caller supplies "I", "T", "A" and "B"; the level and the last T0C value are filled in here,
// and the remaining entries are constant.
void AnalysisController::T0E(const std::string& i, const std::string& t, std::int64_t a, std::int64_t b)
{
    TraceDic("T0E", {{"U", _playerID},
                     {"M", "0"},
                     {"F", "0"},
                     {"G", Level()},
                     {"S", T0C_S},
                     {"I", i},
                     {"T", t},
                     {"L", "0"},
                     {"V", "0"},
                     {"A", std::to_string(a)},
                     {"B", std::to_string(b)},
                     {"C", "0"},
                     {"D", "0"}});
}

// Shared by TraceAddCoin and TraceUseCoin. The amount is not negated for spending; the direction
// is carried by "O" alone. Adding 50 coins for a balance of 150 sends "C" 50, "A" 150 and "O" 0,
// while spending sends "O" 1.
void AnalysisController::T0G(const std::string& e, int i, std::int64_t c, std::int64_t a, int o)
{
    TraceDic("T0G", {{"U", _playerID},
                     {"M", "0"},
                     {"G", Level()},
                     {"E", e},
                     {"I", std::to_string(i)},
                     {"C", std::to_string(c)},
                     {"A", std::to_string(a)},
                     {"O", std::to_string(o)}});
}

void AnalysisController::TraceAddCoin(const std::string& reason, std::int64_t amount, std::int64_t balance)
{
    T0G(reason, 1, amount, balance, 0);
}

void AnalysisController::TraceUseCoin(const std::string& reason, std::int64_t amount, std::int64_t balance)
{
    T0G(reason, 1, amount, balance, 1);
}

void AnalysisController::T0O(const std::string& i, int r, int s)
{
    TraceDic("T0O", {{"U", _playerID}, {"I", i}, {"R", std::to_string(r)}, {"S", std::to_string(s)}});
}

// Takes e before r, whereas T0S takes r before e. Both are plain integers, so the compiler does
// not notice swapped arguments.
void AnalysisController::T0R(const std::string& i, int e, int r, int s)
{
    TraceDic("T0R", {{"U", _playerID},
                     {"I", i},
                     {"R", std::to_string(r)},
                     {"E", std::to_string(e)},
                     {"S", std::to_string(s)}});
}

void AnalysisController::T0S(const std::string& i, int r, int e)
{
    TraceDic("T0S", {{"U", _playerID}, {"I", i}, {"R", std::to_string(r)}, {"E", std::to_string(e)}});
}

// Reports a fixed set of levels, each as an event name of its own without parameters: level 15
// sends "level_15" and level 16 sends nothing. A further level needs its own case.
void AnalysisController::TraceLevel(int levelNo)
{
    switch (levelNo)
    {
    case 1:
    case 15:
    case 20:
    case 25:
    case 28:
    case 50:
    case 75:
    case 100:
        Trace("level_" + std::to_string(levelNo));
        break;
    default:
        break;
    }
}

// The account ID argument is ignored, and the report uses the stored player ID. The two services
// get different data: attribution the price, product and currency, analytics the purchase text
// with its signature.
void AnalysisController::TracePaymentForAndroid(const std::string& /*gameAccountId*/,
                                                const std::string& price, const std::string& productId,
                                                const std::string& currency, const std::string& purchaseJson,
                                                const std::string& signature)
{
    _attribution->Event("af_purchase", {{"af_content_type", "category_a"},
                                        {"af_revenue", price},
                                        {"af_content_id", productId},
                                        {"af_currency", currency}});
    // The purchase text is handed on exactly as received, because a signature matches only the
    // text it was made for.
    _analytics->PaymentReport(_playerID, purchaseJson, signature);
}

// The level is the caller's g, which may differ from the current level that Level() would give.
void AnalysisController::T04(int g, int s)
{
    TraceDic("T04", {{"U", _playerID}, {"G", std::to_string(g)}, {"S", std::to_string(s)}});
}

void AnalysisController::T0A(int i)
{
    TraceDic("T0A", {{"U", _playerID}, {"I", std::to_string(i)}});
}

void AnalysisController::T0B(int g, std::int64_t c)
{
    TraceDic("T0B", {{"U", _playerID}, {"M", "0"}, {"G", std::to_string(g)}, {"C", std::to_string(c)}});
}

// Only "L", "A" and "B" come from the caller. The level and the last T0C value are added here, so
// the order of calls matters as it does for T0E.
void AnalysisController::T0F(int l, std::int64_t a, std::int64_t b)
{
    TraceDic("T0F", {{"U", _playerID},
                     {"G", Level()},
                     {"S", T0C_S},
                     {"L", std::to_string(l)},
                     {"V", "0"},
                     {"A", std::to_string(a)},
                     {"B", std::to_string(b)},
                     {"C", "0"},
                     {"D", "0"},
                     {"E", "0"}});
}

// Sent like T03, but the item ID is already text and needs no conversion.
void AnalysisController::T0T(const std::string& itemid)
{
    TraceString("T0T", itemid);
}

} // namespace Game::SDK
