// The position, rotation and scale of a scene object and its place in the object tree.
#pragma once

#include "engine/Math.h"

#include <cstddef>
#include <string_view>

namespace Engine
{

class GameObject;

// The transform of one scene object; every GameObject has exactly one, living as long as it does.
// Local values are relative to the parent; world values are computed from the chain of parents.
// Rotations are Euler angles in degrees (turning about z first, then x, then y); 2-D drawing
// uses the z angle only.
class Transform
{
public:
    explicit Transform(GameObject& object) : _object(&object) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& Object() const { return *_object; }

    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position) { _localPosition = position; }
    Vector3 LocalEulerAngles() const { return _localEuler; }
    void SetLocalEulerAngles(Vector3 degrees) { _localEuler = degrees; }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale) { _localScale = scale; }

    // World position; setting it moves the local position so that the world position results.
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    // The z rotation in world space, in degrees (the sum of the chain's z angles).
    float WorldRotationZ() const;
    // Approximate world scale (axis lengths; negative along x when the 2-D frame is mirrored).
    Vector3 LossyScale() const;

    Matrix4x4 LocalMatrix() const;
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;

    // The parent's transform, or null for a root object.
    Transform* Parent() const;
    // Moves this object under `parent` (null: to the root of the parent's scene, or of its own
    // scene when parent is null) as the last child. With worldPositionStays the world position,
    // z rotation and scale are kept; otherwise the local values are kept. Making an object its own
    // ancestor is refused (returns false and logs an error).
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const;
    // The i-th child; i must be below ChildCount().
    Transform& GetChild(std::size_t index) const;
    // A descendant by a path of child names separated by '/' ("Board/Cell3"); the first child of
    // each name wins. Null when no such child exists. Inactive children are found as well.
    Transform* Find(std::string_view path) const;

private:
    GameObject* _object;
    Vector3 _localPosition;
    Vector3 _localEuler;
    Vector3 _localScale = Vector3::One();
};

} // namespace Engine
