// The common base of every theme background scene: theme fades and the drifting decorations.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "gameplay/Effect/Background/BgServices.h"
#include "tween/TweenHandle.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class ParticleEmitter;
class SpriteRenderer;
struct Sprite;
} // namespace Engine

namespace Game::Effect::Background
{

class BaseComRepeat;

// The component on the root of a background scene (made from a template by the theme background
// controller). It fades the scene in and out when the theme changes and drives the scene's
// drifting decorations once per frame.
//
// Set-up: on the scene's first frame, or at the first call of any operation below, whichever
// comes first (the controller creates the whole tree before it calls anything), BaseBg collects
// the drifting decorations among its children, calls their OnAwake in the order found, and
// resolves the paths of its authored references. Derived scenes add to the set-up and the
// per-frame step through OnSetUp and OnFrame.
//
// Theme fades are one tween group each. Nothing stays half-done when a tween is killed from
// outside (a forced level start kills every tween): a killed fade-in leaves every sprite opaque and
// starts the particles, a killed fade-out still runs its completion action, at the next frame.
// Every tween of the scene is killed when the scene is destroyed.
class BaseBg : public Engine::Component
{
public:
    explicit BaseBg(BgServices services);
    ~BaseBg() override;

    // The picture renderer of the scene (the generic scene shows the theme's picture in it).
    Engine::SpriteRenderer* BackGround = nullptr;
    std::string BackGroundPath;
    std::vector<BaseComRepeat*> RepeatMovesArr;
    float _fadeDuration = 0.5f;
    // The scene's particle effects, and the paths they are authored by.
    std::vector<Engine::ParticleEmitter*> _particleSystems;
    std::vector<std::string> ParticlePaths;
    // True once a picture was set through SetBackGround.
    bool IsCommon = false;

    // Puts the sprite into BackGround (none: the renderer shows nothing) and sets IsCommon.
    void SetBackGround(const std::optional<Engine::Sprite>& sprite);
    // Sets the local scale of every particle effect.
    void SetParticalesScale(Engine::Vector3 scale);
    // Fade-in: particles off, every sprite renderer from transparent white to opaque over the
    // fade time, then `done`, then the particles on. Without sprites `done` runs at once.
    void EnterTheme(std::function<void()> done = {});
    // Fade-out: particles off, every animation clip stopped, every sprite to transparent over the
    // fade time, then `done` (the controller destroys the scene there).
    void ExitTheme(std::function<void()> done = {});

    bool IsEntering() const { return _entering; }
    bool IsExiting() const { return _exiting; }
    const BgServices& Services() const { return _services; }

protected:
    // The set-up step; derived scenes call the base first.
    virtual void OnSetUp();
    // The per-frame step; derived scenes that drive decorations call the base first.
    virtual void OnFrame();
    // Runs the set-up once.
    void EnsureSetUp();
    // A tween of the scene, so that the scene's destruction kills it.
    Tween::TweenHandle Own(Tween::TweenHandle tween);
    Tween::SequenceHandle Own(Tween::SequenceHandle sequence);
    // Random numbers of the scene.
    std::mt19937& Random();

    void Start() final;
    void Update() final;
    void OnDestroy() override;

private:
    std::vector<Engine::SpriteRenderer*> Sprites() const;
    void StopParticles();
    void PlayParticles();
    void FinishEnter();
    void FinishExit();

    BgServices _services;
    std::mt19937 _ownRandom{11u};
    bool _setUp = false;
    bool _entering = false;
    bool _exiting = false;
    Tween::SequenceHandle _enterFade;
    Tween::SequenceHandle _exitFade;
    std::function<void()> _enterDone;
    std::function<void()> _exitDone;
};

} // namespace Game::Effect::Background
