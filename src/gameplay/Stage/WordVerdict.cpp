// The verdict on a released selection and what an answer changes on the board.
#include "gameplay/Stage/WordVerdict.h"

#include "data/Entity/LevelDataController.h"
#include "engine/Debug.h"
#include "gameplay/Services/IInfoMatchLog.h"
#include "gameplay/Services/ITutorialSteps.h"

#include <algorithm>

namespace Game
{

// Judges a selection by spelling its ids into a word and sending it down one of three paths,
// chosen by the word's answer index and the game type. Eliminate and Eliminate2 update and save
// the level record; BonusWord changes it only through GainBonus. Letters, cells and direction are
// read up front because Eliminate clears these ids from the grid, and the Command must still carry
// what was selected.
Command WordVerdict::Detect(const std::vector<std::int32_t>& ids)
{
    const std::vector<char> chars = _parts.levelData->GetStrByNodeIds(ids);
    const std::vector<Engine::Vector2Int> cells = _parts.levelData->GetVecByNodeIds(ids);
    const int dir = _parts.levelData->GetDirByNodeIds(ids);
    // A '\0' stands for an id whose block is gone. This test comes before any change to the
    // record, so such a selection cannot clear a word by accident.
    if (ids.empty() || std::find(chars.begin(), chars.end(), '\0') != chars.end())
    {
        Engine::Debug::LogWarning(
            "StageController: a selection with a block no longer on the board; no verdict");
        return Command(ids, chars, cells, dir, false, false, CommandState::NonElimination);
    }
    const std::string word(chars.begin(), chars.end());
    const int idx = _parts.levelData->FindIndex(word);
    const GameType type = _parts.levelData->GameType();
    if (idx != -1 && (type == GameType::Common || type == GameType::Photo || type == GameType::Daily ||
                      type == GameType::Quotes))
    {
        return Eliminate(ids, cells, idx, dir, word, chars);
    }
    const auto& remaining = _parts.levelData->ReminderWords;
    // Clue boards are answered in order. With CAT and DOG remaining, CAT is eliminated, while DOG
    // goes on to BonusWord, which rejects it as one of the level's own words.
    if (type == GameType::Parrot && !remaining.empty() && word == remaining.front() && idx != -1)
    {
        return Eliminate2(ids, cells, idx, dir, word, chars);
    }
    return BonusWord(ids, cells, dir, word, chars);
}

// The grid is left as it is, so no flush is requested. ClearWord runs first so that both the saved
// record and the Remainder test count this answer as found.
Command WordVerdict::Eliminate2(const std::vector<std::int32_t>& ids,
                                const std::vector<Engine::Vector2Int>& cells, int idx, int dir,
                                const std::string& word, const std::vector<char>& chars)
{
    _parts.levelData->ClearWord(idx);
    _parts.levelData->SaveLevelData();
    MatchWordLog(ids, cells, dir, true, word);
    Command command(ids, chars, cells, dir, _parts.levelData->Remainder() == 0, false,
                    CommandState::Elimination2);
    command.Slot = idx;
    return command;
}

Command WordVerdict::BonusWord(const std::vector<std::int32_t>& ids,
                               const std::vector<Engine::Vector2Int>& cells, int dir, const std::string& word,
                               const std::vector<char>& chars)
{
    CommandState outcome = CommandState::NonElimination;
    const GameType type = _parts.levelData->GameType();
    const bool tutorial =
        _parts.tutorial != nullptr && _parts.tutorial->HasTutorial(_parts.levelData->Id(), type);
    // `judged` says whether the lexicon may be asked. When it is false the outcome stays
    // NonElimination and the word is logged as a failed match.
    bool judged = !tutorial;
    if (judged && (type == GameType::Photo || type == GameType::Parrot || type == GameType::Quotes))
    {
        const auto isWord = [&word](const std::string& entry) { return !entry.empty() && entry == word; };
        const auto& gain = _parts.levelData->GainWords();
        const auto& words = _parts.levelData->Words();
        if (std::any_of(gain.begin(), gain.end(), isWord) || std::any_of(words.begin(), words.end(), isWord))
        {
            judged = false;
        }
    }
    if (judged && _parts.isWord && _parts.isWord(word))
    {
        // GainBonus returning true means the word is new. That case returns here with its own log
        // entry, so MatchWordLog is not called as well; a repeated bonus word falls through and is
        // logged with match false.
        if (_parts.levelData->GainBonus(word))
        {
            if (_parts.log != nullptr)
            {
                _parts.log->MatchBonusWordLog(ids, cells, dir, word);
            }
            return Command(ids, chars, cells, dir, false, false, CommandState::BonusWord1);
        }
        outcome = CommandState::BonusWord2;
    }
    MatchWordLog(ids, cells, dir, false, word);
    return Command(ids, chars, cells, dir, false, false, outcome);
}

void WordVerdict::MatchWordLog(const std::vector<std::int32_t>& ids,
                               const std::vector<Engine::Vector2Int>& cells, int dir, bool match,
                               const std::string& word)
{
    if (_parts.log != nullptr)
    {
        _parts.log->MatchWordLog(ids, cells, dir, match, word);
    }
}

// The order matters: the word and its blocks are cleared before the columns are cut, and
// CombineMatrix runs only when the cut reports a gap to close. The record is saved after the grid
// has settled, and NeedFlush is asked last so that it judges the final board.
Command WordVerdict::Eliminate(const std::vector<std::int32_t>& ids,
                               const std::vector<Engine::Vector2Int>& cells, int idx, int dir,
                               const std::string& word, const std::vector<char>& chars)
{
    Entity::LevelDataController& level = *_parts.levelData;
    level.ClearWord(idx);
    level.ClearMatrix(ids);
    const std::int32_t remaining = level.Remainder();
    const bool closing = level.CutAndCheckerMatrix();
    // Filled only when columns are closed up; the Elimination1 command carries no such list.
    std::vector<std::int32_t> moveIds;
    if (closing)
    {
        moveIds = level.CombineMatrix();
    }
    else
    {
        level.SaveMatrix();
    }
    level.SaveLevelData();
    MatchWordLog(ids, cells, dir, true, word);
    const bool flush = level.NeedFlush();
    Engine::Debug::Log(std::string(closing ? "--------------------> Elimination3 FLUSH :"
                                           : "--------------------> Elimination1 FLUSH :") +
                       (flush ? "True" : "False"));
    Command command =
        closing ? Command(ids, chars, cells, dir, std::move(moveIds), remaining == 0, flush,
                          CommandState::Elimination3)
                : Command(ids, chars, cells, dir, remaining == 0, flush, CommandState::Elimination1);
    command.Slot = idx;
    return command;
}

} // namespace Game
