// The data that travels with the request for the game panel.
#pragma once

#include "data/Helpers/GameType.h"
#include "framework/UI/IUIData.h"

#include <map>
#include <string>
#include <vector>

namespace Game::UI
{

// Empty when made; the level start fills it for the game panel.
struct UIGameData : public Framework::UI::IUIData
{
    // The quotation of a quotation challenge.
    std::string Sentence;
    // The level's theme text.
    std::string NetTheme;
    // The answers still to find, by slot (found ones empty).
    std::vector<std::string> Words;
    // The found answers, by slot.
    std::vector<std::string> GainWords;
    Game::GameType EGameMode = Game::GameType::Common;
    // Picture challenges: word to "x,y", the label position on the picture.
    std::map<std::string, std::string> Coords;
};

} // namespace Game::UI
