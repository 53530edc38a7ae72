// Limited-time offers: which offer, if any, the game shows at a moment of play.
#pragma once

#include "contentlib/Clock.h"
#include "contentlib/StateFile.h"

#include <string>
#include <string_view>
#include <vector>

namespace ContentLib
{

// One kind of limited-time offer; `id` is the shop row it fills, `sku` its store product id.
struct OfferKind
{
    int id = 0;
    const char* sku = "";
    const char* description = "";
    const char* badge = "";
    const char* badge2 = "";
    int coins = 0;
    int shuffle = 0;
    int getStart = 0;
    int lightning = 0;
    int cost = 0; // cents
    int duration = 0; // seconds the offer runs
    int cdSeconds = 0; // seconds before the same kind may be offered again
    int minLevel = 0; // lowest level at which it is offered
};

// Answers "getGiftInfo". At most one offer runs at a time; each kind is offered only from its
// `minLevel` on and again only after its `cdSeconds`. The times live in the state file, which is
// saved after every offer made. Not thread-safe; holds references to the state and uses the clock.
class OfferService
{
public:
    OfferService(StateFile& state, Clock clock);

    // Reads the request (a JSON object with "behavior", "level_id" and, for "use_prop",
    // "used_prop") and answers the offer as a GiftInfo JSON object, or the empty text when there
    // is none or the request is unreadable. Behaviours: "open", "level_start", "in_game",
    // "use_prop", "level_pass", "level_checkout", "resume".
    std::string GetGiftInfo(std::string_view request);

    // The offer kinds: ids 1, 15, 16, 17, 18 with the skus "plindor.offer.<id>".
    static const std::vector<OfferKind>& Kinds();
    // The GiftInfo JSON of a kind.
    static std::string ToJson(const OfferKind& kind);

private:
    StateFile& _state;
    Clock _clock;
};

} // namespace ContentLib
