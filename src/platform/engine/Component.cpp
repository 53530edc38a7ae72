// The base of every behaviour attached to a scene object.
#include "engine/Component.h"

#include "engine/GameObject.h"

namespace Engine
{

// Forwards lookups to the owning object and keeps the enable hooks paired through _onEnabled.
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

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
    {
        return;
    }
    _enabled = enabled;
    // The new flag is kept, but no hook runs while the object is inactive, destroyed or not yet
    // awake.
    if (!_awoken || _object->IsDestroyed() || !_object->ActiveInHierarchy())
    {
        return;
    }
    if (enabled && !_onEnabled)
    {
        // Set before the hook runs, so a SetEnabled call made inside it sees the new state.
        _onEnabled = true;
        OnEnable();
    }
    else if (!enabled && _onEnabled)
    {
        _onEnabled = false;
        OnDisable();
    }
}

} // namespace Engine
