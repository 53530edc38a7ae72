// Draws a scene object (its sprites, particles and texts) inside a UI graph, at the graph's place.
#pragma once

#include "ui/Graph.h"

#include <memory>

namespace Engine
{
class Camera;
class GameObject;
} // namespace Engine

namespace Game::UI::ItemEx
{

// Wraps `hosted` into `holder`: every frame the UI draws the graph, the hosted tree's drawables are
// drawn (by sorting layer, then order) through a camera of the wrapper's own that puts the hosted
// object's origin on the graph's centre, one world unit being UnitsPerWorld UI units. The hosted
// tree is moved to GameCameras::HostedLayer, so no scene camera draws it as well; it keeps running
// its components (animations, particles) in its scene. The wrapper owns neither the holder nor the
// hosted object; it unhooks itself from the holder when destroyed and must not outlive the hosted
// object. Draws nothing when the hosted object is inactive or the UI does not draw through the
// engine's renderer. Main thread only.
class GoWrapper : public Gui::IHostedDrawable
{
public:
    static constexpr float UnitsPerWorld = 100.0f;

    GoWrapper(Gui::Graph& holder, Engine::GameObject& hosted);
    ~GoWrapper() override;
    GoWrapper(const GoWrapper&) = delete;
    GoWrapper& operator=(const GoWrapper&) = delete;

    // The hosted object; null once it has been freed (the wrapper then draws nothing).
    Engine::GameObject* Hosted() const { return _hosted; }
    // The graph that draws it; null once the graph was freed or holds another drawable.
    Gui::Graph* Holder() const { return _holder; }

    void DrawHosted(Gui::DrawContext& context, Gui::Vec2 size) override;
    void HolderGone() override { _holder = nullptr; }

private:
    class Watch;

    Gui::Graph* _holder;
    Engine::GameObject* _hosted;
    Engine::GameObject* _cameraObject = nullptr;
    Engine::Camera* _camera = nullptr;
    Watch* _hostedWatch = nullptr;
    Watch* _cameraWatch = nullptr;
};

// Puts `object` and its whole tree on `layer`.
void SetLayerRecursively(Engine::GameObject& object, int layer);

} // namespace Game::UI::ItemEx
