// A template's particle effect made once and played inside a UI graph.
#include "ui_shell/ItemEx/HostedEffect.h"

#include "assets/PrefabInstantiator.h"
#include "assets/PrefabTemplate.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "engine/Transform.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "gameplay/Effect/ABaseParEffect.h"

#include <algorithm>

namespace Game::UI::ItemEx
{

HostedEffect::~HostedEffect()
{
    // The asset system may be gone by now (the UI outlives the game's services): only the effect
    // itself goes, if its scene still holds it; Release gives the template back.
    DestroyObject();
}

void HostedEffect::DestroyObject()
{
    Engine::GameObject* object = Object();
    _wrapper.reset();
    if (object != nullptr && !object->IsDestroyed())
    {
        // A one-time play's stop report must not reach this holder once the effect has gone.
        for (Engine::ParticleEmitter* emitter :
             object->GetComponentsInChildren<Engine::ParticleEmitter>(true))
        {
            emitter->SetStoppedCallback({});
        }
        object->Destroy();
    }
}

bool HostedEffect::Create(Gui::Graph& holder, Framework::ABSystem::AssetBundleSystem& assets,
                          Assets::PrefabInstantiator& instantiator, Engine::Scene& scene)
{
    if (_wrapper != nullptr)
    {
        return true;
    }
    if (_missingLogged)
    {
        return false;
    }
    auto prefab = assets.LoadRes<Assets::PrefabTemplate>(_key);
    if (prefab == nullptr)
    {
        assets.UnLoadByPath(_key);
        _missingLogged = true;
        Engine::Debug::LogWarning("The effect " + _key + " does not load; it is left out.");
        return false;
    }
    _assets = &assets;
    Engine::GameObject& object = instantiator.Instantiate(*prefab, scene);
    _prefab = std::move(prefab);
    _wrapper = std::make_unique<GoWrapper>(holder, object);
    Stop();
    return true;
}

void HostedEffect::Play()
{
    Engine::GameObject* object = Object();
    if (object == nullptr)
    {
        return;
    }
    if (auto* effect = object->GetComponent<Effect::ABaseParEffect>())
    {
        effect->Play();
        return;
    }
    for (Engine::ParticleEmitter* emitter : object->GetComponentsInChildren<Engine::ParticleEmitter>(true))
    {
        emitter->Play(false);
    }
}

void HostedEffect::PlayChild(const std::string& child)
{
    Engine::GameObject* object = Object();
    Engine::Transform* part = object != nullptr ? object->GetTransform().Find(child) : nullptr;
    if (part == nullptr)
    {
        return;
    }
    for (Engine::ParticleEmitter* emitter :
         part->Object().GetComponentsInChildren<Engine::ParticleEmitter>(true))
    {
        emitter->Play(false);
    }
}

void HostedEffect::PlayOnce(std::function<void()> onEnd)
{
    Engine::GameObject* object = Object();
    if (object == nullptr)
    {
        if (onEnd)
        {
            onEnd();
        }
        return;
    }
    const auto emitters = object->GetComponentsInChildren<Engine::ParticleEmitter>(true);
    auto left = std::make_shared<std::size_t>(emitters.size());
    auto done = std::make_shared<std::function<void()>>(std::move(onEnd));
    // Each emitter reports its own stop; the last one ends the effect. The object itself is freed
    // at the end of the frame, so releasing it from inside its emitter's report is safe.
    auto stopped = [this, left, done]
    {
        if (*left == 0 || --*left != 0)
        {
            return;
        }
        Release();
        if (*done)
        {
            auto callback = std::move(*done);
            callback();
        }
    };
    for (Engine::ParticleEmitter* emitter : emitters)
    {
        emitter->SetStoppedCallback(stopped);
    }
    Play();
    if (emitters.empty())
    {
        *left = 1;
        stopped();
    }
}

void HostedEffect::Stop()
{
    Engine::GameObject* object = Object();
    if (object == nullptr)
    {
        return;
    }
    if (auto* effect = object->GetComponent<Effect::ABaseParEffect>())
    {
        effect->Stop(true);
        return;
    }
    for (Engine::ParticleEmitter* emitter : object->GetComponentsInChildren<Engine::ParticleEmitter>(true))
    {
        emitter->Stop(false);
    }
}

bool HostedEffect::Playing() const
{
    Engine::GameObject* object = Object();
    if (object == nullptr)
    {
        return false;
    }
    const auto emitters = object->GetComponentsInChildren<Engine::ParticleEmitter>(true);
    return std::any_of(emitters.begin(), emitters.end(),
                       [](const Engine::ParticleEmitter* e) { return e->IsPlaying(); });
}

void HostedEffect::Release()
{
    DestroyObject();
    if (_prefab != nullptr && _assets != nullptr)
    {
        _prefab.reset();
        _assets->UnLoadByPath(_key);
    }
}

} // namespace Game::UI::ItemEx
