// The configuration bindings, in their order.
#include "data/Installers/ConfigInstaller.h"

#include "data/Config/ConfigController.h"
#include "data/Config/ConfigSheets.h"
#include "data/Entity/DailyDataController.h"
#include "data/Entity/GlobalDataController.h"
#include "framework/Persist/PersistCollections.h"
#include "di/Container.h"
#include "framework/Persist/PersistSystem.h"

namespace Game::Config
{

void ConfigInstaller::Inject(Di::Injector& in)
{
    in(_persistSystem);
}

void ConfigInstaller::InstallBindings()
{
    Di::Container& container = GetContainer();
    container.BindWithInterfaces<ConfigController, Di::IInitializable>().AsSingle();
    container.BindWithInterfaces<Entity::DailyDataController, Di::IInitializable, Di::IDisposable>().AsSingle();
    container.Bind<ThemeConfig>().FromResource("ThemeConfig");
    container.Bind<ShopConfig>().FromResource("ShopConfig");
    container.Bind<GiftConfig>().FromResource("GiftConfig");
    container.Bind<DocDb::Collection<WordTable>>().FromFactory([this] { return CreateWordCollection(); });
    container.Bind<DocDb::Collection<Lexicon>>().FromFactory([this] { return CreateLexiconCollection(); });
}

DocDb::Collection<WordTable> ConfigInstaller::CreateWordCollection() const
{
    return Framework::Persist::PersistCollection<WordTable>(*_persistSystem, Framework::Persist::ServiceType::ReadOnly);
}

DocDb::Collection<Lexicon> ConfigInstaller::CreateLexiconCollection() const
{
    return Framework::Persist::PersistCollection<Lexicon>(*_persistSystem, Framework::Persist::ServiceType::ReadOnly);
}

} // namespace Game::Config
