// Limited-time offers.
#include "services/Controllers/LimitGiftController.h"

#include "data/Entity/GlobalDataController.h"
#include "data/Helpers/Clock.h"
#include "data/SDK/Word.h"
#include "data/Signal/Signals.h"
#include "engine/Debug.h"
#include "engine/JsonLimits.h"
#include "services/Controllers/InfoController.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace Game::Controllers
{

namespace
{
// Turns the library's offer replies into rewritten shop rows, stored records and a panel signal. A
// reply goes from RequestGiftInfo through ParseGiftInfo to ProcessGiftInfo, which checks the sku
// and the numbers before it changes state. The row map and the offer map share the product id as
// key, so Initialize has to fill them before an offer or a purchase can be matched. The open offer
// is held in the list, the map, the collection and _lastGift, and these have to be updated
// together. A purchase closes the offer and picks the newest open one again.
constexpr const char* LimitGiftPanel = "LimitGiftPanel";

bool InRange(long long value, long long low, long long high, const char* name)
{
    if (value < low || value > high)
    {
        Engine::Debug::LogWarning(std::string("LimitGift: offer refused, ") + name + " " +
                                  std::to_string(value) + " is out of range");
        return false;
    }
    return true;
}
} // namespace

std::optional<GiftInfo> ParseGiftInfo(const std::string& text)
{
    if (text.empty())
    {
        return std::nullopt;
    }
    // Runs before the parser, so a text beyond the limits is never parsed. An empty result means
    // the text is within them.
    if (const std::string limits = Engine::CheckJsonLimits(text); !limits.empty())
    {
        Engine::Debug::LogWarning("LimitGift: the offer is " + limits);
        return std::nullopt;
    }
    // The false argument turns parser exceptions off: a syntax error gives a discarded value,
    // which the next test catches.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
    {
        Engine::Debug::LogWarning("LimitGift: the offer is not a JSON object");
        return std::nullopt;
    }
    // Keys are not compared with the offer's fields, so one unfit number under an unrelated key
    // still refuses the whole offer.
    for (const auto& [key, value] : json.items())
    {
        // Numbers beyond 32 bits or with fractions cannot be read safely as the offer's ints.
        const bool fits = value.is_number_unsigned()
                              ? value.get<unsigned long long>() <= INT32_MAX
                              : value.is_number_integer() && value.get<long long>() >= INT32_MIN &&
                                    value.get<long long>() <= INT32_MAX;
        // 3000000000 is unsigned and above 2147483647, so it is refused, and so is 2.5, which is
        // no integer. -5 passes here and is left to IsSaneOffer. Strings also leave `fits` false,
        // hence the is_number test.
        if (value.is_number() && !fits)
        {
            Engine::Debug::LogWarning("LimitGift: the offer's \"" + key + "\" is not a 32-bit whole number");
            return std::nullopt;
        }
    }
    try
    {
        return json.get<GiftInfo>();
    }
    catch (const nlohmann::json::exception& error)
    {
        Engine::Debug::LogWarning(std::string("LimitGift: the offer has the wrong shape: ") + error.what());
        return std::nullopt;
    }
}

bool IsSaneOffer(const GiftInfo& offer)
{
    constexpr long long Goods = 1000000;
    // The chain stops at the first failure. The longest duration is 30 * 86400 = 2,592,000
    // seconds, the unit that ProcessGiftInfo adds to Now().
    return InRange(offer.duration, 1, 30LL * 86400, "duration") && InRange(offer.cost, 1, 100000, "cost") &&
           InRange(offer.coins, 0, Goods, "coins") && InRange(offer.shuffle, 0, Goods, "shuffle") &&
           InRange(offer.get_start, 0, Goods, "get_start") &&
           InRange(offer.lightning, 0, Goods, "lightning") &&
           InRange(offer.cd_seconds, 0, Goods, "cd_seconds") &&
           InRange(offer.min_level, 0, Goods, "min_level");
}

// The order of the tests matters, because whole dollars are divisible by 10 too. 450 leaves 50,
// which is shown as one digit: $4.5. 405 leaves 5, which %02d pads to $4.05.
std::string LimitGiftController::PriceText(int cents)
{
    char text[32];
    if (cents % 100 == 0)
    {
        std::snprintf(text, sizeof text, "$%d", cents / 100);
    }
    else if (cents % 10 == 0)
    {
        std::snprintf(text, sizeof text, "$%d.%d", cents / 100, (cents % 100) / 10);
    }
    else
    {
        std::snprintf(text, sizeof text, "$%d.%02d", cents / 100, cents % 100);
    }
    return text;
}

void LimitGiftController::Inject(Di::Injector& in)
{
    in(_globalDataController);
    in(_shopConfig);
    in(_signalBus);
    in(_infoController);
    in(_giftEntityCollection);
    in(_clock);
    in(_word);
}

// Whole seconds, the unit of ExpireTime and RequestTime; only the tick timer counts in
// milliseconds.
std::int64_t LimitGiftController::Now() const
{
    return _clock->UtcNowMilliseconds() / 1000;
}

void LimitGiftController::Initialize()
{
    _giftEntities = _giftEntityCollection->FindAll();
    _giftDic.clear();
    _signalBus->Subscribe<Signal::PurchaseSignal>(this, &LimitGiftController::OnPurchaseHandler);
    // Has to come before the row loop: it fills _giftDic, where the loop looks for the stored
    // offer of each row.
    SetLastGiftEntity();
    for (const auto& row : _shopConfig->dataArray)
    {
        if (row == nullptr)
        {
            continue;
        }
        const std::string key = ProductId(*row);
        // The map shares the row object with dataArray, so a later offer written through the map
        // shows in the shop's own data. If two rows have the same product id, the later one wins.
        _shopConfigDic[key] = row;
        const auto stored = _giftDic.find(key);
        if (stored != _giftDic.end())
        {
            // Bought offers are in _giftDic too, so a row takes back the contents of its last
            // offer after a restart, whatever the buy status.
            LimitEntityToShopConfig(stored->second, *row);
        }
    }
    _running = true;
    // Making the first tick due now lets the Tick call below fire at once instead of a second
    // later.
    _nextTickMs = _clock->UtcNowMilliseconds();
    Tick();
}

void LimitGiftController::Dispose()
{
    _running = false;
    _signalBus->TryUnsubscribe<Signal::PurchaseSignal>(this, &LimitGiftController::OnPurchaseHandler);
}

void LimitGiftController::Tick()
{
    const std::int64_t now = _clock->UtcNowMilliseconds();
    if (!_running || now < _nextTickMs)
    {
        return;
    }
    // Counted from the current time and not from the missed deadline, so a stall gives one signal
    // and no burst: due at 5000 but run at 8200, the next is due at 9200.
    _nextTickMs = now + 1000;
    _signalBus->Fire(Signal::UILimitedPerMinSignal(true));
}

// Has to use the same prop order as ProcessGiftInfo (prop1 shuffle, prop2 lightning, prop3
// get_start), or a row would change its contents after a restart.
void LimitGiftController::LimitEntityToShopConfig(const Entity::LimitGiftEntity& entity, ShopConfigData& row)
{
    row.prop1 = entity.Prop1;
    row.prop2 = entity.Prop2;
    row.prop3 = entity.Prop3;
    row.gold = entity.Gold;
    row.defaultprice = PriceText(entity.Cost);
    row.discount = entity.Badge + entity.Badge2;
    row.name = entity.Name;
}

// Walks the whole list, refilling _giftDic on the way. With equal request times the entry earlier
// in the list stays, because the comparison is strict.
void LimitGiftController::SetLastGiftEntity()
{
    // Chosen afresh every time, so a bought offer is never kept as the newest open one.
    _lastGift.reset();
    for (const auto& entity : _giftEntities)
    {
        // Without a product id the record cannot be matched to a shop row or a purchase.
        if (entity.PurchaseID.empty())
        {
            continue;
        }
        _giftDic[entity.PurchaseID] = entity;
        if (entity.BuyStatus)
        {
            continue;
        }
        if (!_lastGift || entity.RequestTime > _lastGift->RequestTime)
        {
            _lastGift = entity;
        }
    }
}

std::shared_ptr<ShopConfigData> LimitGiftController::GetShopConfigData(const std::string& purchaseID) const
{
    const auto it = _shopConfigDic.find(purchaseID);
    if (it == _shopConfigDic.end())
    {
        Engine::Debug::LogError("LimitGift _shopConfigDic not contains : " + purchaseID);
        return nullptr;
    }
    return it->second;
}

// The offer is returned as it was parsed, even if ProcessGiftInfo then refused it, so a result
// does not prove that a row changed.
std::optional<GiftInfo> LimitGiftController::RequestGiftInfo(const std::string& behavior, int levelId,
                                                             const std::string& propId)
{
    TarnelSDK::MessageMap message = TarnelSDK::MessageMap::object();
    message["behavior"] = behavior;
    message["current_coins"] = _globalDataController->Coin();
    message["current_props"] = _infoController->PropsText();
    message["level_id"] = levelId;
    if (!propId.empty())
    {
        message["used_prop"] = propId;
    }
    const std::string reply = _word->GetGiftInfo(message);
    Engine::Debug::Log(behavior + " GetGiftInfo -> " + reply);
    auto offer = ParseGiftInfo(reply);
    if (offer)
    {
        ProcessGiftInfo(*offer);
    }
    return offer;
}

void LimitGiftController::ProcessGiftInfo(const GiftInfo& offer)
{
    const auto rowIt = _shopConfigDic.find(offer.sku);
    // An empty sku is tested on its own, since a row with an empty product id would otherwise
    // match it.
    if (offer.sku.empty() || rowIt == _shopConfigDic.end())
    {
        Engine::Debug::LogWarning("LimitGift: the offer's sku \"" + offer.sku +
                                  "\" is not a shop product; ignored");
        return;
    }
    // The last check before state changes; from here on the row, the records and _lastGift are all
    // written.
    if (!IsSaneOffer(offer))
    {
        return;
    }
    Engine::Debug::Log("ShopConfig count : " + std::to_string(_shopConfig->dataArray.size()) + ", contains " +
                       offer.sku + " : True");
    ShopConfigData& row = *rowIt->second;
    row.prop1 = offer.shuffle;
    row.gold = offer.coins;
    row.prop2 = offer.lightning;
    row.prop3 = offer.get_start;
    row.discount = offer.badge + offer.badge2;
    row.name = offer.description;
    row.defaultprice = PriceText(offer.cost);

    auto stored = _giftDic.find(offer.sku);
    Entity::LimitGiftEntity entity;
    // Starting from the known record keeps its Id, so a repeated offer renews that record instead
    // of adding a second one.
    if (stored != _giftDic.end())
    {
        entity = stored->second;
    }
    else
    {
        entity.Id = row.id;
        entity.PurchaseID = offer.sku;
        // _giftDic leaves out records without a PurchaseID, so the collection may already hold
        // this Id. The Upsert below then fills that record.
        if (!_giftEntityCollection->FindById(entity.Id))
        {
            _giftEntityCollection->Insert(entity);
        }
    }
    const std::int64_t now = Now();
    entity.Gold = row.gold;
    entity.Prop1 = row.prop1;
    entity.Prop2 = row.prop2;
    entity.Prop3 = row.prop3;
    entity.Name = row.name;
    entity.Badge = offer.badge;
    entity.Badge2 = offer.badge2;
    entity.ExpireTime = now + offer.duration;
    entity.ShowInterval = offer.cd_seconds;
    entity.PurchaseID = offer.sku;
    entity.Cost = offer.cost;
    entity.MinLevel = offer.min_level;
    entity.RequestTime = now;
    // A renewed offer is open again, even if the earlier one for this product was bought.
    entity.BuyStatus = false;
    _giftEntityCollection->Upsert(entity);
    _giftDic[offer.sku] = entity;
    // The list the top bar and the shop read holds the offers of this run too.
    auto listed = std::find_if(_giftEntities.begin(), _giftEntities.end(),
                               [&](const Entity::LimitGiftEntity& e) { return e.Id == entity.Id; });
    // SetLastGiftEntity copies this list back into _giftDic, so an outdated entry here would
    // overwrite the renewed offer at the next purchase.
    if (listed != _giftEntities.end())
    {
        *listed = entity;
    }
    else
    {
        _giftEntities.push_back(entity);
    }
    _lastGift = entity;
    // The level holds back only the panel; the row and the stored offer have already changed by
    // now.
    if (_globalDataController->CurrentLevel() < offer.min_level)
    {
        Engine::Debug::Log("LimitGift: the offer waits for level " + std::to_string(offer.min_level));
        return;
    }
    Engine::Debug::Log("show UIController.UI_LIMITGIFTPANEL");
    // The panel's data is the stored offer itself.
    _signalBus->Fire(Signal::UISignal(LimitGiftPanel, Framework::UI::EState::EShow,
                                      std::make_shared<Entity::LimitGiftEntity>(entity)));
}

void LimitGiftController::OnPurchaseHandler(const Signal::PurchaseSignal& signal)
{
    if (signal.ShopConfigData == nullptr)
    {
        return;
    }
    const std::string key = ProductId(*signal.ShopConfigData);
    const auto stored = _giftDic.find(key);
    if (stored != _giftDic.end())
    {
        // Ends the offer at the moment of purchase. The changed record then goes to the collection
        // and the list, because SetLastGiftEntity below reads the list and would otherwise still
        // find the offer open.
        stored->second.ExpireTime = Now();
        stored->second.BuyStatus = true;
        _giftEntityCollection->Upsert(stored->second);
        for (auto& entity : _giftEntities)
        {
            if (entity.Id == stored->second.Id)
            {
                entity = stored->second;
            }
        }
    }
    // Also fired when the purchased product has no stored offer.
    _signalBus->Fire(Signal::UILimitedTipSignal(false, false));
    SetLastGiftEntity();
}

bool LimitGiftController::IsOutGiftIntervalTime() const
{
    // Exactly six hours already counts: with a last record at 1000, the result turns true at
    // 22600.
    return Now() - _globalDataController->LastLimitGiftRecordTime() >= _cdSixH;
}

void LimitGiftController::OnFocus()
{
    RequestGiftInfo("resume", _globalDataController->CurrentLevel(), "");
}

} // namespace Game::Controllers
