// The tween manager: creates tweens and sequences and advances them once per frame.
#pragma once

#include "tween/Ease.h"
#include "tween/PathCurve.h"
#include "tween/TweenCore.h"
#include "tween/TweenHandle.h"
#include "tween/TweenValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

namespace Tween
{

// Owns every running tween and sequence of one game. The owner (the game's composition) makes one
// instance and calls Update once per frame; whoever starts tweens receives it by injection. Main
// thread only. Every call is safe from inside a tween's hooks: a tween created during Update
// starts with the next Update, and kills during Update take effect at once.
//
// Value tweens read and write their property through a getter and a setter, so any property of
// any object can be animated:
//     tweens.To([&] { return node.Scale(); }, [&](Vec3 s) { node.SetScale(s); }, Vec3{1.3f, 1.3f, 1.3f},
//     0.12f)
// The value type is the end value's type: float, or any type that TweenValue knows (Vec2, Vec3,
// Color and every type with float members x, y[, z] or r, g, b, a).
class TweenManager
{
public:
    // `seed` drives the shakes' random offsets.
    explicit TweenManager(std::uint32_t seed = 0x5EEDu);

    // Kills every tween without completion; handles stay safe.
    ~TweenManager();

    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Prepares room for that many tweens and sequences at once (the game asks for 512 and 512 at
    // its start); more are still made when needed.
    void SetCapacity(int tweens, int sequences);

    // Advances every tween by the frame time: `deltaTime` (scaled) or, for unscaled tweens,
    // `unscaledDeltaTime`. Starts, updates and completes tweens, running their hooks. The first
    // Update after a tween is made already advances it by one frame time; a tween of duration 0
    // applies its end value and completes in that Update.
    void Update(float deltaTime, float unscaledDeltaTime);

    // Tweens a property from its value at the start to `end` over `duration` seconds.
    template <class T, class Getter, class Setter>
    TweenHandle To(Getter getter, Setter setter, const T& end, float duration)
    {
        auto core = MakeValue<T>(std::move(getter), std::move(setter), duration);
        TweenValue<T>::Write(end, core->endInput);
        return Adopt(std::move(core));
    }

    // Punches a property: it swings toward start + `punch` and back, `vibrato` half-swings
    // that die away over `duration`, and ends exactly on its start value. `elasticity` (0 to 1)
    // is how far the swings reach past the start on the other side.
    template <class T, class Getter, class Setter>
    TweenHandle Punch(Getter getter, Setter setter, const T& punch, float duration, int vibrato = 10,
                      float elasticity = 1.0f)
    {
        auto core = MakeValue<T>(std::move(getter), std::move(setter), duration);
        TweenValue<T>::Write(punch, core->endInput);
        core->motion = Detail::Motion::Punch;
        core->vibrato = vibrato < 1 ? 1 : vibrato;
        core->elasticity = elasticity < 0.0f ? 0.0f : (elasticity > 1.0f ? 1.0f : elasticity);
        return Adopt(std::move(core));
    }

    // Shakes a property: random offsets of up to `strength` per component, `vibrato` new offsets
    // over `duration`, dying away; it ends exactly on its start value.
    template <class T, class Getter, class Setter>
    TweenHandle Shake(Getter getter, Setter setter, const T& strength, float duration, int vibrato = 10)
    {
        auto core = MakeValue<T>(std::move(getter), std::move(setter), duration);
        TweenValue<T>::Write(strength, core->endInput);
        core->motion = Detail::Motion::Shake;
        core->vibrato = vibrato < 1 ? 1 : vibrato;
        core->random = [this] { return _uniform(_random); };
        return Adopt(std::move(core));
    }

    // Moves a property along a path through `points` (the first is where the move starts) at
    // constant speed over `duration`; Catmull-Rom paths pass through every point.
    template <class T, class Setter>
    TweenHandle Path(Setter setter, const std::vector<T>& points, float duration, PathType type)
    {
        auto core = MakeValue<T>(nullptr, std::move(setter), duration);
        std::vector<Components> control;
        control.reserve(points.size());
        for (const T& p : points)
        {
            Components c{};
            TweenValue<T>::Write(p, c);
            control.push_back(c);
        }
        core->motion = Detail::Motion::Path;
        core->path = std::make_unique<PathCurve>(std::move(control), TweenValue<T>::Size, type);
        return Adopt(std::move(core));
    }

    // A new, empty sequence; it starts with the next Update.
    SequenceHandle Sequence();

    // Runs `callback` after `delay` seconds (a sequence holding only that callback).
    SequenceHandle DelayedCall(float delay, std::function<void()> callback);

    // Kills every running tween and sequence with that id, tweens inside sequences included; see
    // HandleBase::Kill for `complete`. Tweens started by the completion hooks of this call survive
    // it. Returns how many it killed. The same holds for the kills below.
    int Kill(std::string_view id, bool complete = false);

    // Kills every running tween and sequence whose target is `target`.
    int KillTarget(const void* target, bool complete = false);

    // Kills every running tween and sequence (a sequence with its tweens).
    int KillAll(bool complete = false);

    // Kills every running tween and sequence except those with the id `keepId`; a kept sequence
    // keeps all its tweens.
    int KillAllExcept(std::string_view keepId, bool complete = false);

    // How many top-level tweens and sequences are waiting, running or paused.
    int ActiveCount() const;

    // True when a tween or sequence with that id is waiting, running or paused.
    bool IsTweening(std::string_view id) const;

private:
    using CorePtr = std::shared_ptr<Detail::Core>;

    template <class T, class Getter, class Setter>
    std::shared_ptr<Detail::ValueCore> MakeValue(Getter getter, Setter setter, float duration)
    {
        using V = TweenValue<T>;
        auto core = TakeValueCore();
        core->size = V::Size;
        core->duration = duration > 0.0f ? duration : 0.0f;
        if constexpr (!std::is_same_v<Getter, std::nullptr_t>)
        {
            core->getter = [g = std::move(getter)](Components& out) { V::Write(static_cast<T>(g()), out); };
        }
        core->setter = [s = std::move(setter)](const Components& in) { s(V::Read(in)); };
        return core;
    }

    std::shared_ptr<Detail::ValueCore> TakeValueCore();
    std::shared_ptr<Detail::SequenceCore> TakeSequenceCore();
    TweenHandle Adopt(std::shared_ptr<Detail::ValueCore> core);
    void Register(const CorePtr& core);
    void Step(Detail::Core& core, float dt);
    void Finish(Detail::Core& core);
    void KillRecord(Detail::Core& core, bool complete);
    template <class Match> int KillWhere(Match match, bool complete, bool nested);
    void Settle();
    void ReleaseDead();
    void Recycle(CorePtr core);
    static void MarkDead(Detail::Core& core);

    std::vector<CorePtr> _active;
    std::vector<CorePtr> _dead;
    std::vector<std::shared_ptr<Detail::ValueCore>> _freeTweens;
    std::vector<std::shared_ptr<Detail::SequenceCore>> _freeSequences;
    std::size_t _tweenCapacity = 0;
    std::size_t _sequenceCapacity = 0;
    int _depth = 0;
    bool _updating = false;
    std::mt19937 _random;
    std::uniform_real_distribution<float> _uniform{0.0f, 1.0f};

    friend void Detail::Kill(Detail::Core&, bool);
    friend void Detail::SetPaused(Detail::Core&, bool);
    friend void Detail::Restart(Detail::Core&);
};

} // namespace Tween
