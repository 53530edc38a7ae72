// Orthographic cameras: what part of the world is seen, which layers, and in which order.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <cstdint>

namespace Engine
{

class GameObject;

// What a camera does to the screen before drawing.
enum class CameraClearFlags
{
    // Fill the game area with the background colour.
    SolidColor,
    // Draw over what earlier cameras drew.
    Nothing,
};

// An orthographic camera looking down the z axis at its object's world position (rotation is
// ignored). It sees OrthographicSize world units from the centre to the top edge of the screen;
// the width follows the screen's aspect. Every frame each enabled camera, lowest Depth first (ties
// in scene order), clears as its flags say and draws the drawables on layers in its CullingMask.
// Screen points are pixels of the game area with the origin at the bottom left; z of a screen
// point is the distance along z from the camera.
class Camera : public Cloneable<Camera>
{
public:
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    // Bit n set: objects on layer n are seen. All layers by default.
    std::uint32_t CullingMask() const { return _cullingMask; }
    void SetCullingMask(std::uint32_t mask) { _cullingMask = mask; }
    CameraClearFlags ClearFlags() const { return _clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { _clearFlags = flags; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }

    // True when `object`'s layer is in the culling mask.
    bool Sees(const GameObject& object) const;
    // The game area in pixels (the application's screen size).
    Vector2Int PixelSize() const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;

private:
    float _orthographicSize = 5;
    float _depth = 0;
    std::uint32_t _cullingMask = 0xFFFFFFFFu;
    CameraClearFlags _clearFlags = CameraClearFlags::SolidColor;
    Color _backgroundColor = Color::Black();
};

} // namespace Engine
