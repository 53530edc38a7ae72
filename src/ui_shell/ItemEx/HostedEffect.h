// One particle effect of a template, made once and shown inside a UI graph (the result's fireworks).
#pragma once

#include "ui_shell/ItemEx/GoWrapper.h"

#include <functional>
#include <memory>
#include <string>

namespace Assets
{
class PrefabInstantiator;
}

namespace Engine
{
class GameObject;
class Scene;
} // namespace Engine

namespace Framework::ABSystem
{
class AssetBundleSystem;
}

namespace Game::UI::ItemEx
{

// Holds the template `key` with one asset reference from Create until Release (its owner calls
// Release while the asset system lives), and the one effect made from it, drawn in its holder graph. A
// template that does not load is logged once (a warning: the game goes on without the effect); Play and Stop
// then do nothing. Main thread only.
class HostedEffect
{
public:
    explicit HostedEffect(std::string key) : _key(std::move(key)) {}
    ~HostedEffect();
    HostedEffect(const HostedEffect&) = delete;
    HostedEffect& operator=(const HostedEffect&) = delete;

    // Makes the effect in `holder`, stopped; later calls do nothing. False without the template.
    bool Create(Gui::Graph& holder, Framework::ABSystem::AssetBundleSystem& assets,
                Assets::PrefabInstantiator& instantiator, Engine::Scene& scene);
    // Starts the effect again from its beginning.
    void Play();
    // Starts only the emitters of the child `child` (and its own children) from their beginning.
    void PlayChild(const std::string& child);
    // Plays the effect once; when every emitter has stopped (its particles gone) the effect is
    // destroyed, its template given back, and `onEnd` runs. Without the effect `onEnd` runs at once.
    void PlayOnce(std::function<void()> onEnd = {});
    // Stops emitting, children included (particles in flight fade out).
    void Stop();
    bool Playing() const;
    // Destroys the effect and gives back the template reference.
    void Release();

    Engine::GameObject* Object() const { return _wrapper != nullptr ? _wrapper->Hosted() : nullptr; }
    // The graph that draws the effect; null before Create and after Release.
    Gui::Graph* Holder() const { return _wrapper != nullptr ? _wrapper->Holder() : nullptr; }
    const std::string& Key() const { return _key; }

private:
    // Destroys the effect (if its scene still holds it) and unhooks it from its holder.
    void DestroyObject();

    std::string _key;
    Framework::ABSystem::AssetBundleSystem* _assets = nullptr;
    std::shared_ptr<const void> _prefab;
    std::unique_ptr<GoWrapper> _wrapper;
    bool _missingLogged = false;
};

} // namespace Game::UI::ItemEx
