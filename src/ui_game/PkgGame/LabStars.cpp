// The star twinkles placed on revealed word labels.
#include "ui_game/PkgGame/LabStars.h"

#include "assets/PrefabInstantiator.h"
#include "assets/PrefabTemplate.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "gameplay/Effect/ABaseParEffect.h"
#include "ui_shell/ItemEx/GoWrapper.h"

namespace Game::UI::ItemEx
{

LabStars::~LabStars()
{
    Release();
}

void LabStars::Load(Framework::ABSystem::AssetBundleSystem& assets)
{
    // A failed load also ends here, so the template is not tried again.
    if (_prefab != nullptr || _missingLogged)
    {
        return;
    }
    _assets = &assets;
    auto prefab = assets.LoadRes<Assets::PrefabTemplate>(_key);
    if (prefab == nullptr)
    {
        // The path is given back at once; _referenced stays false, so Release does not do it a
        // second time.
        assets.UnLoadByPath(_key);
        _missingLogged = true;
        Engine::Debug::LogError("The star template " + _key + " does not load; found words show no stars.");
        return;
    }
    // Taken before the move, which leaves `prefab` empty.
    _template = prefab.get();
    _prefab = std::move(prefab);
    _referenced = true;
}

void LabStars::Play(Gui::Graph& holder, Assets::PrefabInstantiator& instantiator, Engine::Scene& scene)
{
    if (_prefab == nullptr)
    {
        return;
    }
    // Stars are keyed by the holder's address, so the old one must go before the new one can take
    // its entry.
    auto found = _stars.find(&holder);
    if (found != _stars.end())
    {
        Destroy(found->second);
        _stars.erase(found);
    }
    Star star;
    star.object = &instantiator.Instantiate(*static_cast<const Assets::PrefabTemplate*>(_template), scene);
    star.wrapper = std::make_unique<GoWrapper>(holder, *star.object);
    // The effect component has priority; a bare emitter is started only when there is none.
    if (auto* effect = star.object->GetComponent<Effect::ABaseParEffect>())
    {
        effect->Play();
    }
    else if (auto* emitter = star.object->GetComponent<Engine::ParticleEmitter>())
    {
        emitter->Play();
    }
    _stars.emplace(&holder, std::move(star));
}

void LabStars::Destroy(Star& star)
{
    // The object is asked for before the wrapper is reset, as the wrapper is gone afterwards. One
    // that is already destroyed is left alone.
    Engine::GameObject* object = star.wrapper != nullptr ? star.wrapper->Hosted() : nullptr;
    star.wrapper.reset();
    if (object != nullptr && !object->IsDestroyed())
    {
        object->Destroy();
    }
}

void LabStars::Clear()
{
    for (auto& [holder, star] : _stars)
    {
        Destroy(star);
    }
    _stars.clear();
}

// The stars go before the template they were made from. A second call, such as the destructor's
// after an explicit Release, finds _referenced false and gives nothing back twice.
void LabStars::Release()
{
    Clear();
    _prefab.reset();
    _template = nullptr;
    if (_referenced && _assets != nullptr)
    {
        _assets->UnLoadByPath(_key);
    }
    _referenced = false;
}

} // namespace Game::UI::ItemEx
