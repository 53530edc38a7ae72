// Particle effects on the engine's emitters.
#include "gameplay/Effect/ABaseParEffect.h"

#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "engine/Routine.h"
#include "engine/RoutineHost.h"

namespace Game::Effect
{

// Plays, stops and scales particle effects through emitters looked up when a component wakes. A
// base effect keeps the emitter of its own object and reports the end of a run through one stored
// callback. Derived effects add emitters found on named children, or drive the base from enable
// and disable events. A lookup can give null, and the playing and stopping code then skips that
// emitter.
Engine::ParticleEmitter* EmitterOf(Engine::GameObject& object, const std::string& name)
{
    if (name.empty())
    {
        return object.GetComponent<Engine::ParticleEmitter>();
    }
    Engine::Transform* child = object.GetTransform().Find(name);
    return child != nullptr ? child->Object().GetComponent<Engine::ParticleEmitter>() : nullptr;
}

void ABaseParEffect::Awake()
{
    OnCreated();
}

void ABaseParEffect::OnCreated()
{
    _basePartical = Object().GetComponent<Engine::ParticleEmitter>();
    if (_basePartical != nullptr)
    {
        _basePartical->SetStoppedCallback(
            [this]
            {
                if (_onPlayComplete)
                {
                    // Runs a copy, since the callback may destroy this effect and the stored
                    // function with it. The stored one is not cleared, so a later plain Play()
                    // reports to it too.
                    auto callback = _onPlayComplete;
                    callback(Object());
                }
            });
    }
}

void ABaseParEffect::Play()
{
    if (_basePartical != nullptr)
    {
        _basePartical->Play(true);
    }
}

void ABaseParEffect::Play(std::function<void(Engine::GameObject&)> onComplete)
{
    _onPlayComplete = std::move(onComplete);
    Play();
}

void ABaseParEffect::Stop(bool isChildren)
{
    if (_basePartical != nullptr)
    {
        _basePartical->Stop(isChildren);
    }
}

void ABaseParEffect::SetScale(float scale)
{
    const Engine::Vector3 uniform{scale, scale, scale};
    GetTransform().SetLocalScale(uniform);
    for (const auto& child : Object().Children())
    {
        child->GetTransform().SetLocalScale(uniform);
    }
}

void ABaseParEffect::StartDelay(float delay, std::function<void()> onDelay)
{
    Engine::RoutineHost* host = Object().GetComponent<Engine::RoutineHost>();
    if (host == nullptr)
    {
        host = &Object().AddComponent<Engine::RoutineHost>();
    }
    // The lambda captures nothing: delay and callback are parameters, so the coroutine frame owns
    // them. Captures would dangle once this temporary lambda is gone.
    host->StartRoutine(
        [](float seconds, std::function<void()> done) -> Engine::Routine
        {
            co_await Engine::WaitSeconds{seconds};
            if (done)
            {
                done();
            }
        }(delay, std::move(onDelay)));
}

void EffFireworks::OnEnable()
{
    Play();
}

void EffFireworks::OnDisable()
{
    Stop(true);
}

void EffCoinPrefab::OnCreated()
{
    ABaseParEffect::OnCreated();
    _spriteRenderer = Object().GetComponent<Engine::SpriteRenderer>();
    _boom = EmitterOf(Object(), "Boom");
    _tran = EmitterOf(Object(), "Tran");
    if (_tran != nullptr)
    {
        // Taken before anything sets the rate to 0, so it can be restored: a template rate of 20
        // goes to 0 and back to 20. Without a trail the field keeps its default.
        EmissionNumInit = _tran->EmissionRate();
    }
}

void EffCoinPrefab::OnEnable()
{
    // A coin that is enabled again may still have its trail rate at 0 from its last use.
    SetTranEmission(false);
}

void EffCoinPrefab::SetTranEmission(bool isStop)
{
    if (_tran != nullptr)
    {
        _tran->SetEmissionRate(isStop ? 0.0f : EmissionNumInit);
        // Restoring the rate does not restart an emitter that has stopped, so it is played again
        // if needed.
        if (!isStop && !_tran->IsPlaying())
        {
            _tran->Play(false);
        }
    }
}

void EffCoinPrefab::Play()
{
    if (_boom != nullptr)
    {
        _boom->Play(true);
    }
}

void EffCoinPrefab::Stop(bool /*isChildren*/)
{
    ABaseParEffect::Stop(true);
    if (_boom != nullptr)
    {
        _boom->Stop(true);
    }
}

void EffCoinPrefab::SetSprite(int index)
{
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (_spriteRenderer != nullptr && index >= 0 && static_cast<std::size_t>(index) < _sprites.size())
    {
        _spriteRenderer->SetSprite(_sprites[static_cast<std::size_t>(index)]);
    }
}

float EffCoinPrefab::GetBoomDuration() const
{
    return _boom != nullptr ? _boom->StartLifetime() : 0.0f;
}

void EffBtnStar::Awake()
{
    ParHuan = EmitterOf(Object(), "ParHuan");
    ParStar = EmitterOf(Object(), "ParStar");
}

void EffBtnStar::PlayHuan()
{
    if (ParHuan != nullptr)
        ParHuan->Play(true);
}

void EffBtnStar::PlayStar()
{
    if (ParStar != nullptr)
        ParStar->Play(true);
}

} // namespace Game::Effect
