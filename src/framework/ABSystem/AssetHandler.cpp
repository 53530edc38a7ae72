// A scene object's asset operations.
#include "framework/ABSystem/AssetHandler.h"

#include "engine/GameObject.h"

namespace Framework::ABSystem
{

// Keeps a scene object's asset requests in a map by key and gives back what they hold when the
// object is destroyed. AddOperation only records a request; whoever loads the asset fills it in
// and calls Complete.
void AssetOperation::Complete()
{
    // Moved out first, so a completion that the callback sets on this operation is kept for the
    // next Complete.
    Completed once = std::move(completed);
    completed = nullptr;
    if (once)
    {
        once(*this);
    }
}

void AssetOperation::Unload()
{
    if (asset != nullptr)
    {
        asset->Release();
        asset.reset();
    }
}

AssetHandler& AssetHandler::Get(Engine::GameObject& sceneObject)
{
    if (auto* handler = sceneObject.GetComponent<AssetHandler>())
    {
        return *handler;
    }
    return sceneObject.AddComponent<AssetHandler>();
}

AssetOperation& AssetHandler::AddOperation(const std::string& key, std::type_index type,
                                           AssetOperation::Completed completed)
{
    const auto found = assets.find(key);
    if (found != assets.end())
    {
        found->second.completed = std::move(completed);
        found->second.Complete();
        return found->second;
    }
    return assets.emplace(key, AssetOperation(key, type, std::move(completed))).first->second;
}

void AssetHandler::OnDestroy()
{
    for (auto& [key, operation] : assets)
    {
        operation.Unload();
    }
    assets.clear();
}

} // namespace Framework::ABSystem
