// How the player records of id 1 are read at their first injection, or created with their
// first-run values when missing.
#pragma once

#include "data/Entity/DailyRecords.h"
#include "data/Entity/PlayerRecords.h"
#include "di/Container.h"
#include "docdb/Collection.h"

#include <cstdint>
#include <memory>

namespace Game::Entity
{

// The record factories EntityInstaller binds. Each asks the container for the record's
// collection (bound before it), returns the stored document of id 1 as read (no default is
// applied again, nothing is migrated) or, when there is none, a new record with its first-run
// values, inserted before it is returned.
class EntityFactories
{
public:
    static std::shared_ptr<GlobalEntity> CreateGlobalEntity(Di::Container& container);
    static std::shared_ptr<RewardEntity> CreateRewardEntity(Di::Container& container);
    static std::shared_ptr<SettingEntity> CreateSettingEntity(Di::Container& container);
    static std::shared_ptr<NewerGuideEntity> CreateGuideEntity(Di::Container& container);
    static std::shared_ptr<BonusWordEntity> CreateBonusWordEntity(Di::Container& container);
    static std::shared_ptr<CorrectWordFirstEntity> CreateCorrectEntity(Di::Container& container);
    static std::shared_ptr<TodayDailyEntity> CreateTodayDailyEntity(Di::Container& container);
    static std::shared_ptr<DailyInfoEntity> CreateDailyInfoEntity(Di::Container& container);

    // The gained-theme set of a player who reached `unlockMax`: "1" to its decimal text.
    static TextSet CreateInitThemeId(std::int32_t unlockMax);

    // The first-run values of each record (id 1).
    static GlobalEntity NewGlobalEntity();
    static SettingEntity NewSettingEntity();

    // Empty when the stored document `doc` reads back into a T without losing anything: every
    // member of T that it holds (not null) keeps its value. Otherwise the first member that does
    // not (a text where a number belongs, a number beyond its member's range), as a phrase.
    template <DocDb::Record T> static std::string StoredRecordProblem(const DocDb::Document& doc)
    {
        T record{};
        if (!DocDb::FromDocument(doc, record))
        {
            return "is not an object";
        }
        const DocDb::Document back = DocDb::ToDocument(record);
        std::string problem;
        std::apply(
            [&](const auto&... member)
            {
                (
                    [&]
                    {
                        const std::string name(member.Name);
                        const auto stored = doc.find(name);
                        if (!problem.empty() || stored == doc.end() || stored->is_null())
                        {
                            return;
                        }
                        const auto read = back.find(name);
                        if (read == back.end() || !SameValue(*stored, *read))
                        {
                            problem = "holds a value of " + name + " that its type cannot hold";
                        }
                    }(),
                    ...);
            },
            T::DocMembers());
        return problem;
    }

    // The stored record of id 1 in `collection`, or `created` inserted there.
    template <DocDb::Record T>
    static std::shared_ptr<T> ReadOrCreate(const DocDb::Collection<T>& collection, T created)
    {
        if (auto stored = collection.FindById(1))
        {
            return std::make_shared<T>(std::move(*stored));
        }
        DocDb::SetId(created, 1);
        collection.Insert(created);
        return std::make_shared<T>(std::move(created));
    }

private:
    // Equal documents, numbers compared as the record keeps them (a 32-bit float reads back a
    // little off its decimal text).
    static bool SameValue(const DocDb::Document& stored, const DocDb::Document& read);

    template <DocDb::Record T> static std::shared_ptr<T> ReadOrCreateIn(Di::Container& container, T created)
    {
        return ReadOrCreate(container.Resolve<DocDb::Collection<T>>(), std::move(created));
    }
};

} // namespace Game::Entity
