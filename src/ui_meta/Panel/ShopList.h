// What the shop lists, in order: the live limited offers, then the sheet's rows that the shop shows.
#pragma once

#include "data/Config/ConfigSheets.h"
#include "data/Entity/PlayerRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Game::UI::Meta
{

class ShopList
{
public:
    // The row widget of an entry.
    enum class Kind
    {
        LimitGift, // a limited offer (UI_WidgetLimitGift)
        Ads, // the remove-ads row (UI_WidgetAds), sheet type 2
        Pack, // a pack row (UI_WidgetCommonGift), sheet type 3
        Sub, // the subscription-style row (UI_WidgetSub), sheet type 4
    };

    struct Entry
    {
        Kind kind = Kind::Pack;
        // The sheet row (none for an offer).
        std::shared_ptr<ShopConfigData> row;
        // The offer record (offers only).
        Entity::LimitGiftEntity offer;
    };

    // The offers whose ExpireTime is later than `now`, in the dictionary's order, then the sheet's
    // rows in sheet order by type: 2 unless the ads are removed, 3 and 4; other types (1 included)
    // are not listed.
    static std::vector<Entry> Build(const std::map<std::string, Entity::LimitGiftEntity>* offers,
                                    const std::vector<std::shared_ptr<ShopConfigData>>& rows, bool adsRemoved,
                                    std::int64_t now);
};

} // namespace Game::UI::Meta
