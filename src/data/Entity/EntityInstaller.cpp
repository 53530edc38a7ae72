// The bindings of the player records, in the order the game scene relies on.
#include "data/Entity/EntityInstaller.h"

#include "data/Entity/DailyDataController.h"
#include "data/Entity/EntityFactories.h"
#include "data/Entity/GlobalDataController.h"

namespace Game::Entity
{

template <DocDb::Record T> void EntityInstaller::BindPlayerCollection()
{
    GetContainer().Bind<DocDb::Collection<T>>().FromFactory(&CreatePlayerCollection<T>).AsSingle();
}

void EntityInstaller::InstallBindings()
{
    Di::Container& container = GetContainer();

    // 1. LEVEL-CONTENT LIBRARY: the facade starts the library here (initSDK with the app key and
    //    the channel id), before anything else is bound.

    // 2. LEVEL-CONTENT: ChapterEntity, made on every request.

    // 3. The six records of GlobalDataController, each after its collection.
    BindPlayerCollection<GlobalEntity>();
    container.Bind<GlobalEntity>()
        .FromFactory(&EntityFactories::CreateGlobalEntity)
        .WhenInjectedInto<GlobalDataController>();
    BindPlayerCollection<RewardEntity>();
    container.Bind<RewardEntity>()
        .FromFactory(&EntityFactories::CreateRewardEntity)
        .WhenInjectedInto<GlobalDataController>();
    BindPlayerCollection<SettingEntity>();
    container.Bind<SettingEntity>()
        .FromFactory(&EntityFactories::CreateSettingEntity)
        .WhenInjectedInto<GlobalDataController>();
    BindPlayerCollection<NewerGuideEntity>();
    container.Bind<NewerGuideEntity>()
        .FromFactory(&EntityFactories::CreateGuideEntity)
        .WhenInjectedInto<GlobalDataController>();
    BindPlayerCollection<BonusWordEntity>();
    container.Bind<BonusWordEntity>()
        .FromFactory(&EntityFactories::CreateBonusWordEntity)
        .WhenInjectedInto<GlobalDataController>();
    BindPlayerCollection<CorrectWordFirstEntity>();
    container.Bind<CorrectWordFirstEntity>()
        .FromFactory(&EntityFactories::CreateCorrectEntity)
        .WhenInjectedInto<GlobalDataController>();

    // 4. The limited-offer collection (the player state and the limited-offer service).
    BindPlayerCollection<LimitGiftEntity>();

    // 5. The player state: its class alone, never driven.
    container.Bind<GlobalDataController>().AsSingle();

    // 6. LEVEL-CONTENT: the content getters, made on every request: NetLevelEntity "Common" and
    //    "Daily", CluesDailyEntity, PhotoDailyEntity, RebuildEntity, ShuffleEntity.

    // 7. Collections, in this order: LevelEntity, LevelInfoEntity (LEVEL-CONTENT), DailyInfoEntity,
    //    CluesDailyEntity, PhotoDailyEntity, QuotesDailyEntity (LEVEL-CONTENT, word database),
    //    TodayDailyEntity; then the day records of the calendar.
    BindPlayerCollection<DailyInfoEntity>();
    BindPlayerCollection<TodayDailyEntity>();
    BindPlayerCollection<DailyEntity>();

    // 8. The month record, for the calendar only.
    container.Bind<TodayDailyEntity>()
        .FromFactory(&EntityFactories::CreateTodayDailyEntity)
        .WhenInjectedInto<DailyDataController>();

    // 9. LEVEL-CONTENT: LevelInfoEntity of the current level, made on every request.

    // 10. The daily level record (LEVEL-CONTENT: supplied only to LevelDataController).
    container.Bind<DailyInfoEntity>().FromFactory(&EntityFactories::CreateDailyInfoEntity);

    // 11. LEVEL-CONTENT: LevelEntity "Common" for LevelDataController.
    // 12. LEVEL-CONTENT: LevelEntity "Photo", "Parrot", "Quotes", "Daily", made on every request.
    // 13. LEVEL-CONTENT: LevelDataController, single with its interfaces.
}

} // namespace Game::Entity
