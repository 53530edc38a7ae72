// Pools of scene objects copied from a template: letter blocks, column shadows, flying letters, trails.
#pragma once

#include "di/MemoryPool.h"
#include "engine/GameObject.h"

#include <functional>
#include <memory>

namespace Assets
{
class PrefabTemplate;
class PrefabInstantiator;
} // namespace Assets

namespace Engine
{
class Scene;
}

namespace Game
{

// A pool item waiting for use is inactive and parked far outside every camera.
class TemplatePool : public Di::MemoryPool<Engine::GameObject>
{
public:
    static constexpr Engine::Vector3 ParkPosition{1000, 1000, 1000};

    // A factory that copies `prefab` under a group object named after the pool's group in
    // `scene` (made on first use). With no template it returns nothing, which the pool reports
    // once and then refuses to spawn. The scene owns the copies; the pool only refers to them.
    // `instantiator` and `scene` must outlive the pool (both live as long as the game scene).
    static ItemFactory CopiesOf(std::shared_ptr<const Assets::PrefabTemplate> prefab,
                                Assets::PrefabInstantiator& instantiator, Engine::Scene& scene,
                                std::string groupName);

protected:
    void OnCreated(Engine::GameObject& item) override { Park(item); }
    void OnSpawned(Engine::GameObject& item) override { item.SetActive(true); }
    void OnDespawned(Engine::GameObject& item) override { Park(item); }

private:
    static void Park(Engine::GameObject& item);
};

// The letter blocks of the board.
class CharacterNodePool : public TemplatePool
{
};
// The shadows under the board's columns.
class ShadowNodePool : public TemplatePool
{
};
// The letters that fly from the board into the answer list.
class FlutterNodePool : public TemplatePool
{
};
// The word-trail effects of the hint prop.
class EffectPool : public TemplatePool
{
};

} // namespace Game
