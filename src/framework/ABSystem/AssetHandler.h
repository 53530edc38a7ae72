// A scene object's asset requests, released together when the object goes.
#pragma once

#include "engine/Component.h"
#include "framework/ABSystem/Asset.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace Engine
{
class GameObject;
}

namespace Framework::ABSystem
{

// A plain record of an asset to load: its key and the type asked for.
struct AssetLoadInfo
{
    std::string path;
    std::type_index type = typeid(void);
};

// One asset request of an AssetHandler: the key, the type, a one-time completion and the handle
// it holds a reference of (none until one is given).
class AssetOperation
{
public:
    using Completed = std::function<void(AssetOperation&)>;

    AssetOperation(std::string path, std::type_index type, Completed onCompleted)
        : assetPath(std::move(path)), assetType(type), completed(std::move(onCompleted))
    {
    }

    // Calls the completion once and clears it.
    void Complete();
    // Does nothing: the operation is handed its asset by whoever loads it.
    void Load() {}
    // Releases the held asset once and forgets it.
    void Unload();

    std::string assetPath;
    std::type_index assetType;
    Completed completed;
    std::shared_ptr<Asset> asset;
};

// The asset operations of one scene object, by key. When the object is destroyed every operation
// releases the asset it holds and the map is emptied. Nothing in the game uses it yet.
class AssetHandler final : public Engine::Component
{
public:
    // The object's handler, added when it has none.
    static AssetHandler& Get(Engine::GameObject& sceneObject);

    // For a key already held, its completion becomes `completed`, which (when given) is called at
    // once and cleared; a new key gets an operation with the key, the type and the completion.
    AssetOperation& AddOperation(const std::string& key, std::type_index type,
                                 AssetOperation::Completed completed);

    void OnDestroy() override;

    std::map<std::string, AssetOperation> assets;
};

} // namespace Framework::ABSystem
