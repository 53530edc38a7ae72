// What the background scenes' components need from the game: tweens, random numbers, physics.
#pragma once

#include <functional>
#include <random>

namespace Tween
{
class TweenManager;
}

namespace Physics
{
class World;
}

namespace Game::Effect::Background
{

// Handed to every background component when its template is instantiated. The pointers stay
// valid for the whole game scene (the owner is the game's composition); `physics` may be null,
// and a scene that needs it then keeps its bodies frozen. `reportPause` tells the level-content
// library about a pause (true) or a resumption (false); empty: nothing is reported.
struct BgServices
{
    Tween::TweenManager* tweens = nullptr;
    std::mt19937* random = nullptr;
    Physics::World* physics = nullptr;
    std::function<void(bool paused)> reportPause;
};

} // namespace Game::Effect::Background
