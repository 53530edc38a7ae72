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
// clears the screen) in `scene` and binds them into `container` under those identifiers. The UI
// makes its own stage camera (layers UI and Flutter, depth 2, no clearing) and reports it through
// IStageCamera. The layers divide the work so nothing is drawn twice: the background camera draws
// the Background layer, the main camera every layer but UI, Flutter, Background and Hosted.
class GameCameras
{
public:
    // Layers of the game scene's drawables (the UI's numbers); everything else is the board's
    // (layer 0 by default).
    static constexpr int UILayer = 5;
    static constexpr int BackgroundLayer = 7;
    static constexpr int FlutterLayer = 8;
    // Scene objects drawn inside the UI by their holder (the parrot, label stars), never by a camera.
    static constexpr int HostedLayer = 31;
    static constexpr std::uint32_t Bit(int layer) { return 1u << layer; }

    static void Bind(Di::Container& container, Engine::Scene& scene);
};

} // namespace Game::Controllers
