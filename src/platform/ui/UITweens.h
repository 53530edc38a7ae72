// UI tweens: values and object properties (position, scale, alpha) animated over time.
#pragma once

#include "ui/Ease.h"
#include "ui/Object.h"
#include "ui/Types.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace Gui
{

class TweenManager;

// A handle to one UI tween. Every operation on a handle whose tween has ended or was killed does
// nothing, so handles may be kept and used freely. Setters return the handle for chaining.
class TweenHandle
{
public:
    TweenHandle() = default;
    TweenHandle(TweenManager* manager, std::uint64_t id) : _manager(manager), _id(id) {}

    // Seconds before the tween starts moving.
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(Ease ease);
    // A paused tween keeps its value and its elapsed time.
    TweenHandle& SetPaused(bool paused);
    // Runs once, after the last update, when the tween reaches its end (not when killed without completion).
    TweenHandle& OnComplete(std::function<void()> callback);
    // Runs after every step with the eased progress 0..1.
    TweenHandle& OnUpdate(std::function<void(float)> callback);
    // The object the tween animates; killing the object's tweens or disposing the object ends it.
    TweenHandle& SetTarget(Object* target);
    TweenHandle& SetGearTag(GearKind kind);
    // Ends the tween; with `complete` it first jumps to its end value and runs its completion.
    void Kill(bool complete = false);
    bool IsAlive() const;
    // The current value (first component, or both for two-component tweens).
    float Value() const;
    Vec2 Value2() const;
    std::uint64_t Id() const { return _id; }

private:
    TweenManager* _manager = nullptr;
    std::uint64_t _id = 0;
};

// All UI tweens of one toolkit, stepped once per frame by Toolkit::Update. Callbacks may start, kill or
// dispose anything, their own tween and target included; a tween started inside a step first moves in
// the next step.
class TweenManager
{
public:
    // A tween of one number from `start` to `end`.
    TweenHandle ToValue(float start, float end, float duration);
    // A tween of a point.
    TweenHandle ToVec2(Vec2 start, Vec2 end, float duration);
    // Moves `target` from its position to `end`.
    TweenHandle Move(Object& target, Vec2 end, float duration);
    TweenHandle MoveX(Object& target, float end, float duration);
    TweenHandle MoveY(Object& target, float end, float duration);
    // Scales `target` from its scale to `end`.
    TweenHandle Scale(Object& target, Vec2 end, float duration);
    // Fades `target` from its alpha to `end`.
    TweenHandle Fade(Object& target, float end, float duration);

    // Kills every tween of `target`, completing them when asked.
    void Kill(Object* target, bool complete = false);
    void KillGearTween(Object* target, GearKind kind);
    bool IsTweening(const Object* target) const;
    std::size_t Count() const { return _tweens.size(); }

    void Update(float dt);

private:
    friend class TweenHandle;
    struct Tween
    {
        float start[2] = {};
        float end[2] = {};
        float value[2] = {};
        float duration = 0.0f;
        float delay = 0.0f;
        float elapsed = 0.0f;
        Ease ease = Ease::QuadOut;
        bool paused = false;
        bool dead = false;
        Object* target = nullptr;
        int gearTag = -1;
        std::function<void(const Tween&)> apply;
        std::function<void(float)> onUpdate;
        std::function<void()> onComplete;
    };
    TweenHandle Start(Tween tween);
    Tween* Find(std::uint64_t id);
    const Tween* Find(std::uint64_t id) const;
    void Finish(std::uint64_t id, bool complete);

    std::unordered_map<std::uint64_t, Tween> _tweens;
    std::vector<std::uint64_t> _order;
    std::uint64_t _nextId = 1;
};

} // namespace Gui
