// The position, rotation and scale of a scene object and its place in the object tree.
#include "engine/Transform.h"

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine
{

// Computes world values by walking the chain of parents and moves objects within the tree. No
// matrix is cached, so the plain local setters have nothing to invalidate, while a world query
// costs one matrix product per ancestor. World position goes through the parent's matrix; world
// rotation and scale are read back out of the combined matrix. SetParent builds on all three: it
// records them under the old parent, moves ownership of the object, then derives local values that
// give the same result under the new parent.
Matrix4x4 Transform::LocalMatrix() const
{
    return Matrix4x4::TRS(_localPosition, _localEuler, _localScale);
}

Matrix4x4 Transform::LocalToWorldMatrix() const
{
    Matrix4x4 result = LocalMatrix();
    // Each ancestor's matrix is multiplied on the left, so a point meets this object's own matrix
    // first and the root's last.
    for (const GameObject* object = _object->Parent(); object != nullptr; object = object->Parent())
    {
        result = object->GetTransform().LocalMatrix() * result;
    }
    return result;
}

Matrix4x4 Transform::WorldToLocalMatrix() const
{
    return LocalToWorldMatrix().Inverse();
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const
{
    return LocalToWorldMatrix().MultiplyPoint(localPoint);
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const
{
    return WorldToLocalMatrix().MultiplyPoint(worldPoint);
}

Vector3 Transform::Position() const
{
    // The local position is already expressed in the parent's space, so the parent's matrix is
    // applied and not this object's own, which would add the offset twice.
    const GameObject* parent = _object->Parent();
    return parent == nullptr ? _localPosition : parent->GetTransform().TransformPoint(_localPosition);
}

void Transform::SetPosition(Vector3 position)
{
    const GameObject* parent = _object->Parent();
    _localPosition = parent == nullptr ? position : parent->GetTransform().InverseTransformPoint(position);
}

float Transform::WorldRotationZ() const
{
    const Matrix4x4 m = LocalToWorldMatrix();
    // Negative when x and y are flipped an odd number of times. An unrotated scale of (-2, 1)
    // gives -2: the x axis would read as 180 degrees, the y axis gives 0.
    const float determinant = m.At(0, 0) * m.At(1, 1) - m.At(0, 1) * m.At(1, 0);
    // With a mirrored frame the x axis points backwards; read the angle from the y axis then.
    const float radians =
        determinant < 0 ? std::atan2(-m.At(0, 1), m.At(1, 1)) : std::atan2(m.At(1, 0), m.At(0, 0));
    return radians * 180.0f / std::numbers::pi_v<float>;
}

Vector3 Transform::LossyScale() const
{
    const Matrix4x4 m = LocalToWorldMatrix();
    // Each column is the image of one local axis, so its length is the scale whatever the
    // rotation: scale 2 turned by 90 degrees has the x column (0, 2, 0), length 2.
    const float x = std::sqrt(m.At(0, 0) * m.At(0, 0) + m.At(1, 0) * m.At(1, 0) + m.At(2, 0) * m.At(2, 0));
    const float y = std::sqrt(m.At(0, 1) * m.At(0, 1) + m.At(1, 1) * m.At(1, 1) + m.At(2, 1) * m.At(2, 1));
    const float z = std::sqrt(m.At(0, 2) * m.At(0, 2) + m.At(1, 2) * m.At(1, 2) + m.At(2, 2) * m.At(2, 2));
    const float determinant = m.At(0, 0) * m.At(1, 1) - m.At(0, 1) * m.At(1, 0);
    // Lengths lose the sign, so a mirror is always reported on x, even if y was flipped. This
    // pairs with WorldRotationZ, which reads the angle from the y axis in that case.
    return {determinant < 0 ? -x : x, y, z};
}

Transform* Transform::Parent() const
{
    GameObject* parent = _object->Parent();
    return parent == nullptr ? nullptr : &parent->GetTransform();
}

bool Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    GameObject& self = *_object;
    // Runs before anything is changed, so a refused move leaves the tree as it was. Passing this
    // transform itself is caught on the first turn.
    for (Transform* t = parent; t != nullptr; t = t->Parent())
    {
        if (t == this)
        {
            Debug::LogError("Transform: " + self.Name() + " cannot become a child of its own subtree", &self);
            return false;
        }
    }
    // These depend on the old chain of parents and must be read before the object is unlinked.
    const Vector3 worldPosition = Position();
    const float worldRotation = WorldRotationZ();
    const Vector3 worldScale = LossyScale();

    GameObject* oldParent = self._parent;
    auto& oldOwner = oldParent != nullptr ? oldParent->_children : self._scene->_roots;
    auto it = std::find_if(oldOwner.begin(), oldOwner.end(), [&](const auto& p) { return p.get() == &self; });
    // Ownership is taken out of the list before the erase; erasing the entry while it still held
    // the object would destroy it and this transform with it.
    std::unique_ptr<GameObject> owned = std::move(*it);
    oldOwner.erase(it);

    Scene& scene = parent != nullptr ? parent->Object().GetScene() : *self._scene;
    if (parent != nullptr)
    {
        self._parent = &parent->Object();
        self._parent->_children.push_back(std::move(owned));
    }
    else
    {
        self._parent = nullptr;
        scene._roots.push_back(std::move(owned));
    }
    self.SetScene(scene);

    if (worldPositionStays)
    {
        const float parentRotation = parent != nullptr ? parent->WorldRotationZ() : 0.0f;
        const Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3::One();
        auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
        // World rotation 90 under a parent at 30 becomes local 60; world scale 2 under a parent
        // scale of 4 becomes 0.5. A parent scale of 0 keeps the world value instead of dividing by
        // zero.
        _localEuler.z = worldRotation - parentRotation;
        _localScale = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                       divide(worldScale.z, parentScale.z)};
        SetPosition(worldPosition);
    }
    // Asked after the relinking, so the answer is for the object's new place in the tree.
    if (self.ActiveInHierarchy() && !scene.IsBuilding())
    {
        self.WakeTree();
    }
    return true;
}

std::size_t Transform::ChildCount() const
{
    return _object->Children().size();
}

Transform& Transform::GetChild(std::size_t index) const
{
    return _object->Children().at(index)->GetTransform();
}

Transform* Transform::Find(std::string_view path) const
{
    const GameObject* current = _object;
    std::size_t start = 0;
    // "Board/Cell3" looks up "Board" (start 0, slash 5), then "Cell3" from 6. The search doesn't
    // go back: if the first "Board" lacks "Cell3", a second "Board" is not tried. Because start
    // may equal the size, a trailing slash looks for a child with an empty name.
    while (start <= path.size())
    {
        const std::size_t slash = path.find('/', start);
        const std::string_view name =
            path.substr(start, slash == std::string_view::npos ? path.size() - start : slash - start);
        const GameObject* next = nullptr;
        for (const auto& child : current->Children())
        {
            if (child->Name() == name)
            {
                next = child.get();
                break;
            }
        }
        if (next == nullptr)
        {
            return nullptr;
        }
        current = next;
        if (slash == std::string_view::npos)
        {
            return &const_cast<GameObject*>(current)->GetTransform();
        }
        start = slash + 1;
    }
    return nullptr;
}

} // namespace Engine
