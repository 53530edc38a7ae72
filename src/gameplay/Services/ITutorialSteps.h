// What the stage rules and the game manager ask of the tutorial (TutorialController).
#pragma once

#include "data/Helpers/GameType.h"

#include <cstdint>

namespace Game::Controllers
{

// The tutorial queries and steps the board rules reach. Main thread only.
class ITutorialSteps
{
public:
    virtual ~ITutorialSteps() = default;
    // True when level `levelId` of `type` opens a tutorial (no bonus words there).
    virtual bool HasTutorial(std::int64_t levelId, Game::GameType type) const = 0;
    // The first bonus word's tutorial; the caller has already saved its flag.
    virtual void ShowGainBoundsTutorial() = 0;
};

} // namespace Game::Controllers
