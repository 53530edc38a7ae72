// The data of a request to show the game panel.
#pragma once

#include "data/Helpers/GameType.h"
#include "framework/UI/IUIData.h"

#include <map>
#include <string>
#include <vector>

namespace Game::UI
{

// Empty when made; the level start fills it from the level in play and sends it with the
// "Game" panel request (UISignal).
class UIGameData : public Framework::UI::IUIData
{
public:
    // The quotation of a quotation challenge.
    std::string Sentence;
    // The theme text of the level.
    std::string NetTheme;
    // The answers still to find, by slot; empty where found.
    std::vector<std::string> Words;
    // The found answers, by slot.
    std::vector<std::string> GainWords;
    // The kind of level; 0 (no kind) until filled.
    GameType EGameMode{};
    // Picture label positions: word -> "x,y".
    std::map<std::string, std::string> Coords;
};

} // namespace Game::UI
