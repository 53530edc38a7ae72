// The component that releases its asset with its scene object.
#include "framework/ABSystem/ReleaseAssetOnDestroy.h"

#include "engine/GameObject.h"

namespace Framework::ABSystem
{

// Ties one asset reference to the life of a scene object: Register stores the handle on the
// object's component, and OnDestroy gives the reference back.
ReleaseAssetOnDestroy& ReleaseAssetOnDestroy::Register(Engine::GameObject& sceneObject,
                                                       std::shared_ptr<Asset> asset)
{
    auto* component = sceneObject.GetComponent<ReleaseAssetOnDestroy>();
    if (component == nullptr)
    {
        component = &sceneObject.AddComponent<ReleaseAssetOnDestroy>();
    }
    component->asset = std::move(asset);
    return *component;
}

void ReleaseAssetOnDestroy::OnDestroy()
{
    if (asset != nullptr)
    {
        asset->Release();
        // Dropping the handle makes a repeated call do nothing.
        asset.reset();
    }
}

} // namespace Framework::ABSystem
