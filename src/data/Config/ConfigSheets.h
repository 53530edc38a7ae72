// The three configuration sheets built into the game: colour themes, shop products, gift contents.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Sheet rows keep the sheets' lower-case column names; they live in the global namespace.

// A colour theme. Colour fields are numbers of picture variants ("t{0}_block", "t{0}_img_btn1").
struct ThemeConfigData
{
    int id = 0;
    std::string themename;
    int unlocktype = 0; // 2: listed only once owned
    int unlockcond = 0; // passed levels at which the theme is given
    int bgid = 0;       // background scene and texture number
    int gamebgmid = 0;  // in-game music number
    int btnnormalcolor = 0;
    int btnpresscolor = 0;
    int blocknormalcolor = 0;
    int blockpresscolor = 0;
    int blocktipcolor = 0;
    int platformcolor = 0;
    int answercolor = 0;
};

// A store product or limited-time offer. `shoptype`: 1 offer, 2 remove ads, 3 pack, 4 subscription.
struct ShopConfigData
{
    int id = 0;
    std::string name;
    std::string commonet;
    int limitduration = 0;
    int gold = 0;
    int prop1 = 0; // shuffle
    int prop2 = 0; // hint
    int prop3 = 0; // spyglass
    int prop4 = 0; // parrot
    int removeads = 0;
    std::string discount; // "None": no label
    std::string defaultprice;
    int producttype = 0; // 0 consumable
    std::string androidid;
    std::string iosid;
    int shoptype = 0;
};

// One possible content of the daily gift box. `type`: 1..4 prop number, 100 coins.
struct GiftConfigData
{
    int id = 0;
    int type = 0;
    int count = 0;
    int weight = 0;
};

// A sheet: its name, the worksheet it came from, and its rows in sheet order.
// Rows are shared: a limited-time offer rewrites its shop row in memory for the rest of the
// run, and every reader sees the change (the offer panels rely on it).
template <typename Row>
struct ConfigSheet
{
    std::string SheetName;
    std::string WorksheetName;
    std::vector<std::shared_ptr<Row>> dataArray;

    // The first row in sheet order whose id matches; null when none does.
    std::shared_ptr<Row> FindById(int id) const
    {
        for (const auto& row : dataArray)
        {
            if (row->id == id)
            {
                return row;
            }
        }
        return nullptr;
    }
};

struct ThemeConfig : ConfigSheet<ThemeConfigData>
{
};
struct ShopConfig : ConfigSheet<ShopConfigData>
{
};
struct GiftConfig : ConfigSheet<GiftConfigData>
{
};

namespace Game::Config
{

// Parses a sheet from its JSON text ({"SheetName", "WorksheetName", "dataArray": [rows]}).
// A sheet without rows gets an empty array; malformed text gives no sheet.
std::optional<ThemeConfig> ParseThemeConfig(const std::string& json);
std::optional<ShopConfig> ParseShopConfig(const std::string& json);
std::optional<GiftConfig> ParseGiftConfig(const std::string& json);

} // namespace Game::Config
