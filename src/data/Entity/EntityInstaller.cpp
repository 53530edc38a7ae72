// The bindings of the player records, in the order the game scene relies on.
#include "data/Entity/EntityInstaller.h"

#include "data/Entity/DailyDataController.h"
#include "data/Entity/EntityFactories.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelBindings.h"
#include "data/Entity/LevelRecords.h"
#include "data/SDK/SDKConst.h"
#include "data/SDK/Word.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "framework/Core/StartupReport.h"
#include "framework/Persist/PersistCollections.h"

namespace Game::Entity
{

template <DocDb::Record T> void EntityInstaller::BindPlayerCollection()
{
    Framework::Persist::BindPersistCollection<T>(GetContainer(), Framework::Persist::ServiceType::Writeable);
}

template <DocDb::Record T>
std::string EntityInstaller::StoredProblem(Framework::Persist::PersistSystem& persist) const
{
    const auto stored = persist.GetWriteableCollection<T>().Documents().FindById(1);
    if (!stored)
    {
        return {};
    }
    std::string problem = EntityFactories::StoredRecordProblem<T>(*stored);
    if constexpr (std::is_same_v<T, GlobalEntity>)
    {
        GlobalEntity entity;
        if (problem.empty() && DocDb::FromDocument(*stored, entity))
        {
            const auto has = [&](const char* name)
            { return stored->contains(name) && !(*stored)[name].is_null(); };
            if (has("Coin") && entity.Coin < 0)
            {
                problem = "holds a negative coin balance";
            }
            else if ((has("Prop1") && entity.Prop1 < 0) || (has("Prop2") && entity.Prop2 < 0) ||
                     (has("Prop3") && entity.Prop3 < 0) || (has("Prop4") && entity.Prop4 < 0))
            {
                problem = "holds a negative prop stock";
            }
            else if (has("UnlockMaxLevel") && entity.UnlockMaxLevel < 1)
            {
                problem = "holds a highest unlocked level below 1";
            }
        }
    }
    return problem.empty() ? problem : "the record " + std::string(T::DocName) + " " + problem;
}

void EntityInstaller::RefuseDamagedRecords()
{
    Di::Container& container = GetContainer();
    auto* persist = container.TryResolve<Framework::Persist::PersistSystem>();
    if (persist == nullptr)
    {
        return;
    }
    std::string problem = StoredProblem<GlobalEntity>(*persist);
    for (const std::string& next :
         {StoredProblem<RewardEntity>(*persist), StoredProblem<SettingEntity>(*persist),
          StoredProblem<NewerGuideEntity>(*persist), StoredProblem<BonusWordEntity>(*persist),
          StoredProblem<CorrectWordFirstEntity>(*persist), StoredProblem<TodayDailyEntity>(*persist),
          StoredProblem<DailyInfoEntity>(*persist)})
    {
        if (problem.empty())
        {
            problem = next;
        }
    }
    if (problem.empty())
    {
        return;
    }
    Framework::Persist::Service::DatabaseService* player = nullptr;
    const std::string path = persist->Get(Framework::Persist::ServiceType::Writeable, player)
                                 ? player->Db().Path()
                                 : std::string("WordData.db");
    const std::string failure =
        "the saved game is damaged (" + problem + " in \"" + path +
        "\"). The file was left as it is; move it away to start a new game, then start again.";
    Engine::Debug::LogError("EntityInstaller: " + failure);
    // Closed first, so nothing of this run can be saved over the record.
    if (player != nullptr)
    {
        player->DestroyService();
    }
    if (auto* report = container.TryResolve<Framework::StartupReport>())
    {
        report->Fail(failure);
    }
    if (auto* app = container.TryResolve<Engine::Application>())
    {
        app->Quit();
    }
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
        {
            return std::shared_ptr<Config::IShownTheme>(std::shared_ptr<void>(),
                                                        &c.Resolve<GlobalDataController>());
        });
}

void EntityInstaller::InstallBindings()
{
    Di::Container& container = GetContainer();

    // A damaged player record ends the start before anything reads it.
    RefuseDamagedRecords();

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
