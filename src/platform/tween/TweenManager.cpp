// The tween manager's frame update, kills and record pools.
#include "tween/TweenManager.h"

#include <algorithm>
#include <cassert>

namespace Tween
{

namespace
{

// Cuts a record, and through the recursion every tween nested in its sequences, off from the
// manager. With `manager` null, `Detail::Kill` returns early instead of calling into a destroyed
// manager.
void Detach(Detail::Core& core)
{
    core.alive = false;
    core.manager = nullptr;
    if (core.kind == Detail::Core::Kind::Sequence)
    {
        for (auto& item : static_cast<Detail::SequenceCore&>(core).items)
        {
            if (item.core)
            {
                Detach(*item.core);
            }
        }
    }
}

} // namespace

TweenManager::TweenManager(std::uint32_t seed) : _random(seed) {}

TweenManager::~TweenManager()
{
    // The raised depth makes a nested `Settle` or `ReleaseDead` return at once, so nothing is
    // recycled into the pools during teardown.
    ++_depth;
    for (auto* list : {&_active, &_dead})
    {
        for (auto& core : *list)
        {
            if (core)
            {
                Detach(*core);
            }
        }
    }
    // All records are detached before the first `Release`, and both lists are emptied first, so a
    // call back into the manager from here finds nothing to walk or kill.
    std::vector<CorePtr> doomed;
    doomed.swap(_active);
    doomed.insert(doomed.end(), _dead.begin(), _dead.end());
    _dead.clear();
    for (auto& core : doomed)
    {
        if (core)
        {
            core->Release();
        }
    }
}

// Negative counts act as 0. The pools are filled up to the given number of free records and never
// shrunk, and records in use do not count towards it.
void TweenManager::SetCapacity(int tweens, int sequences)
{
    _tweenCapacity = static_cast<std::size_t>(std::max(tweens, 0));
    _sequenceCapacity = static_cast<std::size_t>(std::max(sequences, 0));
    // One list holds tweens and sequences alike, hence the sum: 512 and 512 reserve 1024 slots.
    _active.reserve(_tweenCapacity + _sequenceCapacity);
    _dead.reserve(_tweenCapacity + _sequenceCapacity);
    while (_freeTweens.size() < _tweenCapacity)
    {
        _freeTweens.push_back(std::make_shared<Detail::ValueCore>());
    }
    while (_freeSequences.size() < _sequenceCapacity)
    {
        _freeSequences.push_back(std::make_shared<Detail::SequenceCore>());
    }
}

std::shared_ptr<Detail::ValueCore> TweenManager::TakeValueCore()
{
    if (_freeTweens.empty())
    {
        return std::make_shared<Detail::ValueCore>();
    }
    auto core = std::move(_freeTweens.back());
    _freeTweens.pop_back();
    return core;
}

std::shared_ptr<Detail::SequenceCore> TweenManager::TakeSequenceCore()
{
    if (_freeSequences.empty())
    {
        return std::make_shared<Detail::SequenceCore>();
    }
    auto core = std::move(_freeSequences.back());
    _freeSequences.pop_back();
    return core;
}

// The push may reallocate `_active`, so code that runs hooks while walking the list must index it
// again afterwards rather than keep a reference.
void TweenManager::Register(const CorePtr& core)
{
    core->manager = this;
    core->alive = true;
    _active.push_back(core);
}

TweenHandle TweenManager::Adopt(std::shared_ptr<Detail::ValueCore> core)
{
    CorePtr base = std::move(core);
    Register(base);
    return TweenHandle(std::move(base));
}

SequenceHandle TweenManager::Sequence()
{
    CorePtr core = TakeSequenceCore();
    Register(core);
    return SequenceHandle(std::move(core));
}

SequenceHandle TweenManager::DelayedCall(float delay, std::function<void()> callback)
{
    SequenceHandle sequence = Sequence();
    // The wait is the callback's time within the sequence, not the sequence's own delay; a
    // negative one is clamped to 0 by `InsertCallback`.
    sequence.InsertCallback(delay, std::move(callback));
    return sequence;
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime)
{
    assert(!_updating && "TweenManager::Update called from inside a tween hook");
    if (_updating)
    {
        return;
    }
    _updating = true;
    // While the depth is above 0, kills made by hooks only mark records dead. The list is not
    // compacted under this loop, and the record being stepped stays owned by its slot.
    ++_depth;
    // Records added by hooks land at or after `count`, so they are not stepped until the next
    // call.
    const std::size_t count = _active.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        Detail::Core* core = _active[i].get();
        if (core != nullptr && core->alive && core->parent == nullptr && !core->paused)
        {
            Step(*core, core->unscaled ? unscaledDeltaTime : deltaTime);
        }
        // The slot is looked up only after `Step`, as a tween created in a hook may have moved the
        // vector's storage.
        CorePtr& slot = _active[i];
        if (!slot)
        {
            continue;
        }
        // A tween placed in a sequence is owned by that sequence's item. This check comes before
        // the dead check, so such a tween never enters `_dead` and is recycled only through its
        // sequence.
        if (slot->parent != nullptr)
        {
            slot.reset();
        }
        else if (!slot->alive)
        {
            _dead.push_back(std::move(slot));
        }
        else
        {
            // Survivors slide down in order: with A, B, C and B dead, C moves from slot 2 to slot
            // 1 and `kept` ends at 2.
            if (kept != i)
            {
                _active[kept] = std::move(slot);
            }
            ++kept;
        }
    }
    // Closes the gap before the records added during the loop. They are not checked here, so one
    // already killed or placed in a sequence waits for the next sweep.
    for (std::size_t i = count; i < _active.size(); ++i)
    {
        if (_active[i])
        {
            _active[kept++] = std::move(_active[i]);
        }
    }
    _active.resize(kept);
    --_depth;
    _updating = false;
    ReleaseDead();
}

