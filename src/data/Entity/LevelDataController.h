// The level or daily challenge in play: its records, words, hints, clues, saves and board grids.
#pragma once

#include "data/Controllers/ITutorialProgress.h"
#include "data/Entity/BoardGrid.h"
#include "data/Entity/DailyRecords.h"
#include "data/Entity/LevelBoard.h"
#include "data/Entity/LevelProgressRules.h"
#include "data/Entity/LevelRecords.h"
#include "data/Entity/LevelWords.h"
#include "data/Helpers/GameType.h"
#include "data/Net/ContentRecords.h"
#include "di/Container.h"
#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "docdb/Collection.h"
#include "engine/Math.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game::Entity
{

class GlobalDataController;

// The board parameters the library is asked about for a rebuild or a shuffle.
struct RebuildEntityParams
{
    // The content's level id for a numbered level, 0 otherwise.
    std::int32_t levelId = 0;
    // The current board string, the remaining answers joined by ",", the content's "rc".
    std::string mtx;
    std::string remainWords;
    std::string rc;
};

// Holds the level in play: its game type, level record (the stored numbered-level record, or a
// daily challenge's record made anew at each load), statistics, daily state, answer, found and
// bonus words, hint map, spyglass and parrot words, clues, and the board grids.
//
// Content comes from the container: the getters of NetLevelEntity "Common" and "Daily",
// RebuildEntity and ShuffleEntity (each resolve asks the library anew), LevelInfoEntity (the
// statistics of the player's current level, read afresh at each resolve) and the LevelEntity
// records "Photo", "Parrot", "Daily" and "Quotes"; the challenge documents come from the word
// database's collections. A load checks the content first: when there is none, or it is
// malformed (an "rc" that is not two positive integers, a board string that is not R * C
// characters, no answer words), the load returns false and nothing is switched.
//
// Board grids (held by a LevelBoard): x is the column from the left, y the row from the bottom.
// Reading a board string gives the block in cell (x, y) the node id y * C + x; the id then stays
// with its block when it falls or moves sideways with a closing column. Letters '0' and ids -1
// mark empty cells.
//
// Parts of their own, forwarded to: the rules of a numbered level's stored progress
// (LevelProgressRules), the words of the record (LevelWords, ClueCycle) and the grids (LevelBoard).
//
// Bound as a single instance with its interfaces; Initialize and Dispose do nothing. Main thread
// only; nothing here is re-entrant.
class LevelDataController : public Di::IInitializable, public Di::IDisposable
{
public:
    void Inject(Di::Injector& in);
    void Initialize() override {}
    void Dispose() override {}

    // ---- Loading. Each returns false, switching nothing, when no usable content can be had.

    // Loads the player's current numbered level: resumed from the stored record while the
    // content id of the content, the statistics and the record agree and `tutorial` is false,
    // otherwise started afresh from the content. A stored record whose answers were all found
    // (the level was won before its end was recorded) counts as won: the statistics get the
    // completion, the player moves on to the next level, and that level is loaded. Adds 1 to the
    // statistics' try count (held in memory until StartSaveLevelData).
    bool GetLevelEntity(bool tutorial);
    // GetLevelEntity(false): has the next level ready at start and after a success.
    bool PreloadLevelData();
    // Loads the board-only daily challenge of `startDate` ("yyyy-MM-dd"), always afresh.
    bool GetDailyEntity(const std::string& startDate);
    // Load a picture, quotation or clue challenge by its number, always afresh.
    bool GetPhotoDailyEntity(std::int32_t level);
    bool GetQuotesDailyEntity(std::int32_t level);
    bool GetCluesDailyEntity(std::int32_t level);

    // ---- Saves. Each returns whether the level record was stored: false for a daily
    // challenge, whose record is never stored (dailies start afresh by design), or when the
    // store refused the write.

    // Stores the statistics (numbered level) or today's daily state, then the level record.
    bool StartSaveLevelData();
    // When no answer remains, records the completion (played count + 1 and try count 0, or
    // today's daily complete) and stores it; then stores the level record.
    bool EndSaveLevelData();
    // Stores the level record.
    bool SaveLevelData();
    // Sets the spyglass word and stores the record.
    bool SaveTipId(const std::string& word);
    // Sets the parrot word; stores the record unless a parrot tutorial step is in progress.
    bool SaveParrotWord(const std::string& word);

    // ---- Words.

    // Marks answer `idx` found (it moves to GainWords, its entry in Words becomes empty, one
    // answer less remains) and refreshes the remaining words. Saves nothing. An index outside
    // Words or of an answer already found is ignored.
    void ClearWord(int idx);
    // ReminderWords := the answers not found, in order; LastRawReminderWords := the previous
    // RawReminderWords; RawReminderWords := ReminderWords joined by ",".
    void GetReminderWords();
    // Adds a new bonus word and stores the record (true); false, storing nothing, when the word
    // was found before.
    bool GainBonus(const std::string& word);
    // Index of the first answer equal to `word` (ordinal), or -1.
    int FindIndex(const std::string& word) const;

    // ---- Hints.

    // Records letter `index` of `word` as revealed and stores the record.
    void SetTipMap(const std::string& word, std::int32_t index);
    // Empties the hint map and stores the record.
    void ClearTipMap();
    // Every answer of the level (found or not) as the answer list shows them: shorter words
    // first, words of equal length in the content's order. Hint letter codes are
    // (1-based position in this list) * 100 + letter index.
    std::vector<std::string> AnswerListWords() const;
    // The hint letter code of letter `letterIndex` of the answer at 1-based `position` of
    // AnswerListWords, and the two parts of a code.
    static constexpr std::int32_t TipCode(std::int32_t position, std::int32_t letterIndex)
    {
        return position * 100 + letterIndex;
    }
    static constexpr std::int32_t TipCodePosition(std::int32_t code) { return code / 100; }
    static constexpr std::int32_t TipCodeLetter(std::int32_t code) { return code % 100; }

    // ---- Clues (clue challenge): the next clue sentence of the first remaining answer, cycling
    // through its clues from the first; the empty text in other levels or when it has none.
    std::string GetClues();

    // ---- The level in play.
    Game::GameType GameType() const { return _gameType; }
    // The level number for a numbered level, otherwise the id of today's daily state (1).
    std::int64_t Id() const;
    // The level number for a numbered level, 0 otherwise.
    std::int64_t GetId() const;
    // The event log's game-type code: Common 1, Photo 2, Parrot 3, Daily 1, Quotes 5.
    std::int32_t GetGameType() const;
    // Content id and title: the statistics' for a numbered level, today's daily state's otherwise.
    std::string ContentId() const;
    std::string NetTheme() const;
    // No load counted yet (try count 0).
    bool IsFirstEntry() const;
    // The numbered level was completed before.
    bool IsPlayed() const;
    // The statistics of the numbered level in play; null before the first numbered load.
    const LevelInfoEntity* LevelInfo() const { return _levelInfoEntity.get(); }

    std::vector<std::string> ReminderWords;
    std::string RawReminderWords;
    std::string LastRawReminderWords;
    // The date of a board-only daily ("yyyy-MM-dd").
    std::string StartDate;

    // Pass-through members of the level record.
    std::int32_t Row() const { return Current().Row; }
    std::int32_t Column() const { return Current().Column; }
    std::int32_t RawRow() const { return Current().RawRow; }
    std::int32_t RawColumn() const { return Current().RawColumn; }
    const std::vector<std::string>& Words() const { return Current().Words; }
    const std::vector<std::string>& GainWords() const { return Current().GainWords; }
    const std::vector<std::string>& BonusWords() const { return Current().BonusWords; }
    const std::string& RawMtx() const { return Current().RawMTX; }
    const std::string& LastRawMtx() const { return Current().LastRawMTX; }
    const std::string& TipWord() const { return Current().TipWord; }
    const std::string& ParrotWord() const { return Current().ParrotWord; }
    const std::string& ContentRc() const { return Current().ContentRc; }
    std::int32_t Remainder() const { return Current().Remainder; }
    const std::map<std::string, std::set<std::int32_t>>& TipMap() const { return Current().TipMap; }
    const std::map<std::string, std::string>& Coords() const { return Current().Coords; }
    const std::string& Sentence() const { return Current().Sentence; }
    // The level record in play.
    const LevelEntity& CurrentLevelEntity() const { return Current(); }
    // The picture's asset key: "Assets/AssetBundle/Photo/" + the image name, a ".jpg" ending
    // becoming ".png"; empty when no picture challenge was loaded.
    std::string PhotoName() const;
    // Always empty.
    std::string GetPhotoDailyJson() const { return {}; }
    std::string GetCluesDailyJson() const { return {}; }

    // ---- Board grids.

    // Letters ('0' empty) and node ids (-1 empty) of the cells, [RawRow, RawColumn].
    const BoardGrid<char>& CMatrix() const { return _board.Letters(); }
    const BoardGrid<std::int32_t>& Matrix() const { return _board.Ids(); }
    // After a fall: filled cells per column. After ReplaceActualRows: 1 for a filled column, 0
    // for an empty one.
    const std::vector<std::int32_t>& ActualRows() const { return _board.ActualRows(); }

    // Builds both grids from a board string of RawRow * RawColumn characters (top row first);
    // fresh node ids y * C + x; a pending column closing is dropped. Missing characters of a
    // short string read as empty cells (logged).
    void ResolveMatrix(const std::string& mtx);
    // The letter grid as a board string.
    std::string GetRawMatrix() const;
    // LastRawMTX := RawMTX (when a swipe ends).
    void CacheLastMatrix();
    // RawMTX := GetRawMatrix().
    void SaveMatrix();
    // Empties the cell of each id on the board; other ids are skipped.
    void ClearMatrix(const std::vector<std::int32_t>& ids);
    // Letters fall to the bottom of their columns; ActualRows and Row follow.
    void CutMatrix();
    // CutMatrix, then whether an empty column lies between filled columns.
    bool CutAndCheckerMatrix();
    // Closes empty columns toward the centre (a gap in the left half, column < C / 2, is filled
    // from the left, otherwise from the right) and stores the closed board in RawMTX. Both live
    // grids keep the fallen layout until ReplaceMatrix commits the closed letters and ids in one
    // step, so queries never mix the two layouts. Returns the ids that move, each once, in the
    // order they first moved. Call after a fall.
    std::vector<std::int32_t> CombineMatrix();
    // Commits the pending closing to both grids; nothing when none is pending.
    void ReplaceMatrix();
    // ActualRows := the filled-column marks of the last closing.
    void ReplaceActualRows();

    // The cell of an id (rows from 0 up, columns from the left); GlobalConst::ErrorVec2Int when not on the
    // board.
    Engine::Vector2Int GetVecByNodeId(std::int32_t id) const;
    std::vector<Engine::Vector2Int> GetVecByNodeIds(const std::vector<std::int32_t>& ids) const;
    // The id at a cell of rows 0 to Row - 1 and columns 0 to Column - 1; -1 elsewhere or when empty.
    std::int32_t GetNodeIdByVec(Engine::Vector2Int pos) const;
    // The letter of an id; '0' when not on the board.
    char GetCharByNodeId(std::int32_t id) const;
    // The letters of the ids in order; '\0' for an id not on the board.
    std::vector<char> GetStrByNodeIds(const std::vector<std::int32_t>& ids) const;
    // Direction of a selection from its first two cells: 1 rightward, 2 leftward, 3 downward,
    // 4 upward; 0 for fewer than two ids, an id not on the board, or the same cell.
    std::int32_t GetDirByNodeIds(const std::vector<std::int32_t>& ids) const;
    // (x + 1, RawRow - y): the 1-based column and row from the top the event log reports;
    // GlobalConst::ErrorVec2Int unchanged.
    Engine::Vector2Int ConvertRawCrood(Engine::Vector2Int pos) const;
    // (R, C) of an "rc" text; (0, 0) when it is not two positive integers.
    static std::pair<int, int> GetRowAndColumn(const std::string& rc);
    // What a rebuild or shuffle request sends.
    RebuildEntityParams GetRebuildEntityParams() const;

    // Asks the library whether the board must be rebuilt (numbered, picture and quotation
    // levels only; false without asking otherwise) and keeps the verdict.
    bool NeedFlush();
    // Reads the kept verdict's rebuilt board into the grids, RawMTX and Row (its fullest column);
    // false, changing nothing,
    // when there is no verdict or its board does not have the level's size or does not hold
    // exactly the letters of the blocks now on the board (new blocks would have no node).
    bool GetFlushEntity();
    // Asks for a shuffled board and reads it into the grids, RawMTX and Row; false, changing nothing,
    // when there is no answer or it does not have the level's size or the board's letters.
    bool GetShuffleEntity();
    // A debugging aid: formats a grid and discards the text.
    static void PrintMtx(const BoardGrid<std::int32_t>& grid);

private:
    struct SwitchState;

    LevelEntity& Current();
    const LevelEntity& Current() const;
    SwitchState Switched() const;
    void Restore(SwitchState state);
    bool LoadNumbered(bool tutorial, bool countWonRecord);
    bool LoadDailyDocument(Game::GameType type, const std::string& contentId, const std::string& w,
                           const std::string& theme, const std::string& rc, const std::string& mtx);
    void ApplyContent(LevelEntity& record, const std::string& contentId, const std::string& w,
                      const std::string& rc, const std::string& mtx, bool trimWords);
    void FinishDailyLoad();
    bool StoreCurrent();
    bool IsBoardOfLevelSize(const std::string& mtx) const;
    // Reads a rebuilt or shuffled board (`what` names it in the log) into the grids, RawMTX and
    // Row; false, changing nothing, when it does not have the level's size or the board's letters.
    bool TakeNewBoard(const std::string& mtx, const std::string& what);
    // The letters of `mtx` are exactly (as a multiset) the letters now on the board.
    bool HasTheBoardsLetters(const std::string& mtx) const;
    template <class T> std::shared_ptr<T> Fresh(std::string_view id = {});

    Di::Container* _diContainer = nullptr;
    DocDb::Collection<LevelInfoEntity>* _levelInfoCollection = nullptr;
    DocDb::Collection<LevelEntity>* _levelCollection = nullptr;
    DocDb::Collection<DailyInfoEntity>* _dailyInfoCollection = nullptr;
    DocDb::Collection<Net::CluesDailyEntity>* _cluesDailyCollection = nullptr;
    DocDb::Collection<Net::PhotoDailyEntity>* _photoDailyCollection = nullptr;
    DocDb::Collection<Net::QuotesDailyEntity>* _quotesDailyCollection = nullptr;
    Controllers::ITutorialProgress* _tutorialController = nullptr;
    GlobalDataController* _globalDataController = nullptr;
    DailyInfoEntity* _dailyInfoEntity = nullptr;
    LevelEntity* _levelEntity = nullptr;

    std::shared_ptr<LevelEntity> _dailyLevelEntity;
    LevelEntity* _currentLevelEntity = nullptr;
    std::shared_ptr<LevelInfoEntity> _levelInfoEntity;
    std::shared_ptr<Net::NetLevelEntity> _netLevelEntity;
    std::shared_ptr<Net::CluesDailyEntity> _cluesDailyEntity;
    std::shared_ptr<Net::PhotoDailyEntity> _photoDailyEntity;
    std::shared_ptr<Net::QuotesDailyEntity> _quotesDailyEntity;
    std::shared_ptr<Net::RebuildEntity> _rebuildEntity;
    Game::GameType _gameType = Game::GameType::Common;
    // The parts this class forwards to: the clue cycle of a clue challenge, the rules of the
    // stored progress (made at injection) and the grids of the board in play.
    ClueCycle _clueCycle;
    LevelProgressRules _progressRules;
    LevelBoard _board;
};

// The object bound for T (with id) made for this request, or null when the binding gives none.
template <class T> std::shared_ptr<T> LevelDataController::Fresh(std::string_view id)
{
    return _diContainer->ResolveOwned<T, LevelDataController>(id);
}

} // namespace Game::Entity
