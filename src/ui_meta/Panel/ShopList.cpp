// The order of the shop's rows: live limited offers, then the sheet's shown rows.
#include "ui_meta/Panel/ShopList.h"

namespace Game::UI::Meta
{

// Builds one flat list in two passes, offers before sheet rows, so an entry's position is its
// display order and its kind tells whether row or offer is filled.
std::vector<ShopList::Entry> ShopList::Build(const std::map<std::string, Entity::LimitGiftEntity>* offers,
                                             const std::vector<std::shared_ptr<ShopConfigData>>& rows,
                                             bool adsRemoved, std::int64_t now)
{
    std::vector<Entry> entries;
    if (offers != nullptr)
    {
        for (const auto& [productId, offer] : *offers)
        {
            // The comparison is strict: with now at 1000, an offer expiring at 1000 is left out
            // and one expiring at 1001 is listed.
            if (offer.ExpireTime > now)
            {
                entries.push_back(Entry{Kind::LimitGift, nullptr, offer});
            }
        }
    }
    for (const auto& row : rows)
    {
        if (row == nullptr)
        {
            continue;
        }
        switch (row->shoptype)
        {
        case 2:
            // With the ads removed, the row falls through to the break and leaves no gap.
            if (!adsRemoved)
            {
                entries.push_back(Entry{Kind::Ads, row, {}});
            }
            break;
        case 3:
            entries.push_back(Entry{Kind::Pack, row, {}});
            break;
        case 4:
            entries.push_back(Entry{Kind::Sub, row, {}});
            break;
        default:
            break;
        }
    }
    return entries;
}

} // namespace Game::UI::Meta
