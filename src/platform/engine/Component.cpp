// The base of every behaviour attached to a scene object.
#include "engine/Component.h"

#include "engine/GameObject.h"

namespace Engine
{

Transform& Component::GetTransform() const
{
    return _object->GetTransform();
}

Application& Component::GetApplication() const
{
    return _object->GetApplication();
}

bool Component::IsActiveAndEnabled() const
{
    return _enabled && _awoken && !_object->IsDestroyed() && _object->ActiveInHierarchy();
}

} // namespace Engine
