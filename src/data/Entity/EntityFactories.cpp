// First-run values of the player records and their creation.
#include "data/Entity/EntityFactories.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game::Entity
{

// Builds the first-run player records and supplies the stored or new record of id 1 to the
// container. Each Create method prepares a first-run value and passes it to ReadOrCreateIn, which
// uses it only when the collection holds no such document. SameValue serves the separate check of
// whether a stored document survives being read into its record type, and calls itself for nested
// objects and arrays.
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
    // Holds just "1", so the theme shown at first, ShowThemeId 1, is among the gained ones.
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

bool EntityFactories::SameValue(const DocDb::Document& stored, const DocDb::Document& read)
{
    // One float side is enough: a stored whole number 3 may read back as 3.0 and must still match.
    // A text against a float fails below.
    if (stored.is_number_float() || read.is_number_float())
    {
        if (!stored.is_number() || !read.is_number())
        {
            return false;
        }
        const double a = stored.get<double>();
        const double b = read.get<double>();
        // The tolerance is relative. A stored 0.1 kept in 32 bits reads back as about
        // 0.1000000015, off by 1.5e-9 where 1e-7 is allowed.
        return a == b || std::fabs(a - b) <= 1e-6 * std::max(std::fabs(a), std::fabs(b));
    }
    if (stored.is_object() && read.is_object())
    {
        // With equal sizes, finding each stored key in `read` proves that both hold the same keys.
        if (stored.size() != read.size())
        {
            return false;
        }
        for (auto it = stored.begin(); it != stored.end(); ++it)
        {
            const auto other = read.find(it.key());
            if (other == read.end() || !SameValue(*it, *other))
            {
                return false;
            }
        }
        return true;
    }
    if (stored.is_array() && read.is_array())
    {
        if (stored.size() != read.size())
        {
            return false;
        }
        // Elements are compared by position, so the same values in another order count as
        // different.
        for (std::size_t i = 0; i < stored.size(); ++i)
        {
            if (!SameValue(stored[i], read[i]))
            {
                return false;
            }
        }
        return true;
    }
    // Whole numbers, texts and booleans must match exactly, so a number changed by a too narrow
    // member is noticed. An object against an array also ends here as unequal.
    return stored == read;
}

std::shared_ptr<GlobalEntity> EntityFactories::CreateGlobalEntity(Di::Container& container)
{
    return ReadOrCreateIn(container, NewGlobalEntity());
}

std::shared_ptr<RewardEntity> EntityFactories::CreateRewardEntity(Di::Container& container)
{
    // The member defaults of the record serve as its first-run values here; only the global and
    // setting records have a builder of their own.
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
