// The getters and factories by which the game scene's container hands out level content and the
// level records.
#pragma once

#include "data/Entity/LevelRecords.h"
#include "data/Net/ContentRecords.h"
#include "docdb/Collection.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Di
{
class Container;
}

namespace TarnelSDK
{
class Word;
}

namespace Game::Entity
{

class LevelDataController;

// Each getter asks the library anew (through the game's TarnelSDK::Word) and gives nothing (null) when it
// answers nothing. Every answer is read under a guard: an answer that cannot be read is logged
// with its text and counts as no answer; a failure raised by the call itself is logged the same
// way. The factories of the level records read or create them in the player database.
class LevelContentFactories
{
public:
    // The built-in first level, used for level 1 whatever the library sends.
    static constexpr const char* FirstLevelTheme = "COLORS";
    static constexpr const char* FirstLevelWords = "PINK,BLACK,RED";
    static constexpr const char* FirstLevelRc = "5,5";
    static constexpr const char* FirstLevelMtx = "0C0000P0000I0000NREDKKALB";

    // Chapter sizes ("getChapter").
    static std::shared_ptr<Net::ChapterEntity> GetChapterEntity(TarnelSDK::Word& word);
    // The numbered level LevelDataController::Id, replayed when its statistics count a completion
    // ("getLevelContent"). Level 1 gets the built-in board with the library's ids. An unreadable
    // answer is sent to the library as the event {"level_content": answer} and logged as
    // "SDK-GetLevelContent  error id = <level>, message :<answer>".
    static std::shared_ptr<Net::NetLevelEntity> GetNetLevelEntity(TarnelSDK::Word& word,
                                                                  const LevelDataController& level);
    // The answer words of numbered level `level` as the library gives them ("getLevelContent", not
    // as a replay); level 1's built-in words. Empty when the library has no readable level.
    static std::vector<std::string> AnswerWords(TarnelSDK::Word& word, std::int32_t level);
    // The board-only daily of LevelDataController::StartDate ("getDailyChallenge").
    static std::shared_ptr<Net::NetLevelEntity> GetDailyEntity(TarnelSDK::Word& word,
                                                               const LevelDataController& level);
    // Always nothing.
    static std::shared_ptr<Net::CluesDailyEntity> GetCluesDailyEntity();
    static std::shared_ptr<Net::PhotoDailyEntity> GetPhotoDailyEntity();
    // The rebuild verdict for the board in play ("isNeedRebuild").
    static std::shared_ptr<Net::RebuildEntity> GetRebuildEntity(TarnelSDK::Word& word,
                                                                const LevelDataController& level);
    // A shuffled board for the board in play ("shuffle", with the facade's column shift).
    static std::shared_ptr<Net::ShuffleEntity> GetShuffleEntity(TarnelSDK::Word& word,
                                                                const LevelDataController& level);

    // The numbered-level record (id 1) as stored, or created with an empty spyglass word and hint
    // map and inserted. Asks the container for the LevelEntity collection.
    static std::shared_ptr<LevelEntity> CreateLevelEntity(Di::Container& container);
    // The statistics of the player's current level (GlobalDataController::CurrentLevel) as stored,
    // or created with empty texts and zero counts and inserted.
    static std::shared_ptr<LevelInfoEntity> CreateLevelInfoEntity(Di::Container& container);
    // The statistics of `level` in `collection`, created when missing.
    static std::shared_ptr<LevelInfoEntity>
    ReadOrCreateLevelInfo(const DocDb::Collection<LevelInfoEntity>& collection, std::int64_t level);
    // New in-memory records of the daily kinds (ids 2, 3, 5 and 4), never stored.
    static std::shared_ptr<LevelEntity> CreatePhotoLevelEntity();
    static std::shared_ptr<LevelEntity> CreateCluesLevelEntity();
    static std::shared_ptr<LevelEntity> CreateQuotesLevelEntity();
    static std::shared_ptr<LevelEntity> CreateDailyLevelEntity();

    // Reads a level answer: none (logged with the text) when it is not a JSON object.
    static std::optional<Net::NetLevelEntity> ReadLevel(std::string_view what, const std::string& answer);
};

} // namespace Game::Entity
