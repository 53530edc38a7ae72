// The rules of the board: building the stage, the selection under the finger, telling answer,
// bonus and wrong words apart, the board changes after an answer, and the hint queries.
#pragma once

#include "data/Entity/BoardGrid.h"
#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "gameplay/Command.h"
#include "gameplay/Stage/HintRecords.h"
#include "gameplay/Stage/StageSelection.h"
#include "gameplay/Stage/TipWord.h"
#include "gameplay/Stage/WordVerdict.h"

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Game
{
class EffectPool;
}

namespace Game::Config
{
class ConfigController;
}

namespace Game::Entity
{
class GlobalDataController;
class LevelDataController;
} // namespace Game::Entity

namespace Game::Controllers
{
class ICharacterController;
class IFlutterController;
class IInfoMatchLog;
class ITutorialSteps;
} // namespace Game::Controllers

namespace Game
{

// The stage between the game manager, which turns touches into calls and queues the commands
// that come back, and the level in play (LevelDataController), which owns the level record and
// the board grids. It fires no signal: everything goes back to the caller as a result. The timed
// steps are routines the caller runs on the game manager's component. A plain single instance
// of the game container. Main thread only; nothing here is re-entrant.
//
// Three concerns are parts of their own, made at injection and forwarded to: the selection under
// the finger (StageSelection), the verdict at release with what an answer changes on the board
// (WordVerdict) and the hint records of the answer list (HintRecords).
//
// Answer slots: a word may stand in the level's list twice. Each copy is its own slot: found in
// list order (the first copy not yet found), with its own hint record, its own key in the stored
// hint map and its own fly targets (Game::AnswerSlotKey).
class StageController : public Di::IInitializable, public Di::IDisposable
{
public:
    // The most letters one hint reveals, and the first letters it starts with.
    static constexpr int TipCharCount = HintRecords::TipCharCount;
    static constexpr int TipFirstCharCount = HintRecords::TipFirstCharCount;
    // Durations of the timed steps, in seconds.
    static constexpr float FallDuration = 0.2f;
    static constexpr float CombineDuration = 0.233f;
    static constexpr float DropInIntervalY = 0.08f;
    static constexpr float DropInIntervalX = 0.01f;
    static constexpr float ShadowIntervalX = 0.01f;

    void Inject(Di::Injector& in);
    void Initialize() override;
    void Dispose() override {}

    // ---- Stage building (the level start). Each returns whether the level's content could be
    // loaded; on false the board is cleared and nothing else changes.

    // The numbered level in progress.
    bool CreateStage();
    // The board-only daily challenge of `startDate` ("yyyy-MM-dd").
    bool CreateDailyStage(const std::string& startDate);
    // Picture, quotation and clue challenges by number.
    bool CreatePhotoDailyStage(std::int32_t level);
    bool CreateQuotesDailyStage(std::int32_t level);
    bool CreateCluesDailyStage(std::int32_t level);
    // Selection := empty; when the view has blocks or shadows, or `focus`: removes them all;
    // then despawns every flying letter.
    void ClearStage(bool focus);
    // Spawns one block per filled cell, dropping in from `top`; puts the spyglass star back on
    // the first letter of a stored, readable spyglass word.
    void CreateCharacterNode(Engine::Vector2 top);

    // ---- The selection (the game manager's touch callbacks).

    // MarkNodes with the pressed id and its letter; the selection becomes [startNodeId].
    Command PressNode(std::int32_t startNodeId);
    // The straight run of node ids from `start` toward `end` (both cells): the same cell gives
    // its block; the same column or row is walked from start toward end; otherwise the axis of
    // the larger raw displacement (a tie: the column). The walk stops before the first empty
    // cell or the board's edge. Empty when `start` holds no block (or is no cell).
    std::vector<std::int32_t> CollectNode(Engine::Vector2Int start, Engine::Vector2Int end,
                                          Engine::Vector3 rawStart, Engine::Vector2 rawEnd) const;
    // UnmarkNodes with the whole old selection when `nodeIds` is empty and the selection is not
    // (the selection is emptied); Null otherwise.
    Command MoveAllCancel(const std::vector<std::int32_t>& nodeIds);
    // UnmarkNodes with the selected ids not in `nodeIds`, in selection order; Null when none.
    Command MoveCancel(const std::vector<std::int32_t>& nodeIds, const std::vector<char>& chars);
    // MarkNodes with the ids of `nodeIds` not selected yet, in run order; Null when none.
    Command MoveSelect(const std::vector<std::int32_t>& nodeIds, const std::vector<char>& chars);
    void CacheSelectNode(std::vector<std::int32_t> nodeIds);
    // The release: the selection is emptied and detected. Null for an empty selection (nothing
    // detected, saved or logged).
    Command EndNode();
    // Forgets the selection without a verdict (a lock or a stop during a gesture); returns the
    // UnmarkNodes command for its blocks, Null when there was none.
    Command CancelSelect();
    const std::vector<std::int32_t>& SelectNodeIds() const { return _selection.Ids(); }

    // The verdict on a selection (WordVerdict::Detect): an answer (Elimination1/2/3), a bonus word
    // (BonusWord1/2) or neither (NonElimination). A selection with an id no longer on the board is
    // NonElimination, saving and logging nothing.
    Command DetectResult(const std::vector<std::int32_t>& ids);

    // ---- Word search on the level in play.

    bool CheckWord(const std::string& word) const;
    std::int32_t CheckWordGetId(const std::string& word) const;
    // The node ids of the word's first reading, first letter first; empty when it cannot be read.
    std::vector<std::int32_t> GetNodeIdsByWord(const std::string& word) const;

