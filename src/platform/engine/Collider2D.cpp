// Box colliders.
#include "engine/Collider2D.h"

#include "engine/GameObject.h"

#include <cmath>

namespace Engine
{

// Derives the box from the object's current transform on each call, so moves and scaling count at
// once.
Rect BoxCollider2D::WorldBounds() const
{
    const Transform& transform = GetTransform();
    const Vector3 scale = transform.LossyScale();
    const Vector3 centre = transform.Position();
    // A negative scale mirrors the object: the size stays positive, while the offset below keeps
    // the sign and changes side.
    const float width = std::fabs(_size.x * scale.x);
    const float height = std::fabs(_size.y * scale.y);
    const float cx = centre.x + _offset.x * scale.x;
    const float cy = centre.y + _offset.y * scale.y;
    return {cx - width / 2, cy - height / 2, width, height};
}

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const
{
    if (!IsActiveAndEnabled())
    {
        return false;
    }
    const Rect box = WorldBounds();
    // Edges count as inside, so a point on a border shared by two boxes hits both.
    return worldPoint.x >= box.x && worldPoint.y >= box.y && worldPoint.x <= box.x + box.width &&
           worldPoint.y <= box.y + box.height;
}

} // namespace Engine
