// Fuzz target: a stored player record with damaged values, checked as the start-up checks it
// before the game reads it (a value its member cannot hold is refused, the record as a whole).
// A record the check accepts reads back and, written again as a save writes it, is accepted
// again: the game never refuses its own saves.
#include "FuzzInput.h"
#include "data/Entity/DailyRecords.h"
#include "data/Entity/EntityFactories.h"
#include "data/Entity/PlayerRecords.h"
#include "docdb/Document.h"
#include "docdb/Record.h"

#include <cstdlib>

namespace
{
template <class T> void Check(const DocDb::Document& doc)
{
    if (!Game::Entity::EntityFactories::StoredRecordProblem<T>(doc).empty())
    {
        return;
    }
    T record{};
    if (!DocDb::FromDocument(doc, record))
    {
        std::abort(); // accepted, yet not readable
    }
    const auto saved = DocDb::ParseDocument(DocDb::DumpDocument(DocDb::ToDocument(record)));
    if (!saved || !Game::Entity::EntityFactories::StoredRecordProblem<T>(*saved).empty())
    {
        std::abort(); // the game's own save of an accepted record is refused
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Game::Entity;
    const auto doc = DocDb::ParseDocument(Fuzz::AsText(data, size));
    if (!doc)
    {
        return 0;
    }
    Check<GlobalEntity>(*doc);
    Check<RewardEntity>(*doc);
    Check<SettingEntity>(*doc);
    Check<NewerGuideEntity>(*doc);
    Check<BonusWordEntity>(*doc);
    Check<CorrectWordFirstEntity>(*doc);
    Check<TodayDailyEntity>(*doc);
    Check<DailyInfoEntity>(*doc);
    return 0;
}
