// The board, background and UI cameras of the game scene.
#include "gameplay/Controllers/GameCameras.h"

#include "di/Container.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "gameplay/Controllers/CameraController.h"

namespace Game::Controllers
{

void GameCameras::Bind(Di::Container& container, Engine::Scene& scene)
{
    Engine::Camera& background =
        scene.CreateObject(CameraController::BgCameraId).AddComponent<Engine::Camera>();
    background.SetDepth(-1);
    // One world unit is 100 screen pixels behind the board, from the first frame on.
    background.SetOrthographicSize(static_cast<float>(scene.GetApplication().ScreenSize().y) / 200.0f);
    background.SetCullingMask(Bit(BackgroundLayer));
    Engine::Camera& board = scene.CreateObject(CameraController::MainCameraId).AddComponent<Engine::Camera>();
    board.SetDepth(0);
    board.SetClearFlags(Engine::CameraClearFlags::Nothing);
    board.SetCullingMask(~(Bit(UILayer) | Bit(FlutterLayer) | Bit(BackgroundLayer) | Bit(HostedLayer)));
    container.Bind<Engine::Camera>().FromComponent(board).WithId(CameraController::MainCameraId);
    container.Bind<Engine::Camera>().FromComponent(background).WithId(CameraController::BgCameraId);
}

} // namespace Game::Controllers