    // ---- Pass-through to the board view for the command handlers.

    void MarkNodes(const std::vector<std::int32_t>& ids);
    void UnmarkNodes(const std::vector<std::int32_t>& ids);
    void MarkSelect(const std::vector<std::int32_t>& ids);
    void ResetSelect(const std::vector<std::int32_t>& ids, int dir);
    void CollectBonusShake(const std::vector<std::int32_t>& ids);
    void CollectBonusResetSelect(const std::vector<std::int32_t>& ids);
    // Unit vector of a direction code: 1 right, 2 left, 3 down, 4 up, anything else zero.
    static Engine::Vector3 ConvertDirToVec(int dir);

    // ---- Board changes: rebuild and shuffle (the game manager). Each returns whether a new
    // board was handed to the view; on false the grids, the saved board and the pending layout
    // stay as they were and only the block looks are reset.

    bool FlushStage();
    bool ShuffleStage();
    // Hands the view the pending layout: every filled cell's node id, cell and letter.
    void FlushNetData();

    // ---- Timed steps, routines for the game manager's component.

    // The found word's blocks shrink away.
    Engine::Routine ClearSelect(std::vector<std::int32_t> ids);
    // The fall: every block above each emptied cell falls to the cell it now stands in.
    Engine::Routine MoveNode(std::vector<std::int32_t> ids, std::vector<Engine::Vector2Int> cells);
    // The close-up: the closed layout becomes live, then the moved blocks slide to their cells.
    Engine::Routine Combine(std::vector<std::int32_t> moveIds);
    // The answer's letters fly to the slot `slot` of the level's word list (-1: by word).
    Engine::Routine FlyCharacter(std::vector<std::int32_t> ids, std::vector<Engine::Vector2Int> cells,
                                 int dir, std::string word, int slot);
    // A new bonus word's letters fly into the bonus button.
    Engine::Routine CollectBonus(std::vector<std::int32_t> ids, std::vector<Engine::Vector2Int> cells,
                                 std::string word);
    // Level entry: the shadows fade in while the blocks drop in.
    Engine::Routine InitFallDownNode(float duration);
    // Rebuild and shuffle: the shadows follow, the blocks move to the pending layout, and the
    // level record is saved. Does nothing when no new layout was handed over since the last one.
    Engine::Routine ExchangeNode(float duration);

    // ---- Hints and prop queries.

    // Remembers the answer list (every answer, found or not, shorter first) and makes one hint
    // record per entry, ID 1, 2, ... in list order.
    void SetTipChars(std::vector<std::string> words);
    // Reveals the letters of the stored hint map; keys without a record are skipped.
    void SetStoreTip();
    // Reveals every letter of the found copies of `word` (at least its first copy); an unknown
    // word is skipped. Calling it again for the same found copies changes nothing.
    void DisableRemoved(const std::string& word);
    bool HasTipChar() const;
    bool HasTipCharOfWord(const std::string& word) const;
    // Chooses and reveals up to 7 letters (two first letters, then one other letter per word,
    // then any) and records them in the level's hint map; returns their keys.
    std::vector<std::int32_t> GetTipChars();
    static std::int32_t GetWordID(std::int32_t wordId, std::int32_t charIndex)
    {
        return wordId * 100 + charIndex;
    }
    // No spyglass word is stored.
    bool CanShowTip() const;
    // Stars the first letter of the first remaining answer that can be read, stores and returns
    // it; the empty text, storing nothing, when none can be read.
    std::string CheckFirstTip();
    // After a found word: the spyglass word is forgotten and its star taken off the board when
    // the found word is the spyglass word (whatever reading was swiped, and on boards where the
    // blocks stay) or when it can no longer be read; otherwise both stay.
    void CheckAWordTip(const std::string& word);
    // After a rebuild or shuffle: the star moves to the spyglass word's new first letter, or the
    // word is forgotten when it cannot be read.
    void CheckFlushTip();
    // The first remaining answer that can be read, stored as the parrot word; none when none can.
    std::optional<std::string> GetParrotWord();
    // False while the stored parrot word can be read; otherwise forgets it and returns true.
    bool CheckParrotWord();
    bool HasNoParrotWord() const;
    // CorrectWords := the remaining answers that can be read, in the level's order.
    void RefreshCorrectWords();

    const std::vector<std::string>& CorrectWords() const { return _correctWords; }
    const std::vector<std::string>& LightningWords() const { return _lightningWords; }
    const std::vector<TipWord>& TipWords() const { return _hints.Records(); }
    // The word-trail effects the answer list spawns through the stage; null when none is bound.
    EffectPool* GetEffectPool() const { return _effectPool; }
    // The random source of the hint picks (tests seed it).
    std::mt19937& Random() { return _random; }

private:
    bool AfterLoad(bool loaded);

    Controllers::ICharacterController* _characterController = nullptr;
    Entity::LevelDataController* _levelDataController = nullptr;
    Config::ConfigController* _configController = nullptr;
    Controllers::IFlutterController* _flutterController = nullptr;
    Controllers::IInfoMatchLog* _infoController = nullptr;
    Entity::GlobalDataController* _globalDataController = nullptr;
    Controllers::ITutorialSteps* _tutorialController = nullptr;
    EffectPool* _effectPool = nullptr;

    // The parts this class forwards to: the selection under the finger, the verdict at release
    // and the hint records.
    StageSelection _selection;
    WordVerdict _verdict;
    HintRecords _hints;
    std::vector<std::string> _correctWords;
    std::vector<std::string> _lightningWords;
    bool _layoutPending = false;
    std::mt19937 _random{std::random_device{}()};
};

} // namespace Game
