// The trail of the hint prop: a glow that flies to a letter slot of the answer list and bursts there.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <functional>

namespace Engine
{
class ParticleEmitter;
}
namespace Tween
{
class TweenManager;
}

namespace Game::Effect
{

class ABaseParEffect;

// A pooled word trail (the template's children "tra", the trail, and "EFFPar_CubeBomb", the
// burst). SetTargetPos plays the trail, moves the effect to the target in 0.5 s, then stops the
// trail and plays the burst; when the burst has stopped the effect goes back to its pool
// (`returnToPool`), the UI lets go of it (`clearWrapper`) and `completed` runs. Main thread only.
class EffWordTrail : public Engine::Component
{
public:
    void Setup(Tween::TweenManager& tweens, std::function<void(EffWordTrail&)> returnToPool);
    void SetTargetPos(Engine::Vector3 target, std::function<void()> clearWrapper,
                      std::function<void()> completed);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Tween::TweenManager* _tweens = nullptr;
    std::function<void(EffWordTrail&)> _returnToPool;
    Engine::ParticleEmitter* _trail = nullptr;
    ABaseParEffect* _baseEffect = nullptr;
};

} // namespace Game::Effect
