// The particle effects of the game: a base that wraps one emitter, and the effects built on it.
#pragma once

#include "engine/Component.h"
#include "engine/SpriteRenderer.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine
{
class GameObject;
class ParticleEmitter;
} // namespace Engine

namespace Game::Effect
{

// Wraps the particle emitter on its own object (taken when the component wakes). Play and Stop
// do nothing without an emitter. When the emitter has stopped after a Play (every particle gone),
// the completion callback given to Play runs with the effect's object; it may destroy it or hand
// it back to a pool. Main thread only.
class ABaseParEffect : public Engine::Component
{
public:
    virtual ~ABaseParEffect() = default;
    virtual void Play();
    void Play(std::function<void(Engine::GameObject&)> onComplete);
    virtual void Stop(bool isChildren);
    // The effect's own local scale and that of each direct child become (scale, scale, scale).
    void SetScale(float scale);
    // Calls `onDelay` after `delay` seconds of game time (a routine on the effect's object).
    void StartDelay(float delay, std::function<void()> onDelay);
    Engine::ParticleEmitter* System() const { return _basePartical; }

protected:
    void Awake() override;
    // The creation hook; derived effects take their parts here.
    virtual void OnCreated();

    Engine::ParticleEmitter* _basePartical = nullptr;
    std::function<void(Engine::GameObject&)> _onPlayComplete;
};

// Fireworks: play while the object is enabled, stop with their children when it is disabled.
class EffFireworks : public ABaseParEffect
{
protected:
    void OnEnable() override;
    void OnDisable() override;
};

// One coin of a coin flight: a sprite (index 0 the coin, further indexes the prop icons), a trail
// ("Tran") that emits while the coin flies and a burst ("Boom") on arrival.
class EffCoinPrefab : public ABaseParEffect
{
public:
    // The trail's emission rate: 0 when `isStop`, else its rate in the template.
    void SetTranEmission(bool isStop);
    // Plays the burst only (the trail is not touched).
    using ABaseParEffect::Play;
    void Play() override;
    void Stop(bool isChildren) override;
    // Shows sprite `index` of the variants; an index outside them changes nothing.
    void SetSprite(int index);
    // The burst's particle lifetime in seconds (0 without a burst).
    float GetBoomDuration() const;
    void SetSprites(std::vector<Engine::Sprite> sprites) { _sprites = std::move(sprites); }
    Engine::SpriteRenderer* Renderer() const { return _spriteRenderer; }
    Engine::ParticleEmitter* Boom() const { return _boom; }
    Engine::ParticleEmitter* Tran() const { return _tran; }

    float EmissionNumInit = 10;

protected:
    void OnCreated() override;
    void OnEnable() override;

private:
    Engine::ParticleEmitter* _boom = nullptr;
    Engine::ParticleEmitter* _tran = nullptr;
    Engine::SpriteRenderer* _spriteRenderer = nullptr;
    std::vector<Engine::Sprite> _sprites;
};

// The ring and stars around the result screen's level button.
class EffBtnStar : public Engine::Component
{
public:
    void PlayHuan();
    void PlayStar();

protected:
    void Awake() override;

private:
    Engine::ParticleEmitter* ParHuan = nullptr;
    Engine::ParticleEmitter* ParStar = nullptr;
};

// The emitter on the first child of `object` named `name` (or on the object for an empty name).
Engine::ParticleEmitter* EmitterOf(Engine::GameObject& object, const std::string& name);

} // namespace Game::Effect
