// Gives an asset's reference back when the scene object holding it goes.
#pragma once

#include "engine/Component.h"
#include "framework/ABSystem/Asset.h"

#include <memory>

namespace Engine
{
class GameObject;
}

namespace Framework::ABSystem
{

// Holds one reference of an asset handle for its scene object; when the object is destroyed the
// handle is released once and forgotten. Nothing in the game uses it yet.
class ReleaseAssetOnDestroy final : public Engine::Component
{
public:
    // The object's component (added when it has none), now holding `asset` (a reference the
    // caller took; an asset held before is replaced without being released).
    static ReleaseAssetOnDestroy& Register(Engine::GameObject& sceneObject, std::shared_ptr<Asset> asset);

    void OnDestroy() override;

    std::shared_ptr<Asset> asset;
};

} // namespace Framework::ABSystem
