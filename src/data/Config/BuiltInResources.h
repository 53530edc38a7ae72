// The game's built-in resources: the configuration sheets and the templates shipped beside them.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <typeinfo>

namespace Assets
{
class PrefabTemplate;
}

namespace Game::Config
{

// Reads "<data>/Config/<Name>.json" for the sheets and "<data>/Resources/<Name>.prefab" for
// templates. A missing or unreadable resource is logged with its path and gives nothing.
class BuiltInResources
{
public:
    explicit BuiltInResources(std::string readOnlyDataFolder) : _folder(std::move(readOnlyDataFolder)) {}

    // For Di::Container::SetResourceLoader: a std::shared_ptr<T> in the std::any for the sheet
    // types ThemeConfig, ShopConfig, GiftConfig and for Assets::PrefabTemplate; empty otherwise.
    std::any Load(const std::type_info& type, const std::string& name) const;

    std::shared_ptr<Assets::PrefabTemplate> LoadTemplate(const std::string& name) const;

private:
    std::string _folder;
};

} // namespace Game::Config
