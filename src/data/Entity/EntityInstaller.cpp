// The bindings of the player records, in the order the game scene relies on.
#include "data/Entity/EntityInstaller.h"

#include "data/Entity/DailyDataController.h"
#include "data/Entity/EntityFactories.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelBindings.h"
#include "data/Entity/LevelRecords.h"
#include "framework/Persist/PersistCollections.h"
#include "data/SDK/SDKConst.h"
#include "data/SDK/Word.h"
#include "engine/Debug.h"

namespace Game::Entity
{

template <DocDb::Record T> void EntityInstaller::BindPlayerCollection()
{
    Framework::Persist::BindPersistCollection<T>(GetContainer(), Framework::Persist::ServiceType::Writeable);
}

void EntityInstaller::StartLevelContentLibrary()
{
    if (_settings == nullptr)
    {
        Engine::Debug::LogWarning(
            "EntityInstaller: no settings; the level-content library starts without its app key");
    }
    const Engine::Settings fallback;
    const Engine::Settings& settings = _settings != nullptr ? *_settings : fallback;
    auto word = std::make_shared<TarnelSDK::Word>(_classRegistry, SDKConst::word_proxy_class(settings));
    GetContainer().Bind<TarnelSDK::Word>().FromInstance(word);
    word->initSDK(SDKConst::pid(settings), SDKConst::channel_id(settings));
}

void EntityInstaller::BindGlobalDataController(Di::Container& container)
{
    container.Bind<GlobalDataController>().AsSingle();
    // The same instance as the configuration lookups' shown theme, still never driven.
    container.Bind<Config::IShownTheme>().FromFactory(
        [](Di::Container& c)
        { return std::shared_ptr<Config::IShownTheme>(std::shared_ptr<void>(), &c.Resolve<GlobalDataController>()); });
}

void EntityInstaller::InstallBindings()
{
    Di::Container& container = GetContainer();

    // 1. The level-content library starts before anything else is bound.
    StartLevelContentLibrary();

    // 2. ChapterEntity, made on every request.
    LevelBindings::BindChapterEntity(container);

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
    BindGlobalDataController(container);

    // 6. The content getters, made on every request: NetLevelEntity "Common" and "Daily",
    //    CluesDailyEntity, PhotoDailyEntity, RebuildEntity, ShuffleEntity.
    LevelBindings::BindContentGetters(container);

    // 7. Collections, in this order: LevelEntity, LevelInfoEntity, DailyInfoEntity,
    //    CluesDailyEntity, PhotoDailyEntity, QuotesDailyEntity (word database), TodayDailyEntity;
    //    then the day records of the calendar.
    BindPlayerCollection<LevelEntity>();
    BindPlayerCollection<LevelInfoEntity>();
    BindPlayerCollection<DailyInfoEntity>();
    LevelBindings::BindChallengeCollections(container);
    BindPlayerCollection<TodayDailyEntity>();
    BindPlayerCollection<DailyEntity>();

    // 8. The month record, for the calendar only.
    container.Bind<TodayDailyEntity>()
        .FromFactory(&EntityFactories::CreateTodayDailyEntity)
        .WhenInjectedInto<DailyDataController>();

    // 9. LevelInfoEntity of the current level, made on every request.
    LevelBindings::BindLevelInfoEntity(container);

    // 10. The daily level record (LEVEL-CONTENT: supplied only to LevelDataController).
    container.Bind<DailyInfoEntity>().FromFactory(&EntityFactories::CreateDailyInfoEntity);

    // 11. LevelEntity "Common" for LevelDataController; 12. LevelEntity "Photo", "Parrot",
    //     "Quotes", "Daily", made on every request.
    LevelBindings::BindLevelRecords(container);
    // 13. LevelDataController, single with its interfaces.
    LevelBindings::BindLevelDataController(container);
}

} // namespace Game::Entity
