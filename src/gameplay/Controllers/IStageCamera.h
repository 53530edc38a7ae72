// Where the gameplay finds the UI's stage camera, which the UI makes when it starts.
#pragma once

namespace Engine
{
class Camera;
}

namespace Game::Controllers
{

// The UI (UIController): the camera that draws the panels and the flying letters.
class IStageCamera
{
public:
    virtual ~IStageCamera() = default;
    // Null until the UI has made its stage.
    virtual Engine::Camera* StageCamera() const = 0;
};

} // namespace Game::Controllers
