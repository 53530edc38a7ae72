// The game's pools, each filled from its template when first injected.
#include "data/Installers/PoolInstallers.h"

#include "assets/PrefabInstantiator.h"
#include "assets/PrefabTemplate.h"
#include "data/Config/BuiltInResources.h"
#include "data/Installers/TemplatePool.h"
#include "di/Container.h"
#include "engine/Debug.h"
#include "engine/Scene.h"
#include "framework/ABSystem/AssetBundleSystem.h"

namespace Game
{

// Binds the memory pools for letter blocks, shadows, flying letters and word trails. Each
// installer takes its dependencies in Inject; InstallBindings then loads the template, wraps it in
// a TemplatePool factory and offers the pool's builder to the matching receiver callback. Inject
// has to run first, because InstallBindings dereferences the scene, the instantiator and the
// template source without checking them. A template that cannot be loaded is logged and passed on
// as null, so binding still completes.
std::shared_ptr<const Assets::PrefabTemplate> LoadPoolTemplate(Framework::ABSystem::AssetBundleSystem& assets,
                                                               const std::string& key)
{
    auto prefab = assets.LoadRes<Assets::PrefabTemplate>(key);
    if (!prefab)
    {
        Engine::Debug::LogError("pool template cannot be loaded: " + key + "; its pool will refuse to spawn");
    }
    return prefab;
}

void CharacterInstaller::Inject(Di::Injector& in)
{
    in(_abLoadSystem);
    in(_scene);
    in(_instantiator);
    // Optional, so a container without PoolReceivers leaves the pointer null and the pools are
    // bound without a receiver limit.
    in(_receivers, Di::Optional);
}

std::shared_ptr<const Assets::PrefabTemplate> CharacterInstaller::GetCharacterNode()
{
    return LoadPoolTemplate(*_abLoadSystem, PoolTemplates::CharacterNode);
}

std::shared_ptr<const Assets::PrefabTemplate> CharacterInstaller::GetShadowNode()
{
    return LoadPoolTemplate(*_abLoadSystem, PoolTemplates::ShadowNode);
}

void CharacterInstaller::InstallBindings()
{
    Di::Container& container = GetContainer();
    auto blocks = container.BindMemoryPool<CharacterNodePool>();
    // The template is loaded here, during binding, because it is an argument of CopiesOf; the
    // copies are made later, one per factory call. The factory and UnderGroup get the same name,
    // since the factory finds or creates its group object by that name.
    blocks.WithInitialSize(PoolTemplates::CharacterNodeCount)
        .FromFactory(TemplatePool::CopiesOf(GetCharacterNode(), *_instantiator, *_scene, "[CharacterNode]"))
        .UnderGroup("[CharacterNode]");
    // Both tests are needed: the struct may be unbound, and a bound struct may leave this callback
    // empty, which would throw std::bad_function_call when called.
    if (_receivers != nullptr && _receivers->CharacterNodes)
    {
        _receivers->CharacterNodes(blocks);
    }
    auto shadows = container.BindMemoryPool<ShadowNodePool>();
    shadows.WithInitialSize(PoolTemplates::ShadowNodeCount)
        .FromFactory(TemplatePool::CopiesOf(GetShadowNode(), *_instantiator, *_scene, "[ShadowNode]"))
        .UnderGroup("[ShadowNode]");
    if (_receivers != nullptr && _receivers->ShadowNodes)
    {
        _receivers->ShadowNodes(shadows);
    }
}

void FlutterInstaller::Inject(Di::Injector& in)
{
    in(_scene);
    in(_instantiator);
    in(_resources);
    in(_receivers, Di::Optional);
}

void FlutterInstaller::InstallBindings()
{
    Di::Container& container = GetContainer();
    std::shared_ptr<const Assets::PrefabTemplate> shared =
        _resources->LoadTemplate(PoolTemplates::FlutterNodeResource);
    // This template comes from the built-in resources and not from the asset system, so
    // LoadPoolTemplate cannot report it. Binding goes on with the null template.
    if (!shared)
    {
        Engine::Debug::LogError(std::string("pool template cannot be loaded: built-in ") +
                                PoolTemplates::FlutterNodeResource + "; its pool will refuse to spawn");
    }
    auto letters = container.BindMemoryPool<FlutterNodePool>();
    letters.WithInitialSize(PoolTemplates::FlutterNodeCount)
        .FromFactory(TemplatePool::CopiesOf(shared, *_instantiator, *_scene, "[FlutterNode]"))
        .UnderGroup("[FlutterNode]");
    if (_receivers != nullptr && _receivers->FlutterNodes)
    {
        _receivers->FlutterNodes(letters);
    }
}

void EffectInstaller::Inject(Di::Injector& in)
{
    in(_abLoadSystem);
    in(_scene);
    in(_instantiator);
    in(_receivers, Di::Optional);
}

void EffectInstaller::InstallBindings()
{
    auto trails = GetContainer().BindMemoryPool<EffectPool>();
    trails.WithInitialSize(PoolTemplates::EffectCount)
        .FromFactory(TemplatePool::CopiesOf(LoadPoolTemplate(*_abLoadSystem, PoolTemplates::WordTrail),
                                            *_instantiator, *_scene, "[EffWordTrail]"))
        .UnderGroup("[EffWordTrail]");
    if (_receivers != nullptr && _receivers->Effects)
    {
        _receivers->Effects(trails);
    }
}

} // namespace Game
