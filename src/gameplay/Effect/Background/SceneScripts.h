// Small scripts of the background scenes: the back-and-forth walker, soft blinking lights, a
// spinner, the pause reporter and two plain holders.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "gameplay/Effect/Background/BgServices.h"
#include "tween/TweenHandle.h"

#include <string>
#include <vector>

namespace Engine
{
class Animation;
class SpriteRenderer;
} // namespace Engine

namespace Game::Effect::Background
{

// Walks its object back and forth between `xMin` and `xMax`, flipping its sprite at each turn. It
// steps itself each frame by `Speed` * 0.001 of the way (per frame, not per second). `yMin` and
// `yMax` are kept for the scene's author and not read.
class ComRepeatBack : public Engine::Component
{
public:
    float xMin = 0;
    float xMax = 0;
    float xMiddle = 0;
    float yMin = 0;
    float yMax = 0;
    float Speed = 1;
    bool isInitMax = false;

    Engine::Vector3 Target() const { return _target; }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Vector3 _start;
    Engine::Vector3 _target;
    float _progress = 0;
    float _step = 0;
};

// Soft lights that fade in and out in cycles: each cycle one light chosen at random sits out; each
// other light fades up to `alphaMax` (1 to 2 s) when it is nearly dark, playing its group's
// animation when that is idle, or else fades out (2 to 4 s). A new cycle starts when the last one's
// fades finished or were stopped. Without lights nothing happens.
class LightFade : public Engine::Component
{
public:
    explicit LightFade(BgServices services) : _services(std::move(services)) {}

    std::vector<std::string> LightPaths, Group1Paths, Group2Paths;
    std::string Anim1Path, Anim2Path;
    std::vector<Engine::SpriteRenderer*> _Lights;
    std::vector<Engine::SpriteRenderer*> _List1LightArr;
    std::vector<Engine::SpriteRenderer*> _List2LightArr;
    Engine::Animation* _lightCycleAnim1 = nullptr;
    Engine::Animation* _lightCycleAnim2 = nullptr;
    float alphaMax = 0.6f;

    // Runs one cycle now (the frame step does it when one is due).
    void RunCycle();
    bool CycleDue() const { return _due; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Resolve();

    BgServices _services;
    std::mt19937 _ownRandom{13u};
    bool _resolved = false;
    bool _due = true;
    Tween::SequenceHandle _cycle;
};

// Spins its object about the vertical axis at 100 degrees per second of frame time, from the
// angles it had on its first frame.
class Rotate : public Engine::Component
{
protected:
    void Start() override;
    void Update() override;

private:
    Engine::Vector3 _angles;
};

// Reports the app's pauses and resumptions to the level-content library. The report goes through
// the game's one pause reporter, which passes each change on once, so a scene with this script
// adds no second log line to the game manager's.
class life : public Engine::Component
{
public:
    explicit life(BgServices services) : _services(std::move(services)) {}

protected:
    void OnApplicationPause(bool paused) override;

private:
    BgServices _services;
};

// Holds a sprite renderer for a shader of the scene; no behaviour.
class ShaderTime : public Engine::Component
{
public:
    Engine::SpriteRenderer* Render = nullptr;
};

// A plain class with no members and no behaviour, kept for the scenes that name it.
class OpenDevice
{
};

} // namespace Game::Effect::Background
