// The hint records (HintRecords'), the spyglass word and its star, the parrot word and the readable answers.
#include "data/Entity/LevelDataController.h"
#include "engine/Debug.h"
#include "gameplay/Stage/StageController.h"
#include "gameplay/View/ICharacterController.h"

#include <algorithm>

namespace Game
{

// Serves the hint queries: letter reveals go through the hint records, while the spyglass word,
// the parrot word and the readable answers come from testing the level's words against the board.
// The chosen words are stored in the level controller, where later calls read them back.
// SetTipChars has to run before the other record calls, which work on the records it makes. A
// board change can make a stored word unreadable, so the check methods must run again after it.
void StageController::SetTipChars(std::vector<std::string> words)
{
    _hints.SetWords(std::move(words));
}

void StageController::SetStoreTip()
{
    _hints.Restore(_levelDataController->TipMap());
}

void StageController::DisableRemoved(const std::string& word)
{
    _hints.DisableRemoved(word, _levelDataController->GainWords());
}

bool StageController::HasTipChar() const
{
    return _hints.HasTipChar();
}

bool StageController::HasTipCharOfWord(const std::string& word) const
{
    return _hints.HasTipCharOfWord(word);
}

std::vector<std::int32_t> StageController::GetTipChars()
{
    // Keeps only the words of this call. One entry is added per callback, so a word can appear
    // more than once.
    _lightningWords.clear();
    return _hints.Choose(_random,
                         [this](const std::string& slotKey, std::int32_t letterIndex, const std::string& word)
                         {
                             // Stored under the slot key, not the word, so that two copies of the
                             // same answer keep separate hints.
                             _levelDataController->SetTipMap(slotKey, letterIndex);
                             _lightningWords.push_back(word);
                         });
}

bool StageController::CanShowTip() const
{
    return _levelDataController->TipWord().empty();
}

std::string StageController::CheckFirstTip()
{
    for (const std::string& word : _levelDataController->Words())
    {
        // An empty text stands for "no spyglass word" in CanShowTip, so it must not be stored as a
        // choice.
        if (word.empty())
        {
            continue;
        }
        const std::int32_t id = CheckWordGetId(word);
        if (id >= 0)
        {
            _characterController->ShowTipNode(id, true);
            _levelDataController->SaveTipId(word);
            return word;
        }
    }
    return {};
}

void StageController::CheckAWordTip(const std::string& word)
{
    const std::string tipWord = _levelDataController->TipWord();
    if (tipWord.empty())
    {
        return;
    }
    // Finding the spyglass word clears it even if another copy can still be read on the board.
    if (word == tipWord || !CheckWord(tipWord))
    {
        _characterController->UnShowTip();
        _levelDataController->SaveTipId({});
    }
}

void StageController::CheckFlushTip()
{
    const std::string tipWord = _levelDataController->TipWord();
    if (tipWord.empty())
    {
        return;
    }
    const std::int32_t id = CheckWordGetId(tipWord);
    Engine::Debug::Log("FlushTip CheckFlushTip -> tipId : " + std::to_string(id) + ", tipWord : " + tipWord);
    // The old star is removed before the new one is shown; in the reverse order the new star would
    // be taken off too.
    _characterController->UnShowTip();
    if (id == -1)
    {
        _levelDataController->SaveTipId({});
    }
    else
    {
        _characterController->ShowTipNode(id, false);
    }
}

std::optional<std::string> StageController::GetParrotWord()
{
    for (const std::string& word : _levelDataController->Words())
    {
        // Saves only on a match, so when no word can be read the previously stored parrot word
        // stays.
        if (!word.empty() && CheckWord(word))
        {
            _levelDataController->SaveParrotWord(word);
            return word;
        }
    }
    return std::nullopt;
}

bool StageController::CheckParrotWord()
{
    const std::string parrotWord = _levelDataController->ParrotWord();
    if (!parrotWord.empty())
    {
        const auto& remaining = _levelDataController->ReminderWords;
        // Being readable is not enough: the word must also still be among the remaining answers.
        // If either test fails, or nothing was stored, the word is cleared and the result is true.
        if (std::find(remaining.begin(), remaining.end(), parrotWord) != remaining.end() &&
            CheckWord(parrotWord))
        {
            return false;
        }
    }
    _levelDataController->SaveParrotWord({});
    return true;
}

bool StageController::HasNoParrotWord() const
{
    return _levelDataController->ParrotWord().empty();
}

void StageController::RefreshCorrectWords()
{
    _correctWords.clear();
    for (const std::string& word : _levelDataController->Words())
    {
        if (!word.empty() && CheckWord(word))
        {
            // Copies are not merged, so an answer listed twice enters twice while it can be read.
            _correctWords.push_back(word);
        }
    }
}

} // namespace Game
