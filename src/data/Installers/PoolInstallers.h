// The installers of the game's pools: letter blocks and shadows, flying letters, word trails.
#pragma once

#include "di/Injector.h"
#include "di/Installer.h"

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
};

} // namespace Game
