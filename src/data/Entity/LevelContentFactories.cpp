// Asking the library for content and reading its answers under a guard; the level records.
#include "data/Entity/LevelContentFactories.h"

#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Net/ContentRules.h"
#include "data/SDK/Word.h"
#include "di/Container.h"
#include "docdb/Collection.h"
#include "engine/Debug.h"
#include "engine/JsonLimits.h"

#include <exception>

namespace Game::Entity
{
namespace
{

// `answer` read as record T; none (logged with the text) when it is not a JSON object.
template <class T> std::optional<T> ReadAnswer(std::string_view what, const std::string& answer)
{
    // The limits are checked before parsing, so text over them never reaches the parser. An empty
    // document stands in for it, and the first test of the condition below rejects it.
    const bool withinLimits = Engine::CheckJsonLimits(answer).empty();
    // With the last argument false the parser raises nothing on malformed text but returns a
    // discarded value, which is why is_discarded is tested before the record is read.
    const auto json = withinLimits ? DocDb::Document::parse(answer, nullptr, false) : DocDb::Document();
    T record{};
    if (!withinLimits || json.is_discarded() || !DocDb::FromDocument(json, record))
    {
        Engine::Debug::LogError(std::string(what) + " unreadable answer: " + answer);
        return std::nullopt;
    }
    return record;
}

// Runs a library call; a failure it raises is logged and gives the empty text.
template <class F> std::string Ask(std::string_view what, F&& call)
{
    try
    {
        std::string answer = call();
        // The library refuses a call it cannot answer with {"error":"<reason>"}: no answer.
        if (answer.starts_with("{\"error\":"))
        {
            // Refusals, exceptions and truly empty answers all end as the empty text, so callers
            // need a single empty() test. Only text that begins exactly with the error key counts
            // as a refusal.
            Engine::Debug::LogError(std::string(what) + " refused: " + answer);
            return {};
        }
        return answer;
    }
    catch (const std::exception& error)
    {
        Engine::Debug::LogError(std::string(what) + " failed: " + error.what());
    }
    catch (...)
    {
        // Catches what does not derive from std::exception, so nothing raised by the call itself
        // gets past this function.
        Engine::Debug::LogError(std::string(what) + " failed");
    }
    return {};
}

// Sets nothing but the id and touches no collection; the other fields keep the defaults of
// LevelEntity until content is applied to the record.
std::shared_ptr<LevelEntity> NewDailyRecord(std::int64_t id)
{
    auto record = std::make_shared<LevelEntity>();
    record->Id = id;
    return record;
}

} // namespace

// Opens the file-local reader to callers elsewhere for this one record type, with the same limits
// check and logging.
std::optional<Net::NetLevelEntity> LevelContentFactories::ReadLevel(std::string_view what,
                                                                    const std::string& answer)
{
    return ReadAnswer<Net::NetLevelEntity>(what, answer);
}

std::shared_ptr<Net::ChapterEntity> LevelContentFactories::GetChapterEntity(TarnelSDK::Word& word)
{
    const std::string answer = Ask("SDK-GetChapter", [&] { return word.GetChapter(); });
    if (answer.empty())
    {
        return nullptr;
    }
    auto chapter = ReadAnswer<Net::ChapterEntity>("SDK-GetChapter", answer);
    return chapter ? std::make_shared<Net::ChapterEntity>(*chapter) : nullptr;
}

std::shared_ptr<Net::NetLevelEntity>
LevelContentFactories::GetNetLevelEntity(TarnelSDK::Word& word, const LevelDataController& level)
{
    // For a numbered level, Id and IsPlayed both read the controller's level statistics, so
    // LoadNumbered must put the new statistics in place before it asks for content. Otherwise the
    // request would be for the previous level.
    const auto levelId = static_cast<std::int32_t>(level.Id());
    const bool played = level.IsPlayed();
    const std::string answer =
        Ask("SDK-GetLevelContent", [&] { return word.GetLevelContent(levelId, played); });
    if (answer.empty())
    {
        return nullptr;
    }
    // Repeats the guard of ReadAnswer instead of calling it, because here an unreadable answer
    // must also go out as an event, and the log text differs.
    const bool withinLimits = Engine::CheckJsonLimits(answer).empty();
    const auto json = withinLimits ? DocDb::Document::parse(answer, nullptr, false) : DocDb::Document();
    auto entity = std::make_shared<Net::NetLevelEntity>();
    if (!withinLimits || json.is_discarded() || !DocDb::FromDocument(json, *entity))
    {
        word.Event({{"level_content", answer}});
        Engine::Debug::LogError("SDK-GetLevelContent  error id = " + std::to_string(levelId) +
                                ", message :" + answer);
        return nullptr;
    }
    // Only theme, words, size and board are replaced; content_id stays the library's. Level 1
    // therefore still needs a readable answer, since an empty or unreadable one has already
    // returned null above.
    if (levelId == 1)
    {
        entity->level_content.theme = FirstLevelTheme;
        entity->level_content.w = FirstLevelWords;
        entity->level_content.rc = FirstLevelRc;
        // The 25 characters fill the 5 x 5 grid, top row first: 0C000, 0P000, 0I000, 0NRED, KKALB.
        // The 12 letters are exactly those of PINK, BLACK and RED. Once PINK leaves the second
        // column, its C falls into the bottom row and gives KCALB, which is BLACK read leftward.
        entity->level_content.mtx = FirstLevelMtx;
    }
    return entity;
}

std::vector<std::string> LevelContentFactories::AnswerWords(TarnelSDK::Word& word, std::int32_t level)
{
    // Level 1 is answered without a library call, so its words are available even when the library
    // gives nothing.
    if (level == 1)
    {
        return Net::ContentRules::SplitWords(FirstLevelWords, true);
    }
    // The replay flag is fixed to false, so the result does not depend on whether the player has
    // completed the level.
    const std::string answer = Ask("SDK-GetLevelContent", [&] { return word.GetLevelContent(level, false); });
    if (answer.empty() || !Engine::CheckJsonLimits(answer).empty())
    {
        return {};
    }
    const auto json = DocDb::Document::parse(answer, nullptr, false);
    Net::NetLevelEntity entity;
    if (json.is_discarded() || !DocDb::FromDocument(json, entity))
    {
        return {};
    }
    return Net::ContentRules::SplitWords(entity.level_content.w, true);
}

std::shared_ptr<Net::NetLevelEntity> LevelContentFactories::GetDailyEntity(TarnelSDK::Word& word,
                                                                           const LevelDataController& level)
{
    // LevelDataController::GetDailyEntity sets StartDate before it fetches content; a date set
    // later would have no effect on this request.
    const std::string date = level.StartDate;
    Engine::Debug::Log("SDK-GetDailyChallenge  time = " + date);
    const std::string answer = Ask("SDK-GetDailyChallenge", [&] { return word.GetDailyChallenge(date); });
    Engine::Debug::Log("SDK-GetDailyChallenge  message = " + answer);
    if (answer.empty())
    {
        return nullptr;
    }
    auto entity = ReadAnswer<Net::NetLevelEntity>("SDK-GetDailyChallenge", answer);
    return entity ? std::make_shared<Net::NetLevelEntity>(std::move(*entity)) : nullptr;
}

std::shared_ptr<Net::CluesDailyEntity> LevelContentFactories::GetCluesDailyEntity()
{
    // Clue challenges do not come through here: LevelDataController::GetCluesDailyEntity reads
    // them from its collection by level number.
    return nullptr;
}

std::shared_ptr<Net::PhotoDailyEntity> LevelContentFactories::GetPhotoDailyEntity()
{
    // Picture challenges are likewise read from a collection, in
    // LevelDataController::GetPhotoDailyEntity.
    return nullptr;
}

std::shared_ptr<Net::RebuildEntity> LevelContentFactories::GetRebuildEntity(TarnelSDK::Word& word,
                                                                            const LevelDataController& level)
{
    // The lambda captures these parameters by reference, which holds because Ask runs it before
    // returning.
    const RebuildEntityParams params = level.GetRebuildEntityParams();
    const std::string answer =
        Ask("SDK-IsNeedRebuild",
            [&] { return word.IsNeedRebuild(params.levelId, params.mtx, params.remainWords, params.rc); });
    if (answer.empty())
    {
        return nullptr;
    }
    auto entity = ReadAnswer<Net::RebuildEntity>("SDK-IsNeedRebuild", answer);
    return entity ? std::make_shared<Net::RebuildEntity>(std::move(*entity)) : nullptr;
}

std::shared_ptr<Net::ShuffleEntity> LevelContentFactories::GetShuffleEntity(TarnelSDK::Word& word,
                                                                            const LevelDataController& level)
{
    const RebuildEntityParams params = level.GetRebuildEntityParams();
    std::string answer =
        Ask("SDK-Shuffle",
            [&] { return word.Shuffle(params.levelId, params.mtx, params.remainWords, params.rc); });
    if (answer.empty())
    {
        return nullptr;
    }
    // The answer is handed on as raw text and not read as JSON here, so any answer that is neither
    // empty nor a refusal gives a record.
    return std::make_shared<Net::ShuffleEntity>(std::move(answer));
}

std::shared_ptr<LevelEntity> LevelContentFactories::CreateLevelEntity(Di::Container& container)
{
    const auto& collection = container.Resolve<DocDb::Collection<LevelEntity>>();
    // One record with the fixed id 1 serves whichever numbered level is in progress, while the
    // statistics have one record per level, with the level number as id.
    if (auto stored = collection.FindById(1))
    {
        return std::make_shared<LevelEntity>(std::move(*stored));
    }
    auto record = std::make_shared<LevelEntity>();
    record->Id = 1;
    // Inserted at once, so that record 1 is already in the collection when
    // LevelDataController::StoreCurrent updates it.
    collection.Insert(*record);
    return record;
}

std::shared_ptr<LevelInfoEntity> LevelContentFactories::CreateLevelInfoEntity(Di::Container& container)
{
    const auto& progress = container.Resolve<GlobalDataController>();
    return ReadOrCreateLevelInfo(container.Resolve<DocDb::Collection<LevelInfoEntity>>(),
                                 progress.CurrentLevel());
}

std::shared_ptr<LevelInfoEntity>
LevelContentFactories::ReadOrCreateLevelInfo(const DocDb::Collection<LevelInfoEntity>& collection,
                                             std::int64_t level)
{
    if (auto stored = collection.FindById(level))
    {
        return std::make_shared<LevelInfoEntity>(std::move(*stored));
    }
    // A level without statistics starts with zero counts, so IsPlayed is false for it and its
    // content is requested as a first play.
    auto record = std::make_shared<LevelInfoEntity>();
    record->Id = level;
    collection.Insert(*record);
    return record;
}

std::shared_ptr<LevelEntity> LevelContentFactories::CreatePhotoLevelEntity()
{
    return NewDailyRecord(2);
}

std::shared_ptr<LevelEntity> LevelContentFactories::CreateCluesLevelEntity()
{
    return NewDailyRecord(3);
}

std::shared_ptr<LevelEntity> LevelContentFactories::CreateQuotesLevelEntity()
{
    return NewDailyRecord(5);
}

std::shared_ptr<LevelEntity> LevelContentFactories::CreateDailyLevelEntity()
{
    return NewDailyRecord(4);
}

} // namespace Game::Entity
