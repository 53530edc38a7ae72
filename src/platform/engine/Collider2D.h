// A box that takes touches on a scene object, switchable on and off.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine
{

// An axis-aligned box around its object's position: Size and Offset in the object's units, scaled
// by its world scale (rotation is ignored). Only an enabled collider on an active object counts:
// switching it off (SetEnabled(false)) makes the object untouchable without hiding it. The scene
// dump reports objects with a counting collider as taking touches.
class BoxCollider2D : public Cloneable<BoxCollider2D>
{
public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D& other) = default;

    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    Vector2 Offset() const { return _offset; }
    void SetOffset(Vector2 offset) { _offset = offset; }

    // The box in world units: x, y is its lower left corner.
    Rect WorldBounds() const;
    // True when the collider counts and the world point (x, y) lies in its box.
    bool OverlapPoint(Vector2 worldPoint) const;

private:
    Vector2 _size{1, 1};
    Vector2 _offset{0, 0};
};

} // namespace Engine
