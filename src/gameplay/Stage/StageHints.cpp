// The hint records, the spyglass word and its star, the parrot word and the readable answers.
#include "data/Entity/LevelDataController.h"
#include "data/Helpers/ArrayHelper.h"
#include "engine/Debug.h"
#include "gameplay/AnswerSlots.h"
#include "gameplay/Stage/StageController.h"
#include "gameplay/View/ICharacterController.h"

#include <algorithm>
#include <numeric>

namespace Game
{

std::string StageController::TipSlotKey(std::size_t index) const
{
    return AnswerSlotKeyAt(_words, static_cast<int>(index));
}

TipWord* StageController::FindTipRecord(const std::string& slotKey)
{
    for (std::size_t i = 0; i < _tipWords.size(); ++i)
    {
        if (TipSlotKey(i) == slotKey)
        {
            return &_tipWords[i];
        }
    }
    return nullptr;
}

void StageController::SetTipChars(std::vector<std::string> words)
{
    _words = std::move(words);
    _tipWords.clear();
    for (std::size_t i = 0; i < _words.size(); ++i)
    {
        _tipWords.emplace_back(_words[i], static_cast<std::int32_t>(i + 1));
    }
}

void StageController::SetStoreTip()
{
    for (const auto& [slotKey, indexes] : _levelDataController->TipMap())
    {
        TipWord* record = FindTipRecord(slotKey);
        if (record == nullptr)
        {
            continue;
        }
        for (std::int32_t index : indexes)
        {
            record->DisableChar(index);
        }
    }
}

void StageController::DisableRemoved(const std::string& word)
{
    const auto& found = _levelDataController->GainWords();
    const auto copies = std::count(found.begin(), found.end(), word);
    std::ptrdiff_t toDisable = std::max<std::ptrdiff_t>(copies, 1);
    for (TipWord& record : _tipWords)
    {
        if (toDisable > 0 && record.Word() == word)
        {
            record.DisableAll();
            --toDisable;
        }
    }
}

bool StageController::HasTipChar() const
{
    return std::any_of(_tipWords.begin(), _tipWords.end(),
                       [](const TipWord& record) { return record.CanTip(); });
}

bool StageController::HasTipCharOfWord(const std::string& word) const
{
    return std::any_of(_tipWords.begin(), _tipWords.end(),
                       [&word](const TipWord& record) { return record.Word() == word && record.CanTip(); });
}

std::vector<std::int32_t> StageController::GetTipChars()
{
    _lightningWords.clear();
    std::vector<std::int32_t> keys;
    const auto recordsWhere = [this](auto test)
    {
        std::vector<std::size_t> picked;
        for (std::size_t i = 0; i < _tipWords.size(); ++i)
        {
            if (test(_tipWords[i]))
            {
                picked.push_back(i);
            }
        }
        return picked;
    };
    const auto canFirst = [](const TipWord& record) { return record.CanFirstTip(); };
    const auto canTip = [](const TipWord& record) { return record.CanTip(); };

    for (std::size_t i : Helpers::ArrayHelper::Rand(recordsWhere(canFirst), TipFirstCharCount, _random))
    {
        keys.push_back(_tipWords[i].GetFirstID());
    }
    const int others = TipCharCount - static_cast<int>(keys.size());
    for (std::size_t i : Helpers::ArrayHelper::Rand(recordsWhere(canTip), others, _random))
    {
        const std::int32_t key = _tipWords[i].RandomID(false, _random);
        if (key != 0)
        {
            keys.push_back(key);
        }
    }
    while (static_cast<int>(keys.size()) < TipCharCount)
    {
        const std::vector<std::size_t> open = recordsWhere(canTip);
        if (open.empty())
        {
            break;
        }
        std::uniform_int_distribution<std::size_t> pick(0, open.size() - 1);
        keys.push_back(_tipWords[open[pick(_random)]].RandomID(true, _random));
    }
    for (std::int32_t key : keys)
    {
        const std::size_t index = static_cast<std::size_t>(key / 100 - 1);
        if (index >= _words.size())
        {
            continue;
        }
        _levelDataController->SetTipMap(TipSlotKey(index), key % 100);
        _lightningWords.push_back(_words[index]);
    }
    return keys;
}

bool StageController::CanShowTip() const
{
    return _levelDataController->TipWord().empty();
}

std::string StageController::CheckFirstTip()
{
    for (const std::string& word : _levelDataController->Words())
    {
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
            _correctWords.push_back(word);
        }
    }
}

} // namespace Game
