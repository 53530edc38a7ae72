// The object that shows the UI: the stage camera and the toolkit's view, with the default font.
#pragma once

#include <cstdint>

namespace Engine
{
class Camera;
class GameObject;
class Scene;
} // namespace Engine

namespace Framework::ABSystem
{
class AssetBundleSystem;
}

namespace Gui
{
class StageView;
class Toolkit;
} // namespace Gui

namespace Game::UI
{

// Creates, in `scene`, the object "Stage" on the UI layer with a camera (drawing over the cameras
// below it, without clearing) and the toolkit's view, and registers the Lato font of the asset bundles
// with the view's graphics. The scene owns the object; the toolkit must outlive it.
class UIStage
{
public:
    UIStage(Engine::Scene& scene, Gui::Toolkit& toolkit, int layer);

    Engine::Camera& Camera() const { return *_camera; }
    // Registers "Lato" (regular and bold) from the asset system; nothing when the font is missing.
    void RegisterFont(Framework::ABSystem::AssetBundleSystem& assets);

private:
    Engine::GameObject* _object = nullptr;
    Engine::Camera* _camera = nullptr;
    Gui::StageView* _view = nullptr;
};

} // namespace Game::UI
