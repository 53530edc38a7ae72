// Reading the configuration sheets from their JSON form.
#include "data/Config/ConfigSheets.h"

#include "engine/Debug.h"

#include <nlohmann/json.hpp>

// Maps sheet JSON onto row structs and wraps the rows in typed sheets. The macros generate the
// JSON conversions in the global namespace, beside the row types, where argument-dependent lookup
// finds them. Each listed member name is also the JSON key, and a key absent from a row keeps the
// member's default. One shared template does the parsing for all three sheets and turns exceptions
// into a log line and an empty optional.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ThemeConfigData, id, themename, unlocktype, unlockcond, bgid,
                                                gamebgmid, btnnormalcolor, btnpresscolor, blocknormalcolor,
                                                blockpresscolor, blocktipcolor, platformcolor, answercolor)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ShopConfigData, id, name, commonet, limitduration, gold,
                                                prop1, prop2, prop3, prop4, removeads, discount, defaultprice,
                                                producttype, androidid, iosid, shoptype)
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(GiftConfigData, id, type, count, weight)

namespace Game::Config
{
namespace
{
template <typename Sheet, typename Row> std::optional<Sheet> Parse(const std::string& text, const char* name)
{
    try
    {
        // Being const, this value must not be indexed with a missing key, so the check below asks
        // contains() before it reads "dataArray".
        const nlohmann::json json = nlohmann::json::parse(text);
        // A sheet is an object whose rows stand in the list "dataArray" (a sheet without it has none).
        if (!json.is_object() || (json.contains("dataArray") && !json["dataArray"].is_array()))
        {
            Engine::Debug::LogError(std::string("config sheet ") + name + " unreadable: no list of rows");
            return std::nullopt;
        }
        Sheet sheet;
        sheet.SheetName = json.value("SheetName", std::string());
        sheet.WorksheetName = json.value("WorksheetName", std::string());
        for (const auto& item : json.value("dataArray", nlohmann::json::array()))
        {
            // A row that is no object, or has text in a number column, throws here; the catch then
            // drops the whole sheet, including rows already read.
            sheet.dataArray.push_back(std::make_shared<Row>(item.get<Row>()));
        }
        return sheet;
    }
    catch (const std::exception& e)
    {
        // The parameter `name` serves only these messages; the SheetName in the text is not
        // compared with it.
        Engine::Debug::LogError(std::string("config sheet ") + name + " unreadable: " + e.what());
        return std::nullopt;
    }
}
} // namespace

std::optional<ThemeConfig> ParseThemeConfig(const std::string& json)
{
    return Parse<ThemeConfig, ThemeConfigData>(json, "ThemeConfig");
}

std::optional<ShopConfig> ParseShopConfig(const std::string& json)
{
    return Parse<ShopConfig, ShopConfigData>(json, "ShopConfig");
}

std::optional<GiftConfig> ParseGiftConfig(const std::string& json)
{
    return Parse<GiftConfig, GiftConfigData>(json, "GiftConfig");
}

} // namespace Game::Config