void TweenManager::Step(Detail::Core& core, float dt)
{
    // `elapsed` includes the delay. With a delay of 0.5 and steps of 0.3, the first step returns
    // at 0.3 and the second plays at position 0.1.
    core.elapsed += dt;
    if (core.elapsed < core.delay)
    {
        return;
    }
    if (!core.started)
    {
        core.started = true;
        core.Startup();
    }
    core.FireStart();
    // The start hook may have killed the tween, and then its property must not be written any
    // more.
    if (!core.alive)
    {
        return;
    }
    const float position = core.elapsed - core.delay;
    // A total duration of 0 is done at position 0, which completes the tween on its first step
    // past the delay.
    const bool done = !core.IsInfinite() && position >= core.TotalDuration();
    core.Goto(position, true);
    if (core.alive && done)
    {
        Finish(core);
    }
}

// The record is dead before the completion hook runs, so a kill from inside that hook passes it
// over and cannot complete it twice.
void TweenManager::Finish(Detail::Core& core)
{
    core.completed = true;
    MarkDead(core);
    core.FireComplete();
}

// Only flags change here; the records stay in their lists until a sweep collects them, which makes
// this usable in the middle of a walk.
void TweenManager::MarkDead(Detail::Core& core)
{
    core.alive = false;
    if (core.kind == Detail::Core::Kind::Sequence)
    {
        for (auto& item : static_cast<Detail::SequenceCore&>(core).items)
        {
            if (item.core)
            {
                MarkDead(*item.core);
            }
        }
    }
}

void TweenManager::KillRecord(Detail::Core& core, bool complete)
{
    // `finishing` stops recursion: a hook that kills the same tween while it is being completed
    // returns here.
    if (!core.alive || core.finishing)
    {
        return;
    }
    ++_depth;
    if (complete)
    {
        core.finishing = true;
        // A tween killed with completion before its first step still needs `Startup` before it can
        // be moved to its end.
        if (!core.started)
        {
            core.started = true;
            core.Startup();
        }
        core.FireStart();
        // `finishing` does not cover the enclosing sequence: a hook that kills it marks this tween
        // dead through `MarkDead`, hence the check after each group of hooks.
        if (core.alive)
        {
            core.GotoEnd(true);
        }
        if (core.alive)
        {
            Finish(core);
        }
    }
    else
    {
        MarkDead(core);
    }
    --_depth;
    Settle();
}

