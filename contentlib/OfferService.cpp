// The offer rules: candidates per behaviour, one running offer, per-kind levels and cool-downs.
#include "contentlib/OfferService.h"

#include <nlohmann/json.hpp>

namespace ContentLib
{
namespace
{

// Decides at a moment of play whether a limited-time offer is made, and which one. GetGiftInfo
// reads the request, stops while an earlier offer still runs, then walks the candidates listed for
// the behaviour and makes the first whose level and cool-down allow it. Making an offer records
// its times in the StateFile held by reference, and those times hold back later calls. The choice
// and the JSON answer both read their figures from one table.
constexpr int Cute = 1;
constexpr int ShufflePack = 15;
// Offers 15, 16 and 17 carry props 1, 2 and 3 by number: shuffle, hint, spyglass.
constexpr int HintPack = 16;
constexpr int SpyglassPack = 17;
constexpr int Mega = 18;

const OfferKind* FindKind(int id)
{
    for (const auto& kind : OfferService::Kinds())
    {
        if (kind.id == id)
        {
            return &kind;
        }
    }
    return nullptr;
}

// The kinds worth offering at a moment of play, best first.
std::vector<int> Candidates(const std::string& behavior, const std::string& usedProp)
{
    if (behavior == "open")
    {
        return {Mega, Cute};
    }
    if (behavior == "resume" || behavior == "level_checkout")
    {
        return {Cute, Mega};
    }
    if (behavior == "level_start")
    {
        return {Cute};
    }
    if (behavior == "level_pass")
    {
        return {Mega, Cute};
    }
    if (behavior == "in_game")
    {
        return {ShufflePack};
    }
    // The pack offered refills the prop just used: "get_start" leads to the kind with getStart 10,
    // "lightning" to the one with lightning 10. Another prop, or none, falls through to the empty
    // list.
    if (behavior == "use_prop")
    {
        if (usedProp == "shuffle")
        {
            return {ShufflePack};
        }
        if (usedProp == "get_start")
        {
            return {SpyglassPack};
        }
        if (usedProp == "lightning")
        {
            return {HintPack};
        }
    }
    return {};
}

} // namespace

const std::vector<OfferKind>& OfferService::Kinds()
{
    // The values are positional, in the field order of OfferKind, so reordering those int fields
    // would shift the figures without an error. Built once and kept, so the pointers FindKind
    // returns stay valid.
    static const std::vector<OfferKind> kinds = {
        {Cute, "plindor.offer.1", "Cute Pack", "60%", "OFF", 500, 3, 3, 3, 199, 3600, 21600, 11},
        {ShufflePack, "plindor.offer.15", "Shuffle Pack", "50%", "OFF", 0, 10, 0, 0, 99, 1800, 43200, 6},
        {HintPack, "plindor.offer.16", "Hint Pack", "50%", "OFF", 0, 0, 0, 10, 199, 1800, 43200, 6},
        {SpyglassPack, "plindor.offer.17", "Spyglass Pack", "50%", "OFF", 0, 0, 10, 0, 99, 1800, 43200, 6},
        {Mega, "plindor.offer.18", "Mega Pack", "75%", "OFF", 3000, 10, 10, 10, 999, 7200, 86400, 25},
    };
    return kinds;
}

std::string OfferService::ToJson(const OfferKind& kind)
{
    nlohmann::ordered_json json;
    json["badge"] = kind.badge;
    json["badge2"] = kind.badge2;
    json["coins"] = kind.coins;
    json["shuffle"] = kind.shuffle;
    json["get_start"] = kind.getStart;
    json["lightning"] = kind.lightning;
    json["cost"] = kind.cost;
    json["description"] = kind.description;
    json["duration"] = kind.duration;
    json["sku"] = kind.sku;
    json["cd_seconds"] = kind.cdSeconds;
    json["min_level"] = kind.minLevel;
    return json.dump();
}

OfferService::OfferService(StateFile& state, Clock clock) : _state(state), _clock(std::move(clock)) {}

std::string OfferService::GetGiftInfo(std::string_view request)
{
    const auto json = nlohmann::json::parse(request, nullptr, false);
    if (!json.is_object())
    {
        return {};
    }
    const auto behavior = json.find("behavior");
    const auto level = json.find("level_id");
    if (behavior == json.end() || !behavior->is_string() || level == json.end() ||
        !level->is_number_integer())
    {
        return {};
    }
    std::string usedProp;
    if (const auto prop = json.find("used_prop"); prop != json.end() && prop->is_string())
    {
        usedProp = prop->get<std::string>();
    }
    const std::int64_t levelId = level->get<std::int64_t>();
    const std::int64_t now = _clock();
    // An offer made at 1,000 with a duration of 3,600 blocks every kind up to 4,599; at 4,600 the
    // next may come.
    if (now < _state.OfferActiveUntil())
    {
        return {};
    }
    for (const int id : Candidates(behavior->get<std::string>(), usedProp))
    {
        const OfferKind* kind = FindKind(id);
        const std::int64_t last = _state.LastOffer(id);
        // At level 12 "level_pass" skips Mega (from 25) and tries Cute (from 11). The cool-down
        // runs from the making of the offer, not its end: Cute made at 1,000 may return at 22,600.
        if (kind == nullptr || levelId < kind->minLevel || (last != 0 && now - last < kind->cdSeconds))
        {
            continue;
        }
        _state.RecordOffer(id, now, now + kind->duration);
        _state.Save();
        return ToJson(*kind);
    }
    return {};
}

} // namespace ContentLib
