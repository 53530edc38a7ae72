// What the gameplay expects of the answer list of the game panel (UI_WidgetWorldVerList, and the
// picture and quotation boards that stand in its place).
#pragma once

#include "data/Signal/Signals.h"

#include <cstdint>
#include <vector>

namespace Game::UI
{

// The answer list. When shown for a level it hands every answer (found or not, shorter first)
// to StageController::SetTipChars, calls StageController::DisableRemoved for every found word and
// then StageController::SetStoreTip; when a found word's letters arrive it calls DisableRemoved
// with that word. It reads StageController::CorrectWords while the level's hint map is not empty.
// Main thread only.
class IAnswerList
{
public:
    virtual ~IAnswerList() = default;
    // Fires UITargetSignal with the screen point of every letter slot per answer slot (the
    // second copy of a word keyed "WORD#2", see Game::AnswerSlotKey), the bonus button's screen
    // point, `scale` and the screen point of the list's lower left corner.
    virtual void FireCharsPos(float scale) = 0;
    // UILetterChooseSignal: TouchState true shows Letters in the preview label; otherwise the
    // label's transition for Correct 3 (rejected), 5 (repeated bonus) or the default for 1, 2, 4;
    // other values and clue challenges do nothing.
    virtual void ShowWordPreview(const Signal::UILetterChooseSignal& signal) = 0;
    // The hint prop: reveals the letters of the keys StageController::GetTipChars returned
    // (word number * 100 + letter index), each with a word trail from the stage's effect pool.
    virtual void ShowRandomTip(const std::vector<std::int32_t>& keys) = 0;
};

} // namespace Game::UI
