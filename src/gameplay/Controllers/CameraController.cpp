// Screen metrics, the board framing and the conversions between the game's cameras.
#include "gameplay/Controllers/CameraController.h"

#include "data/Entity/GlobalConst.h"
#include "data/Entity/LevelDataController.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "gameplay/Controllers/IStageCamera.h"
#include "ui/Toolkit.h"

#include <algorithm>
#include <string>

namespace Game::Controllers
{
namespace
{
// Turns the screen size into scale factors, sizes the background and board cameras from them, and
// converts points between screen pixels and the world of each camera. InitializeMetrics has to run
// before SetBottomPos and FocusStage, which otherwise compute for the default 1080 x 1920 fields.
// FocusStage reads the two edges stored by SetTopPos and SetBottomPos, so a change to either shows
// only at the next FocusStage. Conversions between two worlds go through screen pixels and use the
// cameras as they stand at the call.
Engine::Vector2 Flat(Engine::Vector3 point)
{
    return {point.x, point.y};
}

Engine::Vector3 ScreenToWorld(const Engine::Camera* camera, Engine::Vector3 point)
{
    return camera != nullptr ? camera->ScreenToWorldPoint(point) : point;
}

Engine::Vector3 WorldToScreen(const Engine::Camera* camera, Engine::Vector3 point)
{
    return camera != nullptr ? camera->WorldToScreenPoint(point) : point;
}
} // namespace

void CameraController::Inject(Di::Injector& in)
{
    // The one required dependency: FocusStage reads it directly, while the pointers below may stay
    // null and are tested at each use.
    in(_levelDataController);
    in(_camera, MainCameraId, Di::Optional);
    in(_stageCamera, StageCameraId, Di::Optional);
    in(_bgCamera, BgCameraId, Di::Optional);
    in(_stageCameraSource, Di::Optional);
    in(_scene, Di::Optional);
    in(_toolkit, Di::Optional);
}

void CameraController::Initialize()
{
    // Stands in when there is no scene. It gives an aspect of 0.5625, 1 for the other screen
    // ratios and a background scale of 1.5.
    Engine::Vector2Int screen{1080, 1920};
    if (_scene != nullptr)
    {
        screen = _scene->GetApplication().ScreenSize();
    }
    const float uiScale = _toolkit != nullptr ? _toolkit->GetRoot().ContentScaleFactor() : 1.0f;
    InitializeMetrics(screen, uiScale);
}

void CameraController::InitializeMetrics(Engine::Vector2Int screenSize, float uiScaleFactor)
{
    // The floor of 1 keeps the divisions by height and aspect below finite when a dimension is
    // reported as 0.
    _screenWidth = static_cast<float>(std::max(1, screenSize.x));
    _screenHeight = static_cast<float>(std::max(1, screenSize.y));
    _aspect = _screenWidth / _screenHeight;
    _scaleBgX = _screenWidth / DesignWidth;
    _scaleBgY = _screenHeight / 1920.0f;
    _standardAspect = StandardAspectRatio;
    _uiScaleFactor = uiScaleFactor;
    // Above 1 on screens narrower than 9:16: 1080 x 2400 has aspect 0.45, giving 0.5625 / 0.45 =
    // 1.25.
    _scaleAspect = StandardAspectRatio / _aspect;
    // Comes after the assignments above because it reads the width, height and aspect.
    GetBGFactor();
}

void CameraController::GetBGFactor()
{
    // Picks the larger of the two ratios, so the scaled 720 x 1280 design covers the whole screen:
    // 1080 x 2400 takes 2400 / 1280 = 1.875 rather than 1080 / 720 = 1.5.
    _bgScaleFactor =
        _aspect >= StandardAspectRatio ? _screenWidth / BgDesignWidth : _screenHeight / BgDesignHeight;
    if (_bgCamera != nullptr)
    {
        // An orthographic size is half the visible height in world units: 1920 pixels give 9.6, a
        // view 19.2 units tall.
        _bgCamera->SetOrthographicSize(_screenHeight / (2 * BgPixelsPerUnit));
    }
}

void CameraController::SetTopPos(float topHeight)
{
    _topHeight = topHeight;
}

void CameraController::SetBottomPos(float bottomHeight)
{
    if (_scaleAspect != 1 && _bgCamera != nullptr && _bgCamera->OrthographicSize() > 0)
    {
        // The factor is 1 while the background camera keeps the size set in GetBGFactor, and
        // differs only if that size was changed since. The check for a size above 0 guards this
        // division.
        bottomHeight *= _screenHeight / (_bgCamera->OrthographicSize() * BgPixelsPerUnit * 2);
    }
    // DesignWidth / _aspect is the screen's height in design pixels, so this turns design pixels
    // into screen pixels. On 720 x 1280, 350 becomes 350 * 1280 / 1920, about 233.
    _bottomHeight = bottomHeight * _screenHeight / (DesignWidth / _aspect);
}

void CameraController::FocusStage()
{
    if (_camera == nullptr)
    {
        return;
    }
    constexpr float cell = GlobalConst::NodeWidth;
    _camera->GetTransform().SetPosition({0, 0, -10});
    const std::vector<std::int32_t>& actualRows = _levelDataController->ActualRows();
    // The tallest column decides the height. An empty list needs its own case, since max_element
    // then returns the end iterator, which must not be dereferenced.
    const int rows = actualRows.empty() ? 0 : *std::max_element(actualRows.begin(), actualRows.end());
    const int columns = _levelDataController->Column();
    const float g = static_cast<float>(rows) * cell + cell * 0.5f;
    const float h = static_cast<float>(std::max(columns, MinFramedColumns)) * cell + cell * 0.5f;
    // Height of the free band per unit of screen width, directly comparable with g / h, the
    // board's height per unit of width.
    const float f = (_topHeight - _bottomHeight) / _screenWidth;
    float visibleWidth = h;
    if (f <= 0)
    {
        Engine::Debug::LogWarning(
            "CameraController: FocusStage before the answer area was laid out; framing by width");
    }
    else if (f < g / h)
    {
        // The band is too flat for the board at this width, so the view widens until the height
        // fits. With 6 rows, 5 columns, edges at 1500 and 350 and a width of 1080, f is 1.065 and
        // g / h is 1.182, so the width grows from 6.985 to about 7.75.
        visibleWidth = g / f;
    }
    // Dividing by the aspect turns visible width into visible height, and the camera takes half of
    // that.
    const float size = visibleWidth / _aspect * 0.5f;
    _camera->SetOrthographicSize(size);
    // With the camera at height 0, screen y maps to world (y - H / 2) / (H / (2 * size)).
    const float pixelsPerUnit = _screenHeight / (2 * size);
    // Raises the camera so that world y 0, the lower edge of row 0, appears at screen y
    // _bottomHeight.
    const float y = (_screenHeight - _bottomHeight - _screenHeight * 0.5f) / pixelsPerUnit;
    // Column centres lie at multiples of the cell width, so the middle of 4 columns is 2.54 -
    // 0.635 = 1.905. The real column count is used here, which keeps boards narrower than the
    // framed minimum centred.
    _camera->GetTransform().SetPosition({static_cast<float>(columns) * cell * 0.5f - cell * 0.5f, y, -10});
}

Engine::Vector2 CameraController::GetTop() const
{
    // The offset is added in pixels before converting, so the world height depends on the current
    // zoom and has to be read again after FocusStage.
    const Engine::Vector3 top = ScreenToWorld(_camera, {0, _screenHeight + DropInHeight, 0});
    return {0, top.y};
}

Engine::Vector2 CameraController::ScreenToGamePoint(Engine::Vector2 screenPoint) const
{
    return Flat(ScreenToGamePoint(Engine::Vector3{screenPoint.x, screenPoint.y, 0}));
}

Engine::Vector3 CameraController::ScreenToGamePoint(Engine::Vector3 screenPoint) const
{
    return ScreenToWorld(_camera, screenPoint);
}

Engine::Vector2 CameraController::GameToScreenPoint(Engine::Vector2 worldPoint) const
{
    return Flat(GameToScreenPoint(Engine::Vector3{worldPoint.x, worldPoint.y, 0}));
}

Engine::Vector3 CameraController::GameToScreenPoint(Engine::Vector3 worldPoint) const
{
    return WorldToScreen(_camera, worldPoint);
}

Engine::Vector2 CameraController::ScreenToBGPoint(Engine::Vector2 screenPoint) const
{
    return Flat(ScreenToBGPoint(Engine::Vector3{screenPoint.x, screenPoint.y, 0}));
}

Engine::Vector3 CameraController::ScreenToBGPoint(Engine::Vector3 screenPoint) const
{
    return ScreenToWorld(_bgCamera, screenPoint);
}

Engine::Vector2 CameraController::BGToScreenPoint(Engine::Vector2 worldPoint) const
{
    return Flat(BGToScreenPoint(Engine::Vector3{worldPoint.x, worldPoint.y, 0}));
}

Engine::Vector3 CameraController::BGToScreenPoint(Engine::Vector3 worldPoint) const
{
    return WorldToScreen(_bgCamera, worldPoint);
}

const Engine::Camera* CameraController::StageCameraNow() const
{
    // An injected camera wins. Otherwise the source is asked on every call and the result is not
    // kept, because it can be null at first and set later.
    if (_stageCamera != nullptr)
    {
        return _stageCamera;
    }
    return _stageCameraSource != nullptr ? _stageCameraSource->StageCamera() : nullptr;
}

Engine::Vector2 CameraController::ScreenToUIPoint(Engine::Vector2 screenPoint) const
{
    return Flat(ScreenToUIPoint(Engine::Vector3{screenPoint.x, screenPoint.y, 0}));
}

Engine::Vector3 CameraController::ScreenToUIPoint(Engine::Vector3 screenPoint) const
{
    return ScreenToWorld(StageCameraNow(), screenPoint);
}

Engine::Vector2 CameraController::UIToScreenPoint(Engine::Vector2 worldPoint) const
{
    return Flat(UIToScreenPoint(Engine::Vector3{worldPoint.x, worldPoint.y, 0}));
}

Engine::Vector3 CameraController::UIToScreenPoint(Engine::Vector3 worldPoint) const
{
    return WorldToScreen(StageCameraNow(), worldPoint);
}

Engine::Vector3 CameraController::GameToBGPoint(Engine::Vector3 worldPoint) const
{
    // The z from the main camera's conversion is passed on unchanged to the background camera.
    const Engine::Vector3 screen = GameToScreenPoint(worldPoint);
    Engine::Debug::Log("----> screenPoint:(" + std::to_string(screen.x) + ", " + std::to_string(screen.y) +
                       ", " + std::to_string(screen.z) + ")");
    return ScreenToBGPoint(screen);
}

Engine::Vector3 CameraController::WorldToUIPoint(Engine::Vector3 worldPoint) const
{
    return ScreenToUIPoint(GameToScreenPoint(worldPoint));
}

Engine::Vector3 CameraController::WorldToUIPoint(int x, int y) const
{
    // Cell (2, 3) becomes (2.54, 3.81, 0), which is the middle of column 2 but the lower edge of
    // row 3, matching TouchController::ConvertStagePos.
    return WorldToUIPoint(Engine::Vector3{static_cast<float>(x) * GlobalConst::NodeWidth,
                                          static_cast<float>(y) * GlobalConst::NodeWidth, 0});
}

} // namespace Game::Controllers
