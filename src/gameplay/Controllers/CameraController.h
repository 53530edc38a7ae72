// The three cameras of the game scene, the screen metrics, the board framing and the conversions
// between screen, board, background and UI points.
#pragma once

#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "engine/Math.h"
#include "gameplay/Controllers/IBackgroundCamera.h"

namespace Engine
{
class Camera;
class Scene;
} // namespace Engine

namespace Gui
{
class Toolkit;
}

namespace Game::Entity
{
class LevelDataController;
}

namespace Game::Controllers
{

class IStageCamera;

// Measures the screen once at Initialize, sizes the background camera for a 720 x 1280 design,
// frames the board with the main camera between the answer area and the bottom area, and converts
// points. Screen points are pixels with the origin at the bottom left; world points are world
// units (a board cell is 1.27). The cameras come by the identifiers "MainCamera" (the board),
// "StageCamera" (the UI's stage camera; else the one the UI reports through IStageCamera once it
// has made it) and "BgCamera" (the background); each is optional, and a conversion through a
// missing camera gives the point unchanged. Bound as a single instance with
// its interfaces. Main thread only.
class CameraController : public IBackgroundCamera, public Di::IInitializable, public Di::IDisposable
{
public:
    static constexpr const char* MainCameraId = "MainCamera";
    static constexpr const char* StageCameraId = "StageCamera";
    static constexpr const char* BgCameraId = "BgCamera";
    static constexpr float StandardAspectRatio = 1080.0f / 1920.0f;
    // The design sizes of the UI and of the background scenes, in pixels.
    static constexpr float DesignWidth = 1080;
    static constexpr float BgDesignWidth = 720;
    static constexpr float BgDesignHeight = 1280;
    // Screen pixels per background world unit.
    static constexpr float BgPixelsPerUnit = 100;
    // Pixels above the screen's top edge from which new blocks drop in.
    static constexpr float DropInHeight = 150;
    // Boards are framed as at least this many columns wide.
    static constexpr int MinFramedColumns = 5;

    void Inject(Di::Injector& in);
    // Reads the screen size and the UI root's scale factor, then InitializeMetrics.
    void Initialize() override;
    void Dispose() override {}

    // The metrics of a screen of `screenSize` pixels; then GetBGFactor. Initialize calls it with
    // the real screen; tests call it with the screen shapes they check.
    void InitializeMetrics(Engine::Vector2Int screenSize, float uiScaleFactor);
    // Background scale: screen width / 720 when the screen is at least as wide as 9:16, else
    // screen height / 1280; the background camera's size becomes screen height / 200.
    void GetBGFactor();

    // The screen y of the answer area's lower edge (pixels from the bottom).
    void SetTopPos(float topHeight);
    // The bottom area's height in design pixels (350 with a banner, 240 without).
    void SetBottomPos(float bottomHeight) override;
    // Fits the main camera to the board in play: the board's height and width (at least five
    // columns) with half a cell of margin fill the band between the bottom and the answer area,
    // the camera centred on the board's own columns and the board's foot at the bottom area's top
    // edge. Before the answer area has been reported (no band, or a band of no height) the width
    // decides, so the camera never gets a negative or infinite size.
    void FocusStage();
    // (0, world y of the screen point 150 pixels above the top edge).
    Engine::Vector2 GetTop() const;

    Engine::Vector2 ScreenToGamePoint(Engine::Vector2 screenPoint) const;
    Engine::Vector3 ScreenToGamePoint(Engine::Vector3 screenPoint) const;
    Engine::Vector2 GameToScreenPoint(Engine::Vector2 worldPoint) const;
    Engine::Vector3 GameToScreenPoint(Engine::Vector3 worldPoint) const;
    Engine::Vector2 ScreenToBGPoint(Engine::Vector2 screenPoint) const;
    Engine::Vector3 ScreenToBGPoint(Engine::Vector3 screenPoint) const;
    Engine::Vector2 BGToScreenPoint(Engine::Vector2 worldPoint) const;
    Engine::Vector3 BGToScreenPoint(Engine::Vector3 worldPoint) const;
    Engine::Vector2 ScreenToUIPoint(Engine::Vector2 screenPoint) const;
    Engine::Vector3 ScreenToUIPoint(Engine::Vector3 screenPoint) const;
    Engine::Vector2 UIToScreenPoint(Engine::Vector2 worldPoint) const;
    Engine::Vector3 UIToScreenPoint(Engine::Vector3 worldPoint) const;
    // Main camera to screen (logged), then screen to background world.
    Engine::Vector3 GameToBGPoint(Engine::Vector3 worldPoint) const;
    // Main camera to screen, then screen to the UI world of the stage camera.
    Engine::Vector3 WorldToUIPoint(Engine::Vector3 worldPoint) const;
    // The same for the world point (x * 1.27, y * 1.27, 0) of cell (x, y).
    Engine::Vector3 WorldToUIPoint(int x, int y) const;

    float Aspect() const { return _aspect; }
    float UiScaleFactor() const { return _uiScaleFactor; }
    float BgScaleFactor() const override { return _bgScaleFactor; }
    float StandardAspect() const { return _standardAspect; }
    float ScaleBgX() const override { return _scaleBgX; }
    float ScaleBgY() const override { return _scaleBgY; }
    float ScaleAspect() const { return _scaleAspect; }
    float TopHeight() const { return _topHeight; }
    float BottomHeight() const { return _bottomHeight; }

private:
    const Engine::Camera* StageCameraNow() const;

    Entity::LevelDataController* _levelDataController = nullptr;
    Engine::Camera* _camera = nullptr;
    Engine::Camera* _stageCamera = nullptr;
    Engine::Camera* _bgCamera = nullptr;
    IStageCamera* _stageCameraSource = nullptr;
    Engine::Scene* _scene = nullptr;
    Gui::Toolkit* _toolkit = nullptr;

    float _aspect = StandardAspectRatio;
    float _uiScaleFactor = 1;
    float _bgScaleFactor = 1;
    float _standardAspect = StandardAspectRatio;
    float _scaleBgX = 1;
    float _scaleBgY = 1;
    float _scaleAspect = 1;
    float _topHeight = 0;
    float _bottomHeight = 0;
    float _screenHeight = 1920;
    float _screenWidth = 1080;
};

} // namespace Game::Controllers
