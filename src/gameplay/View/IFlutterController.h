// What the game manager and the stage ask of the flying letters: the operations
// FlutterController offers them.
#pragma once

#include "engine/Math.h"
#include "engine/Routine.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Game::Controllers
{

// Per answer slot, the UI-layer point of each letter slot, in letter order. The key of an
// answer slot is its word; a word that stands in the level's list more than once keys its second
// copy "WORD#2", its third "WORD#3" (Game::AnswerSlotKey), so each copy keeps its own targets.
using FlyTargetMap = std::map<std::string, std::vector<Engine::Vector3>>;

// The flying letters of found words. Both flights are routines the caller starts on (or awaits
// from a routine of) the game manager; each takes its own copy of the ids and cells, so flights
// that overlap never see each other's arrays. Main thread only.
class IFlutterController
{
public:
    virtual ~IFlutterController() = default;

    // Stores the answer list's layout: `targets` (UI-layer points), the letter scale, and the
    // bonus button's UI-layer point. Replaces the previous layout.
    virtual void SetFlyTarget(FlyTargetMap targets, float scale, Engine::Vector3 collectTarget) = 0;
    // Routine: one flying letter per cell, from the block's cell to the letter slots of
    // `targetKey` (see FlyTargetMap); ends when every letter has arrived. A slot list shorter
    // than the word ends the flight normally.
    virtual Engine::Routine FlyCharacter(std::vector<std::int32_t> ids, std::vector<Engine::Vector2Int> poss,
                                         int dir, std::string word, std::string targetKey) = 0;
    // Routine: a new bonus word's letters arc into the bonus button; ends when all have arrived.
    virtual Engine::Routine CollectBonus(std::vector<std::int32_t> ids, std::vector<Engine::Vector2Int> poss,
                                         std::string word) = 0;
    // Every flying letter back to its pool (the stage clears them with the board).
    virtual void DespawnAll() = 0;
};

} // namespace Game::Controllers
