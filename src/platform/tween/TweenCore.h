// The tween library's internal records: one per tween or sequence, shared by the manager and
// the handles. Game code uses TweenHandle and SequenceHandle instead.
#pragma once

#include "tween/Ease.h"
#include "tween/PathCurve.h"
#include "tween/TweenValue.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace Tween
{

// How a tween or sequence with several loops repeats: from its start again, or back and forth.
enum class LoopType
{
    Restart,
    Yoyo,
};

class TweenManager;

namespace Detail
{

// What a value tween does with its progress.
enum class Motion
{
    Value,
    Punch,
    Shake,
    Path,
};

// State common to tweens and sequences. Positions are seconds on the record's own timeline,
// loops included, delay excluded.
class Core
{
public:
    enum class Kind
    {
        Tween,
        Sequence,
    };

    explicit Core(Kind kind) : kind(kind) {}
    virtual ~Core() = default;
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    const Kind kind;

    std::string id;
    const void* target = nullptr;
    float delay = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool unscaled = false;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    TweenManager* manager = nullptr;
    Core* parent = nullptr;
    bool alive = false;
    bool paused = false;
    bool started = false;
    bool completed = false;
    bool startFired = false;
    bool completeFired = false;
    bool finishing = false;
    bool rendered = false;
    float elapsed = 0.0f;
    float position = 0.0f;

    // The length of one loop in seconds.
    virtual float LoopDuration() const = 0;

    // Takes the start values; runs once, when the record first starts.
    virtual void Startup() = 0;

    // Shows the record at `position` on its own timeline (clamped to 0..TotalDuration), running
    // update hooks, callbacks and the completion hooks of children when `events` is set.
    virtual void Goto(float position, bool events) = 0;

    // Shows the end state: the end of the last loop, or for endless loops the end of a forward pass.
    virtual void GotoEnd(bool events) = 0;

    // Back to the start of the first loop with its callbacks re-armed; runs no hook.
    virtual void Rewind() = 0;

    // Drops every function it holds, so that nothing captured outlives the record's use.
    virtual void Release();

    // Back to a fresh record for reuse.
    virtual void Reset();

    bool IsInfinite() const { return loops < 0; }
    int LoopCount() const { return loops == 0 ? 1 : loops; }

    // One loop's duration times the loops; infinity for endless loops.
    float TotalDuration() const
    {
        return IsInfinite() ? std::numeric_limits<float>::infinity()
                            : LoopDuration() * static_cast<float>(LoopCount());
    }

    // The duration as a part of a sequence: delay plus every loop, endless loops counted once.
    float SpanInSequence() const
    {
        return delay + LoopDuration() * static_cast<float>(IsInfinite() ? 1 : LoopCount());
    }

    // Runs the start hook once (after Startup), and the completion hook once.
    void FireStart();
    void FireComplete();

    // The outermost record this one belongs to.
    const Core& Root() const
    {
        const Core* c = this;
        while (c->parent != nullptr)
        {
            c = c->parent;
        }
        return *c;
    }
};

// A tween of one value of up to four components.
class ValueCore final : public Core
{
public:
    ValueCore() : Core(Kind::Tween) {}

    int size = 1;
    float duration = 0.0f;
    Ease ease = DefaultEase;
    Motion motion = Motion::Value;
    bool relative = false;
    bool blendable = false;
    bool hasFrom = false;
    Components from{};
    Components endInput{};
    Components start{};
    Components change{};
    Components lastOffset{};
    int vibrato = 10;
    float elasticity = 1.0f;
    std::vector<Components> shakeKicks;
    std::unique_ptr<PathCurve> path;
    std::function<void(Components&)> getter;
    std::function<void(const Components&)> setter;
    std::function<float()> random;

    float LoopDuration() const override { return duration; }
    void Startup() override;
    void Goto(float position, bool events) override;
    void GotoEnd(bool events) override;
    void Rewind() override;
    void Release() override;
    void Reset() override;

private:
    void Render(float progress);
};

// A timeline of tweens and callbacks.
class SequenceCore final : public Core
{
public:
    SequenceCore() : Core(Kind::Sequence) {}

    struct Item
    {
        std::shared_ptr<Core> core;
        std::function<void()> callback;
        float start = 0.0f;
        bool begun = false;
        bool fired = false;
    };

    std::vector<Item> items;
    float duration = 0.0f;
    float lastStart = 0.0f;

    // Adds a tween or a callback at its `start`, keeping items ordered by the time they begin
    // (start plus the tween's delay; ties in the order added); the sequence grows to hold it.
    void Add(Item item);

    float LoopDuration() const override { return duration; }
    void Startup() override;
    void Goto(float position, bool events) override;
    void GotoEnd(bool events) override;
    void Rewind() override;
    void Release() override;
    void Reset() override;

private:
    int _pass = 0;
    float _local = 0.0f;

    bool Forward(int pass) const { return loopType == LoopType::Restart || pass % 2 == 0; }
    void EnterNextPass(bool events);
    void EnterPreviousPass();
    void MoveWithin(float local, bool events);
    void RenderItemsAt(float local, bool reverse);
    bool RootAlive() const { return Root().alive; }
};

// Kills a record through its manager (no-op for a dead one).
void Kill(Core& core, bool complete);

// Pauses, plays or restarts a top-level record.
void SetPaused(Core& core, bool paused);
void Restart(Core& core);

} // namespace Detail
} // namespace Tween
