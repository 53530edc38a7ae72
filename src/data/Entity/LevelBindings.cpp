// The level bindings of the entity installer.
#include "data/Entity/LevelBindings.h"

#include "data/Entity/LevelContentFactories.h"
#include "data/Entity/LevelDataController.h"
#include "data/SDK/Word.h"
#include "di/Container.h"
#include "framework/Persist/PersistCollections.h"

namespace Game::Entity
{

// Registers how level content, level records and the level controller are made. Most bindings hold
// a factory that asks the container for its services when it runs, so what it needs must be bound
// by the time of the request. Several content factories read LevelDataController, which in turn is
// the one class given the "Common" level record.
void LevelBindings::BindChallengeCollections(Di::Container& container)
{
    using Framework::Persist::ServiceType;
    Framework::Persist::BindPersistCollection<Net::CluesDailyEntity>(container, ServiceType::ReadOnly);
    Framework::Persist::BindPersistCollection<Net::PhotoDailyEntity>(container, ServiceType::ReadOnly);
    Framework::Persist::BindPersistCollection<Net::QuotesDailyEntity>(container, ServiceType::ReadOnly);
}

void LevelBindings::BindChapterEntity(Di::Container& container)
{
    // Needs Word but not LevelDataController, so chapters can be requested without a level
    // controller.
    container.Bind<Net::ChapterEntity>()
        .FromFactory([](Di::Container& c)
                     { return LevelContentFactories::GetChapterEntity(c.Resolve<TarnelSDK::Word>()); })
        .AsTransient();
}

void LevelBindings::BindContentGetters(Di::Container& container)
{
    using F = LevelContentFactories;
    // NetLevelEntity is bound twice, and the id tells the two apart; a request has to name
    // "Common" or "Daily".
    container.Bind<Net::NetLevelEntity>()
        .WithId("Common")
        .FromFactory(
            [](Di::Container& c)
            { return F::GetNetLevelEntity(c.Resolve<TarnelSDK::Word>(), c.Resolve<LevelDataController>()); })
        .AsTransient();
    container.Bind<Net::NetLevelEntity>()
        .WithId("Daily")
        .FromFactory(
            [](Di::Container& c)
            { return F::GetDailyEntity(c.Resolve<TarnelSDK::Word>(), c.Resolve<LevelDataController>()); })
        .AsTransient();
    container.Bind<Net::CluesDailyEntity>()
        .FromFactory([] { return F::GetCluesDailyEntity(); })
        .AsTransient();
    container.Bind<Net::PhotoDailyEntity>()
        .FromFactory([] { return F::GetPhotoDailyEntity(); })
        .AsTransient();
    // Transient, so a request works from the controller as it is at that moment. An entity kept
    // from an earlier request does not follow later changes.
    container.Bind<Net::RebuildEntity>()
        .FromFactory(
            [](Di::Container& c)
            { return F::GetRebuildEntity(c.Resolve<TarnelSDK::Word>(), c.Resolve<LevelDataController>()); })
        .AsTransient();
    container.Bind<Net::ShuffleEntity>()
        .FromFactory(
            [](Di::Container& c)
            { return F::GetShuffleEntity(c.Resolve<TarnelSDK::Word>(), c.Resolve<LevelDataController>()); })
        .AsTransient();
}

void LevelBindings::BindLevelInfoEntity(Di::Container& container)
{
    // The factory receives the whole container, so what it depends on shows in
    // CreateLevelInfoEntity and not in this binding.
    container.Bind<LevelInfoEntity>()
        .FromFactory([](Di::Container& c) { return LevelContentFactories::CreateLevelInfoEntity(c); })
        .AsTransient();
}

void LevelBindings::BindLevelRecords(Di::Container& container)
{
    using F = LevelContentFactories;
    // Limited to LevelDataController, which thereby owns access to the record; another class that
    // asks for "Common" is not served by this binding.
    container.Bind<LevelEntity>()
        .WithId("Common")
        .FromFactory([](Di::Container& c) { return F::CreateLevelEntity(c); })
        .WhenInjectedInto<LevelDataController>();
    container.Bind<LevelEntity>()
        .WithId("Photo")
        .FromFactory([] { return F::CreatePhotoLevelEntity(); })
        .AsTransient();
    // The id differs from the factory's name: "Parrot" delivers the clues record. Requests must
    // use the id, so renaming it here alone would break them.
    container.Bind<LevelEntity>()
        .WithId("Parrot")
        .FromFactory([] { return F::CreateCluesLevelEntity(); })
        .AsTransient();
    container.Bind<LevelEntity>()
        .WithId("Quotes")
        .FromFactory([] { return F::CreateQuotesLevelEntity(); })
        .AsTransient();
    container.Bind<LevelEntity>()
        .WithId("Daily")
        .FromFactory([] { return F::CreateDailyLevelEntity(); })
        .AsTransient();
}

void LevelBindings::BindLevelDataController(Di::Container& container)
{
    // A single instance stands behind the class and its interfaces, so the content factories and
    // the life-cycle calls share the same level state.
    container.BindWithInterfaces<LevelDataController>().AsSingle();
}

} // namespace Game::Entity
