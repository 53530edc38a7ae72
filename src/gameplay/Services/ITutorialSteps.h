// What the stage rules and the game manager ask of the tutorial (TutorialController).
#pragma once

#include "data/Helpers/GameType.h"
#include "engine/Math.h"

#include <cstdint>
#include <string>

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
    // A prop tutorial opens on that numbered level: the board stays locked after the drop-in
    // until the tutorial ends (GameLockSignal with Touchable true and LockOwner as its owner).
    virtual bool HasPropTutorial(Game::GameType type, std::int64_t level) const = 0;
    // The owner under which the game manager holds the board for a prop tutorial.
    virtual const void* LockOwner() const = 0;
    // The first-level tutorial's messages (board coordinates) and its step counter (0 before it, 1 to 4).
    virtual void ShowGame1Tutorial(Engine::Vector2 msgPosition, const std::string& text) = 0;
    virtual void ShowGame2Tutorial(Engine::Vector2 msgPosition) = 0;
    virtual void ShowGame3Tutorial(Engine::Vector2 msgPosition, const std::string& text) = 0;
    virtual void ShowGame4Tutorial(Engine::Vector2 msgPosition) = 0;
    virtual int GameTutorialStep() const = 0;
    // The daily tutorial's second step (the daily challenge is entered).
    virtual void DailyTutorial2() = 0;
};

} // namespace Game::Controllers
