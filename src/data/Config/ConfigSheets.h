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
    int bgid = 0; // background scene and texture number
    int gamebgmid = 0; // in-game music number
    int btnnormalcolor = 0;
    int btnpresscolor = 0;
    int blocknormalcolor = 0;
    int blockpresscolor = 0;
    int blocktipcolor = 0;
    int platformcolor = 0;
    int answercolor = 0;

    // Each field through its Pascal-case accessor, for reading and writing (row.Gold() = 5).
    int& Id() { return id; }
    int Id() const { return id; }
    std::string& Themename() { return themename; }
    const std::string& Themename() const { return themename; }
    int& Unlocktype() { return unlocktype; }
    int Unlocktype() const { return unlocktype; }
    int& Unlockcond() { return unlockcond; }
    int Unlockcond() const { return unlockcond; }
    int& Bgid() { return bgid; }
    int Bgid() const { return bgid; }
    int& Gamebgmid() { return gamebgmid; }
    int Gamebgmid() const { return gamebgmid; }
    int& Btnnormalcolor() { return btnnormalcolor; }
    int Btnnormalcolor() const { return btnnormalcolor; }
    int& Btnpresscolor() { return btnpresscolor; }
    int Btnpresscolor() const { return btnpresscolor; }
    int& Blocknormalcolor() { return blocknormalcolor; }
    int Blocknormalcolor() const { return blocknormalcolor; }
    int& Blockpresscolor() { return blockpresscolor; }
    int Blockpresscolor() const { return blockpresscolor; }
    int& Blocktipcolor() { return blocktipcolor; }
    int Blocktipcolor() const { return blocktipcolor; }
    int& Platformcolor() { return platformcolor; }
    int Platformcolor() const { return platformcolor; }
    int& Answercolor() { return answercolor; }
    int Answercolor() const { return answercolor; }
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

    // Each field through its Pascal-case accessor, for reading and writing (row.Gold() = 5).
    int& Id() { return id; }
    int Id() const { return id; }
    std::string& Name() { return name; }
    const std::string& Name() const { return name; }
    std::string& Commonet() { return commonet; }
    const std::string& Commonet() const { return commonet; }
    int& Limitduration() { return limitduration; }
    int Limitduration() const { return limitduration; }
    int& Gold() { return gold; }
    int Gold() const { return gold; }
    int& Prop1() { return prop1; }
    int Prop1() const { return prop1; }
    int& Prop2() { return prop2; }
    int Prop2() const { return prop2; }
    int& Prop3() { return prop3; }
    int Prop3() const { return prop3; }
    int& Prop4() { return prop4; }
    int Prop4() const { return prop4; }
    int& Removeads() { return removeads; }
    int Removeads() const { return removeads; }
    std::string& Discount() { return discount; }
    const std::string& Discount() const { return discount; }
    std::string& Defaultprice() { return defaultprice; }
    const std::string& Defaultprice() const { return defaultprice; }
    int& Producttype() { return producttype; }
    int Producttype() const { return producttype; }
    std::string& Androidid() { return androidid; }
    const std::string& Androidid() const { return androidid; }
    std::string& Iosid() { return iosid; }
    const std::string& Iosid() const { return iosid; }
    int& Shoptype() { return shoptype; }
    int Shoptype() const { return shoptype; }
};

// One possible content of the daily gift box. `type`: 1..4 prop number, 100 coins.
struct GiftConfigData
{
    int id = 0;
    int type = 0;
    int count = 0;
    int weight = 0;

    // Each field through its Pascal-case accessor, for reading and writing (row.Gold() = 5).
    int& Id() { return id; }
    int Id() const { return id; }
    int& Type() { return type; }
    int Type() const { return type; }
    int& Count() { return count; }
    int Count() const { return count; }
    int& Weight() { return weight; }
    int Weight() const { return weight; }
};

// A sheet: its name, the worksheet it came from, and its rows in sheet order.
// Rows are shared: a limited-time offer rewrites its shop row in memory for the rest of the
// run, and every reader sees the change (the offer panels rely on it).
template <typename Row> struct ConfigSheet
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
