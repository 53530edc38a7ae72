// What the shop lists and in which order.
#include "ui_meta/Panel/ShopList.h"

#include <gtest/gtest.h>

using Game::UI::Meta::ShopList;

namespace
{
// Feeds ShopList::Build hand-made sheet rows, timed offers, an ads-removed flag and a clock value,
// then compares the resulting order. Row and Offer fill in just the fields these cases depend on.
// Names flattens the entries into short texts, so that one vector comparison covers kind, identity
// and order together.
std::shared_ptr<ShopConfigData> Row(int id, int type)
{
    auto row = std::make_shared<ShopConfigData>();
    row->id = id;
    row->shoptype = type;
    return row;
}

Game::Entity::LimitGiftEntity Offer(const std::string& product, std::int64_t expire)
{
    Game::Entity::LimitGiftEntity offer;
    offer.PurchaseID = product;
    offer.ExpireTime = expire;
    return offer;
}

// The kind decides which half of an entry is read: a limited gift is named from its offer, the
// other kinds through their row pointer.
std::vector<std::string> Names(const std::vector<ShopList::Entry>& entries)
{
    std::vector<std::string> names;
    for (const auto& e : entries)
    {
        switch (e.kind)
        {
        case ShopList::Kind::LimitGift:
            names.push_back("offer " + e.offer.PurchaseID);
            break;
        case ShopList::Kind::Ads:
            names.push_back("ads " + std::to_string(e.row->id));
            break;
        case ShopList::Kind::Pack:
            names.push_back("pack " + std::to_string(e.row->id));
            break;
        case ShopList::Kind::Sub:
            names.push_back("sub " + std::to_string(e.row->id));
            break;
        }
    }
    return names;
}
} // namespace

TEST(ShopList, OffersFirstThenTheSheetByType)
{
    // Types 2, 3 and 4 come out as ads, pack and sub. Types 1 and 7 and the null row must be
    // skipped, and the rest keep their sheet order, so pack 5 follows sub 4.
    const std::vector<std::shared_ptr<ShopConfigData>> rows = {Row(1, 1), Row(2, 2), Row(3, 3), Row(4, 4),
                                                               Row(5, 3), Row(6, 7), nullptr};
    // The middle key has the latest end, so the expected a, b, c order shows that offers follow
    // the map's keys and not their expiry.
    const std::map<std::string, Game::Entity::LimitGiftEntity> offers = {{"a.offer", Offer("a.offer", 1000)},
                                                                         {"b.offer", Offer("b.offer", 2000)},
                                                                         {"c.offer", Offer("c.offer", 1500)}};
    struct Case
    {
        bool adsRemoved;
        std::int64_t now;
        std::vector<std::string> expected;
    };
    // Removing ads drops the ads row and nothing else. At 2000 the last offer has ended too, which
    // leaves only sheet rows.
    const Case cases[] = {
        {false,
         500,
         {"offer a.offer", "offer b.offer", "offer c.offer", "ads 2", "pack 3", "sub 4", "pack 5"}},
        {true, 500, {"offer a.offer", "offer b.offer", "offer c.offer", "pack 3", "sub 4", "pack 5"}},
        // An offer whose end is now is over; so is one already past.
        {false, 1500, {"offer b.offer", "ads 2", "pack 3", "sub 4", "pack 5"}},
        {true, 2000, {"pack 3", "sub 4", "pack 5"}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Names(ShopList::Build(&offers, rows, c.adsRemoved, c.now)), c.expected) << c.now;
    }
    // A null offer map is valid input and means no offers; the sheet rows are still listed.
    EXPECT_EQ(Names(ShopList::Build(nullptr, rows, false, 0)),
              (std::vector<std::string>{"ads 2", "pack 3", "sub 4", "pack 5"}));
}
