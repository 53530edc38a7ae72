// The background scenes with behaviour of their own: swaying trees and water, comets, falling
// drops, intro clips and blinking lights.
#pragma once

#include "gameplay/Effect/Background/BaseBg.h"

#include <string>
#include <vector>

namespace Engine
{
class Animation;
class ParticleEmitter;
class SpriteRenderer;
class Transform;
} // namespace Engine

namespace Physics
{
class Rigidbody2D;
}

namespace Game::Effect::Background
{

// Swaying trees and two breathing water layers. The sway of `tree1` and the water loops are
// watched each frame: stopped from outside (a forced level start kills every tween), the trees go
// back to their first angles and both start again, so the scene never freezes half-way.
class BackGround1 : public BaseBg
{
public:
    using BaseBg::BaseBg;

    std::string Tree1Path, Tree2Path, Tree3Path, WaterFore1Path, WaterFore2Path, ShaPath;
    Engine::Transform* tree1 = nullptr;
    Engine::Transform* tree2 = nullptr;
    Engine::Transform* tree3 = nullptr;
    Engine::SpriteRenderer* whaterBgFore1 = nullptr;
    Engine::SpriteRenderer* whaterBgFore2 = nullptr;
    Engine::SpriteRenderer* sha = nullptr;
    float MinScale = 1.1f;
    float MaxScale = 1.4f;

    // True while the main sway runs (cleared when it was stopped).
    bool IsSwaying() const { return _swaying; }

protected:
    void OnSetUp() override;
    void OnFrame() override;

private:
    void StartTweens();
    void StartWater1();
    void StartWater2();
    Tween::TweenHandle Sway(Engine::Transform& tree, float degrees, float seconds, Tween::Ease ease);

    bool _swaying = false;
    bool _water2Started = false;
    std::vector<std::pair<Engine::Transform*, Engine::Vector3>> _restAngles;
    Tween::TweenHandle _mainSway;
    std::vector<Tween::TweenHandle> _sways;
    Tween::SequenceHandle _water1;
    Tween::SequenceHandle _water2;
};

// Comets: one on the first frames, then one after a random whole number of seconds from the
// start of `SpwanRangeDuration` up to, not including, its end.
class BackGround2 : public BaseBg
{
public:
    using BaseBg::BaseBg;

    std::string CometPath;
    Engine::ParticleEmitter* ParComet = nullptr;
    Engine::Vector2 SpwanRangePos{0, 5};
    Engine::Vector2 SpwanRangeDuration{10, 15};

    // A random interval as the timer takes it (no caller in the game).
    float CacCometPlayTimer();
    float Timer() const { return _timer; }

protected:
    void OnSetUp() override;
    void OnFrame() override;

private:
    void PlayComet();

    float _timer = 0;
};

// No behaviour beyond the base.
class BackGround5 : public BaseBg
{
public:
    using BaseBg::BaseBg;
};

// Falling water drops: each drop of the pool has a particle effect and a rigid body; frozen drops
// wait, released drops fall under the physics world and are frozen and released again once they
// fell below `DropMinY` and their particles stopped. The drops start one a second.
class BackGround8 : public BaseBg
{
public:
    using BaseBg::BaseBg;

    std::vector<std::string> DropPaths;
    std::vector<Engine::ParticleEmitter*> WhaterDropPool;
    std::vector<Physics::Rigidbody2D*> WhaterDropRig;
    float ParInitY = 1;
    float DropMinY = -13;
    float randomXMin = -3.6f;
    float randomXMax = 3.6f;
    float ReleaseInterval = 1;

    // Drops falling now.
    int DropsInFlight() const;

protected:
    void OnSetUp() override;
    void OnFrame() override;

private:
    void ReleaseDrop();

    bool _started = false;
    int _released = 0;
    float _releaseWait = 0;
};

// Plays its intro clip and then its loop clip on its first frame, when the scene has an
// animation component.
class BackGround9 : public BaseBg
{
public:
    using BaseBg::BaseBg;

    std::string ClipName = "t9_anim";
    std::string ClipName2 = "t9_anim2";

protected:
    void OnFrame() override;

private:
    bool _started = false;
    bool _secondPending = false;
};

// Lights that blink in turn: after a random wait between `_ranMin` and `_ranMax` seconds one idle
// light animation, picked at random, plays (its first clip). Drives no drifting decorations.
class BackGround28 : public BaseBg
{
public:
    using BaseBg::BaseBg;

    std::vector<std::string> LightPaths;
    std::vector<Engine::Animation*> _animLight;
    float _ranMin = 1;
    float _ranMax = 2;
    float _ranDur = 0;

protected:
    void OnSetUp() override;
    void OnFrame() override;
};

} // namespace Game::Effect::Background
