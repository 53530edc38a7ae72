// The hint prop's word trail.
#include "gameplay/Effect/EffWordTrail.h"

#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "gameplay/Effect/ABaseParEffect.h"
#include "tween/TweenManager.h"

namespace Game::Effect
{

void EffWordTrail::Awake()
{
    _trail = EmitterOf(Object(), "tra");
    if (Engine::Transform* burst = GetTransform().Find("EFFPar_CubeBomb"))
    {
        // The burst child may come without its effect component, so one is added here;
        // `_baseEffect` stays null only when the child itself is missing.
        Engine::GameObject& object = burst->Object();
        _baseEffect = object.GetComponent<ABaseParEffect>();
        if (_baseEffect == nullptr)
        {
            _baseEffect = &object.AddComponent<ABaseParEffect>();
        }
    }
}

void EffWordTrail::Setup(Tween::TweenManager& tweens, std::function<void(EffWordTrail&)> returnToPool)
{
    _tweens = &tweens;
    _returnToPool = std::move(returnToPool);
}

void EffWordTrail::SetTargetPos(Engine::Vector3 target, std::function<void()> clearWrapper,
                                std::function<void()> completed)
{
    if (_trail != nullptr)
    {
        _trail->Play(true);
    }
    Engine::Transform* transform = &GetTransform();
    // Captured by value, because it runs after this call has returned. The pool gets the effect
    // back first, so `clearWrapper` and `completed` run once it is already released.
    auto finish = [this, clearWrapper, completed]
    {
        if (_returnToPool)
            _returnToPool(*this);
        if (clearWrapper)
            clearWrapper();
        if (completed)
            completed();
    };
    // The tween works on the local position, so `target` must be relative to the effect's parent.
    // Setup has to come first: `_tweens` is used without a check.
    _tweens
        ->To([transform] { return transform->LocalPosition(); },
             [transform](Engine::Vector3 v) { transform->SetLocalPosition(v); }, target, 0.5f)
        .SetTarget(this)
        .OnComplete(
            [this, finish]
            {
                if (_trail != nullptr)
                {
                    _trail->Stop(true);
                }
                if (_baseEffect != nullptr && _baseEffect->System() != nullptr)
                {
                    _baseEffect->Play([finish](Engine::GameObject&) { finish(); });
                }
                else
                {
                    // With no burst to wait for, the callbacks still run, right on arrival.
                    finish();
                }
            });
}

void EffWordTrail::OnDestroy()
{
    // Null when Setup never ran. Killing by target ends the flight, whose lambdas hold this
    // component and its transform.
    if (_tweens != nullptr)
    {
        _tweens->KillTarget(this);
    }
}

} // namespace Game::Effect
