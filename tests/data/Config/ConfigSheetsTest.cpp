// The shipped configuration sheets: readable, ordered, and consistent with what the game expects.
#include "data/Config/ConfigSheets.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <sstream>
#include <utility>

namespace
{
// The folder comes from a macro that the build has to define as a string literal. A file that
// cannot be opened gives an empty text, not an exception.
std::string ReadSheet(const std::string& name)
{
    std::ifstream in(std::string(PLINDOR_DATA_DIR) + "/Config/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST(ConfigSheets, ShopRowsStandInIdOrderFromOne)
{
    const auto shop = Game::Config::ParseShopConfig(ReadSheet("ShopConfig"));
    ASSERT_TRUE(shop.has_value());
    ASSERT_FALSE(shop->dataArray.empty());
    for (std::size_t i = 0; i < shop->dataArray.size(); ++i)
    {
        // The row at index 0 must have id 1, the next id 2 and so on, so a gap, a swap or a
        // duplicate fails.
        EXPECT_EQ(shop->dataArray[i]->id, static_cast<int>(i + 1));
    }
    // Every limited-offer kind has its row, sold under the product id the offers name.
    for (int offerId : {1, 15, 16, 17, 18})
    {
        const auto row = shop->FindById(offerId);
        ASSERT_NE(row, nullptr) << offerId;
        EXPECT_EQ(row->shoptype, 1);
        // For 18 this is "plindor.offer.18", the form in which the proxy's offers give their sku.
        EXPECT_EQ(row->androidid, "plindor.offer." + std::to_string(offerId));
    }
    std::set<int> kinds;
    for (const auto& row : shop->dataArray)
    {
        kinds.insert(row->shoptype);
    }
    // Compares whole sets, so a kind that is missing fails just as a fifth one does.
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4}));
}

TEST(ConfigSheets, ThemesGivenByLevelHaveConsecutiveIdsAndRisingConditions)
{
    const auto themes = Game::Config::ParseThemeConfig(ReadSheet("ThemeConfig"));
    ASSERT_TRUE(themes.has_value());
    int lastId = 0;
    // Starts below zero because the first theme's condition is 0 and each must be greater than the
    // one before.
    int lastCond = -1;
    for (const auto& row : themes->dataArray)
    {
        // Rows from 1001 on are unlocked in another way. They are skipped before lastId and
        // lastCond change, so they do not break the sequence wherever they stand.
        if (row->id >= 1001)
        {
            EXPECT_EQ(row->unlocktype, 2) << row->id;
            continue;
        }
        EXPECT_EQ(row->id, lastId + 1);
        EXPECT_GT(row->unlockcond, lastCond);
        lastId = row->id;
        lastCond = row->unlockcond;
    }
    EXPECT_EQ(themes->FindById(1)->unlockcond, 0);
}

TEST(ConfigSheets, FirstGiftIsTwoHundredCoins)
{
    const auto gifts = Game::Config::ParseGiftConfig(ReadSheet("GiftConfig"));
    ASSERT_TRUE(gifts.has_value());
    EXPECT_EQ(gifts->dataArray.front()->type, 100);
    EXPECT_EQ(gifts->dataArray.front()->count, 200);
    for (const auto& row : gifts->dataArray)
    {
        // Type 100 stands for coins; the other gifts use types 1 to 4.
        EXPECT_TRUE(row->type == 100 || (row->type >= 1 && row->type <= 4));
        EXPECT_GT(row->weight, 0);
    }
}

TEST(ConfigSheets, DuplicateIdsFirstRowWinsAndBadTextGivesNothing)
{
    const auto sheet = Game::Config::ParseThemeConfig(
        R"({"dataArray":[{"id":3,"themename":"first"},{"id":3,"themename":"second"}]})");
    ASSERT_TRUE(sheet.has_value());
    EXPECT_EQ(sheet->FindById(3)->themename, "first");
    EXPECT_EQ(sheet->FindById(4), nullptr);
    // An object without "dataArray" is still a sheet, only an empty one. Text that does not parse,
    // a "dataArray" that is no array, and a top level that is no object give no sheet at all.
    EXPECT_TRUE(Game::Config::ParseThemeConfig(R"({"SheetName":"x"})")->dataArray.empty());
    EXPECT_FALSE(Game::Config::ParseThemeConfig("{not json").has_value());
    EXPECT_FALSE(Game::Config::ParseThemeConfig(R"({"dataArray":5})").has_value());
    EXPECT_FALSE(Game::Config::ParseThemeConfig("[1, 2]").has_value());
}

TEST(ConfigSheets, PascalCaseAccessorsReadAndWriteTheSharedRow)
{
    const auto shop = Game::Config::ParseShopConfig(
        R"({"dataArray":[{"id":1,"name":"Pack","gold":100,"androidid":"pack1","shoptype":3}]})");
    ASSERT_TRUE(shop.has_value());
    // Shares ownership of the sheet's own row, so writes through it change the sheet.
    const std::shared_ptr<ShopConfigData> row = shop->FindById(1);
    EXPECT_EQ(row->Gold(), 100);
    EXPECT_EQ(row->Androidid(), "pack1");
    EXPECT_EQ(row->Shoptype(), 3);
    // A limited-time offer rewrites the row in memory; every reader of the sheet sees it.
    row->Gold() = 250;
    row->Name() = "Offer";
    // Written through the accessor, read through the field after a new lookup: both reach the same
    // storage.
    EXPECT_EQ(shop->FindById(1)->gold, 250);
    // as_const selects the accessor's const overload, which must see the written value too.
    EXPECT_EQ(std::as_const(*shop->FindById(1)).Name(), "Offer");
}
