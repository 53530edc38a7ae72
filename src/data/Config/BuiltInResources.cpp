// Reading built-in resources from the read-only data folder.
#include "data/Config/BuiltInResources.h"

#include "assets/PrefabTemplate.h"
#include "data/Config/ConfigSheets.h"
#include "engine/Debug.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace Game::Config
{
namespace
{
// Turns a requested type and resource name into a path under the data folder, reads that file
// whole and passes the text to the parser for the type. A failed read or parse travels up as an
// empty optional, a null pointer or an empty std::any, whichever the step returns. Nothing is
// cached, so each call reads the file again and builds a new object.
std::optional<std::string> ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        Engine::Debug::LogError("built-in resource missing: " + path);
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sheet appears in no parameter, so callers must name it; Parse is deduced from the function
// passed.
template <class Sheet, class Parse> std::any LoadSheet(const std::string& path, Parse parse)
{
    const auto text = ReadText(path);
    if (!text)
    {
        return {};
    }
    std::optional<Sheet> sheet = parse(*text);
    if (!sheet)
    {
        return {};
    }
    // The any holds exactly std::shared_ptr<Sheet>, so an any_cast must name that type and not a
    // base such as ConfigSheet.
    return std::make_shared<Sheet>(std::move(*sheet));
}
} // namespace

std::any BuiltInResources::Load(const std::type_info& type, const std::string& name) const
{
    const std::string sheetPath = _folder + "/Config/" + name + ".json";
    if (type == typeid(ThemeConfig))
    {
        return LoadSheet<ThemeConfig>(sheetPath, ParseThemeConfig);
    }
    if (type == typeid(ShopConfig))
    {
        return LoadSheet<ShopConfig>(sheetPath, ParseShopConfig);
    }
    if (type == typeid(GiftConfig))
    {
        return LoadSheet<GiftConfig>(sheetPath, ParseGiftConfig);
    }
    if (type == typeid(Assets::PrefabTemplate))
    {
        auto prefab = LoadTemplate(name);
        // A null shared_ptr wrapped in an any would still report has_value(), so a failed load is
        // turned into an empty any here.
        return prefab ? std::any(prefab) : std::any();
    }
    return {};
}

std::shared_ptr<Assets::PrefabTemplate> BuiltInResources::LoadTemplate(const std::string& name) const
{
    const std::string path = _folder + "/Resources/" + name + ".prefab";
    const auto text = ReadText(path);
    if (!text)
    {
        return nullptr;
    }
    std::string error;
    auto prefab = Assets::PrefabTemplate::Parse(*text, &error);
    if (!prefab)
    {
        Engine::Debug::LogError("built-in template unreadable: " + path + ": " + error);
        return nullptr;
    }
    return std::make_shared<Assets::PrefabTemplate>(std::move(*prefab));
}

} // namespace Game::Config
