// Stepping UI tweens; every callback runs with the tween table in a consistent state.
#include "ui/UITweens.h"

#include <algorithm>

namespace Gui
{

// Creates, steps and ends tweens that live in a manager's table and are reached through handles
// holding a manager pointer and an id. A handle looks its tween up again on each call, so an ended
// tween is simply not found; the manager itself must outlive its handles. Update advances elapsed
// time, computes the eased value and hands a snapshot to the callbacks, while Finish marks a tween
// dead and optionally completes it. Dead entries stay in the table until the sweep at the end of
// Update. The delay set here is measured against total elapsed time, so changing it mid-run shifts
// the progress.
TweenHandle& TweenHandle::SetDelay(float seconds)
{
    if (auto* t = _manager ? _manager->Find(_id) : nullptr)
    {
        t->delay = seconds;
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease)
{
    if (auto* t = _manager ? _manager->Find(_id) : nullptr)
    {
        t->ease = ease;
    }
    return *this;
}

TweenHandle& TweenHandle::SetPaused(bool paused)
{
    if (auto* t = _manager ? _manager->Find(_id) : nullptr)
    {
        t->paused = paused;
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback)
{
    if (auto* t = _manager ? _manager->Find(_id) : nullptr)
    {
        t->onComplete = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void(float)> callback)
{
    if (auto* t = _manager ? _manager->Find(_id) : nullptr)
    {
        t->onUpdate = std::move(callback);
    }
    return *this;
}

TweenHandle& TweenHandle::SetTarget(Object* target)
{
    if (auto* t = _manager ? _manager->Find(_id) : nullptr)
    {
        // Changes only which object Kill, KillGearTween and IsTweening match. An `apply` made by
        // Move, Fade and the like still writes to the object it captured.
        t->target = target;
    }
    return *this;
}

TweenHandle& TweenHandle::SetGearTag(GearKind kind)
{
    if (auto* t = _manager ? _manager->Find(_id) : nullptr)
    {
        // Kept as an int so that the default of -1 can stand for no gear.
        t->gearTag = static_cast<int>(kind);
    }
    return *this;
}

void TweenHandle::Kill(bool complete)
{
    if (_manager != nullptr)
    {
        _manager->Finish(_id, complete);
    }
}

bool TweenHandle::IsAlive() const
{
    return _manager != nullptr && _manager->Find(_id) != nullptr;
}

float TweenHandle::Value() const
{
    const auto* t = _manager ? _manager->Find(_id) : nullptr;
    return t ? t->value[0] : 0.0f;
}

Vec2 TweenHandle::Value2() const
{
    const auto* t = _manager ? _manager->Find(_id) : nullptr;
    return t ? Vec2{t->value[0], t->value[1]} : Vec2{};
}

// Ids count up from 1 and are not reused, so the id 0 of a default handle matches no tween. The id
// goes into both the table, for lookup, and `_order`, which fixes the stepping order to the order
// of creation.
TweenHandle TweenManager::Start(Tween tween)
{
    const std::uint64_t id = _nextId++;
    // Lets Value and Value2 report the start while the tween is still waiting out its delay.
    tween.value[0] = tween.start[0];
    tween.value[1] = tween.start[1];
    _tweens.emplace(id, std::move(tween));
    _order.push_back(id);
    return TweenHandle(this, id);
}

TweenHandle TweenManager::ToValue(float start, float end, float duration)
{
    Tween t;
    t.start[0] = start;
    t.end[0] = end;
    t.duration = duration;
    return Start(std::move(t));
}

TweenHandle TweenManager::ToVec2(Vec2 start, Vec2 end, float duration)
{
    Tween t;
    t.start[0] = start.x;
    t.start[1] = start.y;
    t.end[0] = end.x;
    t.end[1] = end.y;
    t.duration = duration;
    return Start(std::move(t));
}

TweenHandle TweenManager::Move(Object& target, Vec2 end, float duration)
{
    Tween t;
    // The start is read now, not when the delay ends, so later moves of the object are overwritten
    // once the tween begins stepping.
    t.start[0] = target.X();
    t.start[1] = target.Y();
    t.end[0] = end.x;
    t.end[1] = end.y;
    t.duration = duration;
    t.target = &target;
    // The lambda keeps a raw pointer, so the object's tweens must be killed before the object is
    // freed. It reads the snapshot passed in, not the table entry.
    t.apply = [obj = &target](const Tween& tw) { obj->SetPosition(tw.value[0], tw.value[1]); };
    return Start(std::move(t));
}

TweenHandle TweenManager::MoveX(Object& target, float end, float duration)
{
    Tween t;
    t.start[0] = target.X();
    // The second component stays 0 at both ends, so interpolating it has no effect.
    t.end[0] = end;
    t.duration = duration;
    t.target = &target;
    t.apply = [obj = &target](const Tween& tw) { obj->SetX(tw.value[0]); };
    return Start(std::move(t));
}

TweenHandle TweenManager::MoveY(Object& target, float end, float duration)
{
    Tween t;
    t.start[0] = target.Y();
    t.end[0] = end;
    t.duration = duration;
    t.target = &target;
    t.apply = [obj = &target](const Tween& tw) { obj->SetY(tw.value[0]); };
    return Start(std::move(t));
}

TweenHandle TweenManager::Scale(Object& target, Vec2 end, float duration)
{
    Tween t;
    t.start[0] = target.ScaleX();
    t.start[1] = target.ScaleY();
    t.end[0] = end.x;
    t.end[1] = end.y;
    t.duration = duration;
    t.target = &target;
    t.apply = [obj = &target](const Tween& tw) { obj->SetScale(tw.value[0], tw.value[1]); };
    return Start(std::move(t));
}

TweenHandle TweenManager::Fade(Object& target, float end, float duration)
{
    Tween t;
    t.start[0] = target.Alpha();
    t.end[0] = end;
    t.duration = duration;
    t.target = &target;
    t.apply = [obj = &target](const Tween& tw) { obj->SetAlpha(tw.value[0]); };
    return Start(std::move(t));
}

// Dead entries count as missing, which is what makes handles, Kill and Update ignore a tween
// between its end and the sweep. The pointer is good only until the entry is erased, so look it up
// again after running callbacks.
TweenManager::Tween* TweenManager::Find(std::uint64_t id)
{
    auto it = _tweens.find(id);
    return it == _tweens.end() || it->second.dead ? nullptr : &it->second;
}

const TweenManager::Tween* TweenManager::Find(std::uint64_t id) const
{
    auto it = _tweens.find(id);
    return it == _tweens.end() || it->second.dead ? nullptr : &it->second;
}

void TweenManager::Finish(std::uint64_t id, bool complete)
{
    Tween* t = Find(id);
    if (t == nullptr)
    {
        return;
    }
    // Marked before any callback runs, so a callback that kills its own tween finds nothing and
    // completion can't run twice.
    t->dead = true;
    if (!complete)
    {
        return;
    }
    // Completion jumps straight to the end value, even for a tween that is paused or still in its
    // delay.
    t->value[0] = t->end[0];
    t->value[1] = t->end[1];
    // Copies, since the callbacks may start tweens and so grow the table.
    auto apply = t->apply;
    auto onUpdate = t->onUpdate;
    // Moved rather than copied, since it runs at most once.
    auto onComplete = std::move(t->onComplete);
    const Tween snapshot = *t;
    if (apply)
    {
        // The object gets its final value first, then onUpdate sees progress 1, and onComplete
        // runs last, when the end state is already in place.
        apply(snapshot);
    }
    if (onUpdate)
    {
        onUpdate(1.0f);
    }
    if (onComplete)
    {
        onComplete();
    }
}

void TweenManager::Kill(Object* target, bool complete)
{
    // Tweens without an object have a null target; without this check a null argument would kill
    // all of them.
    if (target == nullptr)
    {
        return;
    }
    // Completing a tween runs callbacks that may start others and append to `_order`, which would
    // invalidate a loop over it. Tweens started that way are not in the copy and survive this
    // call.
    const std::vector<std::uint64_t> ids = _order;
    for (std::uint64_t id : ids)
    {
        const Tween* t = Find(id);
        if (t != nullptr && t->target == target)
        {
            Finish(id, complete);
        }
    }
}

// Ends matching tweens where they stand, with no jump to the end and no completion. Since no
// callback runs, looping over `_order` directly is fine.
void TweenManager::KillGearTween(Object* target, GearKind kind)
{
    for (std::uint64_t id : _order)
    {
        Tween* t = Find(id);
        if (t != nullptr && t->target == target && t->gearTag == static_cast<int>(kind))
        {
            t->dead = true;
        }
    }
}

// Paused and delayed tweens count as tweening; dead ones awaiting the sweep do not.
bool TweenManager::IsTweening(const Object* target) const
{
    for (const auto& [id, t] : _tweens)
    {
        if (!t.dead && t.target == target)
        {
            return true;
        }
    }
    return false;
}

void TweenManager::Update(float dt)
{
    // A copy of the ids, so tweens started by callbacks wait for the next Update. Each id is
    // looked up afresh in the loop, so a tween killed by an earlier callback is skipped.
    const std::vector<std::uint64_t> ids = _order;
    for (std::uint64_t id : ids)
    {
        Tween* t = Find(id);
        if (t == nullptr || t->paused)
        {
            continue;
        }
        t->elapsed += dt;
        // Elapsed time includes the delay: with delay 0.5, elapsed 0.7 and duration 1, the active
        // time is 0.2 and the progress before easing is 0.2.
        const float active = t->elapsed - t->delay;
        if (active < 0.0f)
        {
            continue;
        }
        // A duration of 0 also ends here, on the first step after the delay. Finish writes the
        // exact end value, so no rounding from the interpolation remains.
        if (active >= t->duration)
        {
            Finish(id, true);
            continue;
        }
        const float e = Evaluate(t->ease, t->duration > 0.0f ? active / t->duration : 1.0f);
        // From 10 to 30 with eased progress 0.25 this gives 10 + 20 * 0.25 = 15.
        t->value[0] = t->start[0] + (t->end[0] - t->start[0]) * e;
        t->value[1] = t->start[1] + (t->end[1] - t->start[1]) * e;
        auto apply = t->apply;
        auto onUpdate = t->onUpdate;
        // From here on the callbacks work with copies, and `t` is not touched again.
        const Tween snapshot = *t;
        if (apply)
        {
            apply(snapshot);
        }
        if (onUpdate)
        {
            onUpdate(e);
        }
    }
    // The only place where entries are erased, after all callbacks of this step. Table and order
    // list shrink together; an id whose entry is already gone is dropped from the list too.
    std::erase_if(_order,
                  [this](std::uint64_t id)
                  {
                      auto it = _tweens.find(id);
                      if (it != _tweens.end() && it->second.dead)
                      {
                          _tweens.erase(it);
                          return true;
                      }
                      return it == _tweens.end();
                  });
}

} // namespace Gui