template <class Match> int TweenManager::KillWhere(Match match, bool complete, bool nested)
{
    ++_depth;
    int killed = 0;
    // Visits a record and, unless it matches, the tweens inside it; items are read by index and
    // held while their hooks run, since a hook may add to a sequence that has not started.
    const auto visit = [&](const auto& self, const CorePtr& core) -> void
    {
        if (!core || !core->alive)
        {
            return;
        }
        if (match(*core))
        {
            // A matching sequence counts as one kill and its tweens are not visited, since
            // `KillRecord` deals with them.
            ++killed;
            KillRecord(*core, complete);
            return;
        }
        if (!nested || core->kind != Detail::Core::Kind::Sequence)
        {
            return;
        }
        auto& items = static_cast<Detail::SequenceCore&>(*core).items;
        for (std::size_t i = 0; i < items.size(); ++i)
        {
            const CorePtr child = items[i].core;
            self(self, child);
        }
    };
    // The count is taken before any hook runs, which is why tweens started by completion hooks
    // survive the call.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // The copy keeps the record alive and reachable even if a hook makes `_active` reallocate.
        const CorePtr core = _active[i];
        if (core && core->parent == nullptr)
        {
            visit(visit, core);
        }
    }
    --_depth;
    Settle();
    return killed;
}

int TweenManager::Kill(std::string_view id, bool complete)
{
    return KillWhere([id](const Detail::Core& core) { return core.id == id; }, complete, true);
}

int TweenManager::KillTarget(const void* target, bool complete)
{
    // Without the null test, a null `target` would match every record whose target is null.
    return KillWhere([target](const Detail::Core& core)
                     { return target != nullptr && core.target == target; },
                     complete, true);
}

int TweenManager::KillAll(bool complete)
{
    return KillWhere([](const Detail::Core&) { return true; }, complete, false);
}

int TweenManager::KillAllExcept(std::string_view keepId, bool complete)
{
    // The search does not look inside sequences, so only a top-level id protects: a tween with
    // `keepId` inside a sequence of another id dies with that sequence.
    return KillWhere([keepId](const Detail::Core& core) { return core.id != keepId; }, complete, false);
}

// Dead records and tweens placed in sequences can linger in `_active` until the next sweep, so
// they are filtered out rather than using the list's size.
int TweenManager::ActiveCount() const
{
    return static_cast<int>(std::count_if(_active.begin(), _active.end(),
                                          [](const CorePtr& core)
                                          { return core && core->alive && core->parent == nullptr; }));
}

// Looks at top-level records only; unlike `Kill`, it does not find an id carried by a tween inside
// a sequence.
bool TweenManager::IsTweening(std::string_view id) const
{
    return std::any_of(_active.begin(), _active.end(),
                       [id](const CorePtr& core)
                       { return core && core->alive && core->parent == nullptr && core->id == id; });
}

// Sweeps the list once the outermost call has ended; nested calls return because their caller
// still holds the depth up.
void TweenManager::Settle()
{
    if (_depth > 0)
    {
        return;
    }
    ++_depth;
    if (!_updating)
    {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < _active.size(); ++i)
        {
            CorePtr& slot = _active[i];
            // Dropping this extra reference also matters for pooling: `Recycle` reuses a
            // sequence's tween only when nobody else holds it.
            if (!slot || slot->parent != nullptr)
            {
                continue;
            }
            if (!slot->alive)
            {
                _dead.push_back(std::move(slot));
                continue;
            }
            if (kept != i)
            {
                _active[kept] = std::move(slot);
            }
            ++kept;
        }
        _active.resize(kept);
    }
    --_depth;
    ReleaseDead();
}

void TweenManager::ReleaseDead()
{
    if (_depth > 0 || _dead.empty())
    {
        return;
    }
    ++_depth;
    // Each batch is swapped out first, so records that reach `_dead` meanwhile do not disturb the
    // inner loop and are taken by the next round.
    while (!_dead.empty())
    {
        std::vector<CorePtr> dead;
        dead.swap(_dead);
        for (auto& core : dead)
        {
            Recycle(std::move(core));
        }
    }
    --_depth;
}

