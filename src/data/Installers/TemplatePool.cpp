// Template copies for the pools.
#include "data/Installers/TemplatePool.h"

#include "assets/PrefabInstantiator.h"
#include "assets/PrefabTemplate.h"
#include "engine/Scene.h"
#include "engine/Transform.h"

namespace Game
{

TemplatePool::ItemFactory TemplatePool::CopiesOf(std::shared_ptr<const Assets::PrefabTemplate> prefab,
                                                 Assets::PrefabInstantiator& instantiator,
                                                 Engine::Scene& scene, std::string groupName)
{
    return [prefab, &instantiator, &scene, groupName]() -> std::shared_ptr<Engine::GameObject>
    {
        if (!prefab)
        {
            return nullptr;
        }
        Engine::GameObject* group = scene.Find(groupName);
        if (group == nullptr)
        {
            group = &scene.CreateObject(groupName);
        }
        Engine::GameObject& copy = instantiator.Instantiate(*prefab, *group);
        // The scene owns the object and frees it with itself; the pool only refers to it.
        return std::shared_ptr<Engine::GameObject>(&copy, [](Engine::GameObject*) {});
    };
}

void TemplatePool::Park(Engine::GameObject& item)
{
    item.SetActive(false);
    item.GetTransform().SetLocalPosition(ParkPosition);
}

} // namespace Game
