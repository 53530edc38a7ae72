// Drifting decorations of the background scenes: the base mover and its members.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <random>
#include <string>
#include <vector>

namespace Engine
{
class SpriteRenderer;
class Transform;
} // namespace Engine

namespace Game::Effect::Background
{

// The direction a decoration drifts in.
enum class ETargetDir
{
    ELeft = 0,
    ERight = 1,
};

// A curve over 0..1 given by keys (time, value), eased between neighbouring keys so that a
// decoration bobs smoothly. Before the first key and after the last the end values hold; no keys
// give 0.
class MoveCurve
{
public:
    struct Key
    {
        float time = 0;
        float value = 0;
    };
    MoveCurve() = default;
    explicit MoveCurve(std::vector<Key> keys);
    float Evaluate(float t) const;
    bool Empty() const { return _keys.empty(); }

private:
    std::vector<Key> _keys;
};

// A decoration that drifts across a band of its parent and wraps round at the band's ends. The
// scene's BaseBg collects every one among its children at its set-up, calls OnAwake once and
// OnUpdate each frame; the movers never step themselves. Steps are counted per frame (the game
// runs at 60 frames a second), not scaled by the frame time.
class BaseComRepeat : public Engine::Component
{
public:
    // Which way it drifts (the scene's `ETargetDir` setting).
    ETargetDir TargetDir = ETargetDir::ELeft;
    float MinLocalPosX = -11;
    float MaxLocalPosX = 11;
    // Distance moved per frame, in the parent's units.
    float MoveSpeed = 0.001f;

    // The set-up: the step vector and the band's inverse width. Members remember their start
    // positions after calling this.
    virtual void OnAwake();
    // One frame's step; the base does nothing.
    virtual void OnUpdate() {}

    // The generator for the random heights of MoveAndRanY (the scene's; none: a fixed one).
    void SetRandom(std::mt19937* random) { _random = random; }

    Engine::Vector3 MoveSpeedVec() const { return _moveSpeedVec; }

protected:
    // Moves by the step, then jumps to the band's other end at the start height when past it.
    void Move(Engine::Transform& transform, Engine::Vector3 startPos);
    // As Move, first setting y to the start height plus the curve at the position across the band.
    void MoveAndByCurve(Engine::Transform& transform, Engine::Vector3 startPos, const MoveCurve& curve);
    // As Move, but the jump puts y at a random height between the two given.
    void MoveAndRanY(Engine::Transform& transform, Engine::Vector3 startPos, float minY, float maxY);

    // True when the transform is past the band's end it moves toward (x already stepped).
    bool PastEnd(float x) const;
    float RandomBetween(float low, float high);

    Engine::Vector3 _moveSpeedVec;
    float moveXPer = 0;

private:
    std::mt19937* _random = nullptr;
    std::mt19937 _ownRandom{7u};
};

// Drifts its own object.
class ComRepeatMove : public BaseComRepeat
{
public:
    void OnAwake() override;
    void OnUpdate() override;

private:
    Engine::Vector3 _startPos;
};

// Drifts two objects (`trans1`, `trans2`, named by their paths below this object), each wrapping
// at its own start height.
class ComRepeatMove2 : public BaseComRepeat
{
public:
    std::string Trans1Path;
    std::string Trans2Path;
    Engine::Transform* trans1 = nullptr;
    Engine::Transform* trans2 = nullptr;

    void OnAwake() override;
    void OnUpdate() override;

private:
    Engine::Vector3 _startPos1;
    Engine::Vector3 _startPos2;
};

// Drifts its own object along a curve: its height follows `_MoveCurve` across the band.
class ComRepeatMoveCurve : public BaseComRepeat
{
public:
    MoveCurve _MoveCurve;

    void OnAwake() override;
    void OnUpdate() override;

private:
    Engine::Vector3 _startPos;
};

// Drifts its own object at a fixed height, taking a random new height between `RanMinLocalY` and
// `RanMaxLocalY` at each wrap.
class ComRepeatMoveRanY : public BaseComRepeat
{
public:
    float RanMinLocalY = 0;
    float RanMaxLocalY = 0;

    void OnAwake() override;
    void OnUpdate() override;

private:
    Engine::Vector3 _startPos;
};

// Two sprites laid end to end that leapfrog, so that a strip of two pictures scrolls without end.
// The sprites' drawn width (size times local scale along x) is read at each leap.
class ComRepeatMove_Link : public BaseComRepeat
{
public:
    std::string Trans1Path;
    std::string Trans2Path;
    Engine::Transform* trans1 = nullptr;
    Engine::Transform* trans2 = nullptr;
    int OrderLeft = 20;
    int OrderRight = 19;
    float Deviation = 0.01f;

    void OnAwake() override;
    void OnUpdate() override;

private:
    void MoveLink();
    float WidthOf(const Engine::SpriteRenderer* sprite, const Engine::Transform& transform) const;

    Engine::SpriteRenderer* _sprite1 = nullptr;
    Engine::SpriteRenderer* _sprite2 = nullptr;
};

} // namespace Game::Effect::Background
