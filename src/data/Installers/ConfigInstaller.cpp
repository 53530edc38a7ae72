// The configuration bindings, in their order.
#include "data/Installers/ConfigInstaller.h"

#include "data/Config/ConfigController.h"
#include "data/Config/ConfigSheets.h"
#include "data/Entity/DailyDataController.h"
#include "data/Entity/GlobalDataController.h"
#include "di/Container.h"
#include "di/Errors.h"
#include "framework/Persist/PersistCollections.h"
#include "framework/Persist/PersistSystem.h"

namespace Game::Config
{
namespace
{
// Registers the configuration services and data: two controllers, three sheets loaded as named
// resources, and two word collections made by factories from the read-only database. Each sheet is
// resolved during installation, so a load failure surfaces there as a bind error naming the sheet.
// The factories read the injected persist system, so Inject must have run before either is used.
template <class Sheet> void RequireSheet(Di::Container& container, const char* name)
{
    try
    {
        container.Resolve<Sheet>();
    }
    catch (const Di::Error&)
    {
        // Only container errors are reworded with the sheet's name; an exception of another type
        // passes through unchanged.
        throw Di::BindError(std::string("the sheet ") + name + " (Config/" + name +
                            ".json of the game's data) is missing or cannot be read");
    }
}
} // namespace

void ConfigInstaller::Inject(Di::Injector& in)
{
    in(_persistSystem);
}

void ConfigInstaller::InstallBindings()
{
    Di::Container& container = GetContainer();
    container.BindWithInterfaces<ConfigController, Di::IInitializable>().AsSingle();
    container.BindWithInterfaces<Entity::DailyDataController, Di::IInitializable, Di::IDisposable>()
        .AsSingle();
    // These names go to the resource loader that GameInstaller sets before it runs this installer;
    // since the sheets are resolved just below, that order must hold.
    container.Bind<ThemeConfig>().FromResource("ThemeConfig");
    container.Bind<ShopConfig>().FromResource("ShopConfig");
    container.Bind<GiftConfig>().FromResource("GiftConfig");
    // The first screens read every sheet: a missing or broken one ends the start here, named,
    // instead of leaving an empty shop or theme list behind.
    RequireSheet<ThemeConfig>(container, "ThemeConfig");
    RequireSheet<ShopConfig>(container, "ShopConfig");
    RequireSheet<GiftConfig>(container, "GiftConfig");
    // Both factories capture this installer by pointer, so it must stay alive for as long as the
    // container may run them.
    container.Bind<DocDb::Collection<WordTable>>().FromFactory([this] { return CreateWordCollection(); });
    container.Bind<DocDb::Collection<Lexicon>>().FromFactory([this] { return CreateLexiconCollection(); });
}

DocDb::Collection<WordTable> ConfigInstaller::CreateWordCollection() const
{
    return Framework::Persist::PersistCollection<WordTable>(*_persistSystem,
                                                            Framework::Persist::ServiceType::ReadOnly);
}

DocDb::Collection<Lexicon> ConfigInstaller::CreateLexiconCollection() const
{
    return Framework::Persist::PersistCollection<Lexicon>(*_persistSystem,
                                                          Framework::Persist::ServiceType::ReadOnly);
}

} // namespace Game::Config
