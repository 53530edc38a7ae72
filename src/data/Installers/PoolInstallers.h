// The installers of the game's pools: letter blocks and shadows, flying letters, word trails.
#pragma once

#include "data/Installers/TemplatePool.h"
#include "di/Container.h"
#include "di/Injector.h"
#include "di/Installer.h"

#include <functional>
#include <memory>
#include <string>

namespace Assets
{
class PrefabInstantiator;
class PrefabTemplate;
} // namespace Assets

namespace Engine
{
class Scene;
}

namespace Framework::ABSystem
{
class AssetBundleSystem;
}

namespace Game::Config
{
class BuiltInResources;
}

namespace Game
{

// Pool sizes and templates; the pooled scene objects live under their group objects.
struct PoolTemplates
{
    static constexpr const char* CharacterNode = "Assets/AssetBundle/Prefab/CharacterNode.prefab";
    static constexpr const char* ShadowNode = "Assets/AssetBundle/Prefab/ShadowNode.prefab";
    static constexpr const char* WordTrail = "Assets/AssetBundle/Eff/EFF/EFF_WordTrail.prefab";
    static constexpr const char* FlutterNodeResource = "FlutterNode";
    static constexpr int CharacterNodeCount = 26;
    static constexpr int ShadowNodeCount = 16;
    static constexpr int FlutterNodeCount = 26;
    static constexpr int EffectCount = 7;
};

// Limits each pool to the class that receives it. Bound by the game scene's installer, which knows
// the receiving classes (none bound: the pools answer every receiver).
struct PoolReceivers
{
    std::function<void(Di::PoolBuilder<CharacterNodePool>&)> CharacterNodes;
    std::function<void(Di::PoolBuilder<ShadowNodePool>&)> ShadowNodes;
    std::function<void(Di::PoolBuilder<FlutterNodePool>&)> FlutterNodes;
    std::function<void(Di::PoolBuilder<EffectPool>&)> Effects;
};

// Loads a template through the asset system; reports a key that cannot be loaded once, clearly,
// and gives null (the pool then refuses to spawn).
std::shared_ptr<const Assets::PrefabTemplate> LoadPoolTemplate(Framework::ABSystem::AssetBundleSystem& assets,
                                                               const std::string& key);

// The letter-block and column-shadow pools (then, once it exists, the board's controller).
class CharacterInstaller : public Di::Installer
{
public:
    void Inject(Di::Injector& in);
    void InstallBindings() override;

    // The two templates from the asset system (null when missing).
    std::shared_ptr<const Assets::PrefabTemplate> GetCharacterNode();
    std::shared_ptr<const Assets::PrefabTemplate> GetShadowNode();

private:
    Framework::ABSystem::AssetBundleSystem* _abLoadSystem = nullptr;
    Engine::Scene* _scene = nullptr;
    Assets::PrefabInstantiator* _instantiator = nullptr;
    PoolReceivers* _receivers = nullptr;
};

// The flying-letter pool, from the built-in template "FlutterNode".
class FlutterInstaller : public Di::Installer
{
public:
    void Inject(Di::Injector& in);
    void InstallBindings() override;

private:
    Config::BuiltInResources* _resources = nullptr;
    Engine::Scene* _scene = nullptr;
    Assets::PrefabInstantiator* _instantiator = nullptr;
    PoolReceivers* _receivers = nullptr;
};

// The word-trail effect pool.
class EffectInstaller : public Di::Installer
{
public:
    void Inject(Di::Injector& in);
    void InstallBindings() override;

private:
    Framework::ABSystem::AssetBundleSystem* _abLoadSystem = nullptr;
    Engine::Scene* _scene = nullptr;
    Assets::PrefabInstantiator* _instantiator = nullptr;
    PoolReceivers* _receivers = nullptr;
};

} // namespace Game
