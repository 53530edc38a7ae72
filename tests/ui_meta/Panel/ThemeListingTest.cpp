// Which themes the picker lists.
#include "ui_meta/Panel/ThemeListing.h"

#include <gtest/gtest.h>
#include <set>

using Game::UI::Meta::ThemeListing;

// Builds a small theme sheet and checks which rows ThemeListing::Build returns, in what order and
// with which owned flag. Ownership comes in through a callback, so a plain set stands in for the
// player's data.
TEST(ThemeListing, OwnedFirstThenLockedWithoutTheMonthRewards)
{
    std::vector<std::shared_ptr<ThemeConfigData>> rows;
    // Id 4 stands after the two type 2 rows, so a locked theme behind skipped ones is covered as
    // well.
    for (const auto& [id, type] :
         std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}, {1001, 2}, {1002, 2}, {4, 1}})
    {
        auto row = std::make_shared<ThemeConfigData>();
        row->id = id;
        row->unlocktype = type;
        rows.push_back(row);
    }
    struct Case
    {
        std::set<int> owned;
        std::vector<std::pair<int, bool>> expected;
    };
    // With 1 and 3 owned, 3 moves ahead of 2, while the locked 2 and 4 keep their sheet order.
    const Case cases[] = {
        {{1}, {{1, true}, {2, false}, {3, false}, {4, false}}},
        {{3, 1}, {{1, true}, {3, true}, {2, false}, {4, false}}},
        // A month-reward theme is listed once it is owned, in sheet order among the owned.
        {{1, 1002}, {{1, true}, {1002, true}, {2, false}, {3, false}, {4, false}}},
    };
    for (const Case& c : cases)
    {
        std::vector<std::pair<int, bool>> listed;
        for (const auto& entry : ThemeListing::Build(rows, [&](int id) { return c.owned.count(id) != 0; }))
        {
            listed.emplace_back(entry.row->id, entry.owned);
        }
        EXPECT_EQ(listed, c.expected);
    }
}
