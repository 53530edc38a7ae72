// The game scene's cameras: made as scene objects and bound under their identifiers.
#pragma once

#include <cstdint>

namespace Di
{
class Container;
}

namespace Engine
{
class Scene;
}

namespace Game::Controllers
{

// Makes "MainCamera" (the board, depth 0) and "BgCamera" (the background, depth -1, the one that
// clears the screen) in `scene` and binds them into `container` under those identifiers; binds
// the UI's stage camera, the camera of the start-up scene's "Stage" object that draws the panels,
// as "StageCamera" when it exists. From then on the layers divide the work: the stage camera
// draws the layers UI and Flutter over the board without clearing (the UI's own object moves to
// the UI layer), the background camera draws the Background layer, and the main camera every
// other layer, so nothing is drawn twice.
class GameCameras
{
public:
    static constexpr const char* StageObjectName = "Stage";
    // Layers of the game scene's drawables; everything else is the board's (layer 0 by default).
    static constexpr int UILayer = 5;
    static constexpr int FlutterLayer = 6;
    static constexpr int BackgroundLayer = 7;
    static constexpr std::uint32_t Bit(int layer) { return 1u << layer; }

    static void Bind(Di::Container& container, Engine::Scene& scene);
};

} // namespace Game::Controllers
