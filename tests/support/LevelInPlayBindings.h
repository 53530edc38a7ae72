// The bindings of the level in play over two in-memory databases, shared by the level tests and
// the level benchmark: the facade given, the player's and the word database's collections, the
// content getters, the statistics of a level the caller names, the daily state and the records.
#pragma once

#include "data/Entity/EntityFactories.h"
#include "data/Entity/LevelBindings.h"
#include "data/Entity/LevelContentFactories.h"
#include "data/Entity/LevelDataController.h"
#include "data/SDK/Word.h"
#include "di/Container.h"
#include "docdb/Database.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace TestSupport
{

template <class T> void BindCollection(Di::Container& c, DocDb::Database& database)
{
    c.Bind<DocDb::Collection<T>>().FromInstance(
        std::make_shared<DocDb::Collection<T>>(database.GetCollection<T>()));
}

// Binds the level in play in `c` (not yet initialised). `currentLevel` gives the level whose
// statistics are bound, asked at each resolve.
inline void BindLevelInPlay(Di::Container& c, std::shared_ptr<TarnelSDK::Word> word, DocDb::Database& player,
                            DocDb::Database& words, std::function<std::int64_t()> currentLevel)
{
    using namespace Game::Entity;
    c.Bind<TarnelSDK::Word>().FromInstance(std::move(word));
    BindCollection<LevelEntity>(c, player);
    BindCollection<LevelInfoEntity>(c, player);
    BindCollection<DailyInfoEntity>(c, player);
    BindCollection<Net::CluesDailyEntity>(c, words);
    BindCollection<Net::PhotoDailyEntity>(c, words);
    BindCollection<Net::QuotesDailyEntity>(c, words);
    LevelBindings::BindContentGetters(c);
    c.Bind<LevelInfoEntity>()
        .FromFactory(
            [currentLevel = std::move(currentLevel)](Di::Container& in)
            {
                return LevelContentFactories::ReadOrCreateLevelInfo(
                    in.Resolve<DocDb::Collection<LevelInfoEntity>>(), currentLevel());
            })
        .AsTransient();
    c.Bind<DailyInfoEntity>().FromFactory(&EntityFactories::CreateDailyInfoEntity);
    LevelBindings::BindLevelRecords(c);
    LevelBindings::BindLevelDataController(c);
}

} // namespace TestSupport
