// First-run values of the player records and their creation.
#include "data/Entity/EntityFactories.h"

#include <string>

namespace Game::Entity
{

TextSet EntityFactories::CreateInitThemeId(std::int32_t unlockMax)
{
    TextSet themes;
    for (std::int32_t id = 1; id <= unlockMax; ++id)
    {
        themes.emplace(std::to_string(id), std::monostate{});
    }
    return themes;
}

GlobalEntity EntityFactories::NewGlobalEntity()
{
    GlobalEntity entity;
    entity.Id = 1;
    entity.CurrentLevel = 1;
    entity.UnlockMaxLevel = 1;
    entity.Coin = 0;
    entity.ShowThemeId = 1;
    entity.DicGainThemeId = CreateInitThemeId(1);
    entity.FirstPlay = true;
    return entity;
}

SettingEntity EntityFactories::NewSettingEntity()
{
    SettingEntity entity;
    entity.Id = 1;
    entity.IsMusicOn = true;
    entity.IsSoundOn = true;
    entity.IsNotiOn = false;
    return entity;
}

std::shared_ptr<GlobalEntity> EntityFactories::CreateGlobalEntity(Di::Container& container)
{
    return ReadOrCreateIn(container, NewGlobalEntity());
}

std::shared_ptr<RewardEntity> EntityFactories::CreateRewardEntity(Di::Container& container)
{
    return ReadOrCreateIn(container, RewardEntity{});
}

std::shared_ptr<SettingEntity> EntityFactories::CreateSettingEntity(Di::Container& container)
{
    return ReadOrCreateIn(container, NewSettingEntity());
}

std::shared_ptr<NewerGuideEntity> EntityFactories::CreateGuideEntity(Di::Container& container)
{
    return ReadOrCreateIn(container, NewerGuideEntity{});
}

std::shared_ptr<BonusWordEntity> EntityFactories::CreateBonusWordEntity(Di::Container& container)
{
    return ReadOrCreateIn(container, BonusWordEntity{});
}

std::shared_ptr<CorrectWordFirstEntity> EntityFactories::CreateCorrectEntity(Di::Container& container)
{
    return ReadOrCreateIn(container, CorrectWordFirstEntity{});
}

std::shared_ptr<TodayDailyEntity> EntityFactories::CreateTodayDailyEntity(Di::Container& container)
{
    return ReadOrCreateIn(container, TodayDailyEntity{});
}

std::shared_ptr<DailyInfoEntity> EntityFactories::CreateDailyInfoEntity(Di::Container& container)
{
    return ReadOrCreateIn(container, DailyInfoEntity{});
}

} // namespace Game::Entity
