// Orthographic cameras.
#include "engine/Camera.h"

#include "engine/Application.h"
#include "engine/GameObject.h"

namespace Engine
{

// Tests layers against the culling mask and converts between world units and game-area pixels,
// with the camera's position at the screen centre.
bool Camera::Sees(const GameObject& object) const
{
    return (_cullingMask >> object.Layer()) & 1u;
}

Vector2Int Camera::PixelSize() const
{
    return GetApplication().ScreenSize();
}

float Camera::PixelsPerUnit() const
{
    const Vector2Int size = PixelSize();
    // The size is half the visible height, so 1280 pixels at size 5 give 128 per unit. A size of
    // zero or less gives 1, which spares ScreenToWorldPoint a division by zero.
    return _orthographicSize > 0 ? static_cast<float>(size.y) / (2 * _orthographicSize) : 1.0f;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const
{
    const Vector2Int size = PixelSize();
    const Vector3 eye = GetTransform().Position();
    const float ppu = PixelsPerUnit();
    return {eye.x + (screenPoint.x - size.x * 0.5f) / ppu, eye.y + (screenPoint.y - size.y * 0.5f) / ppu,
            eye.z + screenPoint.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const
{
    const Vector2Int size = PixelSize();
    const Vector3 eye = GetTransform().Position();
    const float ppu = PixelsPerUnit();
    return {(worldPoint.x - eye.x) * ppu + size.x * 0.5f, (worldPoint.y - eye.y) * ppu + size.y * 0.5f,
            worldPoint.z - eye.z};
}

} // namespace Engine