// Releases a record and, for a sequence, its tweens recursively, then pools each one that has no
// other owner. The pools may grow beyond the set capacity.
void TweenManager::Recycle(CorePtr core)
{
    core->Release();
    if (core->kind == Detail::Core::Kind::Sequence)
    {
        auto& sequence = static_cast<Detail::SequenceCore&>(*core);
        std::vector<Detail::SequenceCore::Item> items;
        items.swap(sequence.items);
        for (auto& item : items)
        {
            if (item.core)
            {
                Recycle(std::move(item.core));
            }
        }
    }
    // A count above 1 means someone else still holds the record. Reusing it would let that holder
    // act on an unrelated new tween, so it is left to its last owner.
    if (core.use_count() != 1)
    {
        return;
    }
    // `Reset` has to leave `kind` intact, because the pool is chosen from it afterwards.
    core->Reset();
    if (core->kind == Detail::Core::Kind::Sequence)
    {
        _freeSequences.push_back(std::static_pointer_cast<Detail::SequenceCore>(std::move(core)));
    }
    else
    {
        _freeTweens.push_back(std::static_pointer_cast<Detail::ValueCore>(std::move(core)));
    }
}

// ---- SequenceHandle ----

SequenceHandle& SequenceHandle::Place(const std::shared_ptr<Detail::Core>& tween, float time)
{
    Detail::SequenceCore* sequence = Seq();
    const bool usable = sequence != nullptr && tween != nullptr && tween.get() != sequence &&
                        !sequence->started && tween->alive && tween->parent == nullptr && !tween->started;
    assert(usable &&
           "Sequence: add only an unstarted tween of no other sequence, before the sequence starts");
    if (!usable)
    {
        return *this;
    }
    // A negative loop count becomes a single run, so that the tween has a definite length within
    // the sequence.
    if (tween->loops < 0)
    {
        tween->loops = 1;
    }
    // From here on `Update` no longer steps the tween itself, and the next sweep removes it from
    // `_active`.
    tween->parent = sequence;
    const float at = std::max(time, 0.0f);
    sequence->Add(Detail::SequenceCore::Item{tween, nullptr, at});
    // Only placed tweens move `lastStart`; callbacks and intervals leave it alone.
    sequence->lastStart = at;
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds)
{
    if (auto* sequence = Seq())
    {
        // An interval adds no item, only length: after 2 seconds of content, an interval of 0.5
        // puts the next appended callback at 2.5.
        sequence->duration += std::max(seconds, 0.0f);
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(std::function<void()> callback)
{
    return InsertCallback(Seq() ? Seq()->duration : 0.0f, std::move(callback));
}

SequenceHandle& SequenceHandle::InsertCallback(float time, std::function<void()> callback)
{
    if (auto* sequence = Seq())
    {
        sequence->Add(Detail::SequenceCore::Item{nullptr, std::move(callback), std::max(time, 0.0f)});
    }
    return *this;
}

float SequenceHandle::Duration() const
{
    const auto* sequence = Seq();
    return sequence != nullptr ? sequence->duration : 0.0f;
}

// ---- control of top-level records ----

namespace Detail
{

void Kill(Core& core, bool complete)
{
    if (!core.alive || core.manager == nullptr)
    {
        return;
    }
    core.manager->KillRecord(core, complete);
}

// Ignored for a tween inside a sequence, because `Update` reads `paused` on top-level records
// only.
void SetPaused(Core& core, bool paused)
{
    if (core.alive && core.parent == nullptr)
    {
        core.paused = paused;
    }
}

void Restart(Core& core)
{
    if (!core.alive || core.parent != nullptr)
    {
        return;
    }
    core.paused = false;
    // Zero lies before the delay, so the delay is waited out again.
    core.elapsed = 0.0f;
    // A tween that has not started has no played state to rewind.
    if (core.started)
    {
        core.Rewind();
    }
}

} // namespace Detail

} // namespace Tween
