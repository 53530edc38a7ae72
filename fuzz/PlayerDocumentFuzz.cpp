// Fuzz target: a stored player document read back from the player database into each player
// record, then written again as a save would.
#include "FuzzInput.h"
#include "data/Entity/DailyRecords.h"
#include "data/Entity/LevelRecords.h"
#include "data/Entity/PlayerRecords.h"
#include "docdb/Document.h"
#include "docdb/Record.h"

namespace
{
template <class T> void ReadBack(const DocDb::Document& doc)
{
    T record{};
    if (DocDb::FromDocument(doc, record))
    {
        DocDb::DumpDocument(DocDb::ToDocument(record));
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
    ReadBack<GlobalEntity>(*doc);
    ReadBack<RewardEntity>(*doc);
    ReadBack<SettingEntity>(*doc);
    ReadBack<NewerGuideEntity>(*doc);
    ReadBack<BonusWordEntity>(*doc);
    ReadBack<CorrectWordFirstEntity>(*doc);
    ReadBack<LimitGiftEntity>(*doc);
    ReadBack<LevelEntity>(*doc);
    ReadBack<LevelInfoEntity>(*doc);
    ReadBack<TodayDailyEntity>(*doc);
    ReadBack<DailyEntity>(*doc);
    ReadBack<DailyInfoEntity>(*doc);
    return 0;
}
