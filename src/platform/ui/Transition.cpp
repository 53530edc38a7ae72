// Playing transitions: sampling property tracks at a time and firing the hooks passed on the way.
#include "ui/Transition.h"

#include "ui/Component.h"
#include "ui/Toolkit.h"

#include <algorithm>

namespace Gui
{

namespace
{

// Tolerance in seconds for comparing frame times, so that rounding in the summed time does not
// miss a frame.
constexpr float Epsilon = 1e-4f;

} // namespace

Transition::Transition(Component& owner, std::string name) : _owner(owner), _name(std::move(name)) {}

Transition::~Transition()
{
    // The toolkit keeps plain pointers to playing transitions, so this one must leave the list
    // before it is gone.
    if (_playing && _owner.GetToolkit() != nullptr)
    {
        _owner.GetToolkit()->RemovePlaying(this);
    }
}

// Keeps _items sorted by time, which ApplyAt and FireHooks depend on. Items with equal times stay
// in the order they were added, so the later one wins within a track.
void Transition::AddItem(TransitionItem item)
{
    auto at = std::upper_bound(_items.begin(), _items.end(), item.time,
                               [](float t, const TransitionItem& i) { return t < i.time; });
    _items.insert(at, std::move(item));
}

float Transition::TotalDuration() const
{
    float total = 0.0f;
    for (const TransitionItem& item : _items)
    {
        // The last item need not end last: a two-second tween at 0 outlasts a frame at 1, and the
        // total is 2.
        total = std::max(total, item.time + (item.tween ? item.duration : 0.0f));
    }
    return total;
}

float Transition::LabelTime(const std::string& label) const
{
    for (const TransitionItem& item : _items)
    {
        if (item.label == label)
        {
            return item.time;
        }
    }
    return -1.0f;
}

void Transition::SetHook(const std::string& label, std::function<void()> callback)
{
    if (callback)
    {
        _hooks[label] = std::move(callback);
    }
    else
    {
        _hooks.erase(label);
    }
}

void Transition::SetAutoPlay(bool autoPlay, int times, float delay)
{
    _autoPlay = autoPlay;
    _autoPlayTimes = times;
    _autoPlayDelay = delay;
}

void Transition::Play(std::function<void()> onComplete, int times, float delay)
{
    Start(std::move(onComplete), times, delay, false);
}

void Transition::PlayReverse(std::function<void()> onComplete, int times, float delay)
{
    Start(std::move(onComplete), times, delay, true);
}

// Common start of both directions. It does nothing for a disposed owner or zero plays, in which
// case `onComplete` is dropped. A negative `times` loops, because Update counts down only positive
// values.
void Transition::Start(std::function<void()> onComplete, int times, float delay, bool reversed)
{
    if (_owner.IsDisposed() || times == 0)
    {
        return;
    }
    Toolkit* toolkit = _owner.GetToolkit();
    // A restart is already in the toolkit's list.
    if (!_playing && toolkit != nullptr)
    {
        toolkit->AddPlaying(this);
    }
    // Tells an Update or FireHooks further up the call stack that its play has been replaced, so
    // that it returns without touching the new one.
    ++_generation;
    _playing = true;
    _reversed = reversed;
    _times = times;
    _delay = delay;
    _elapsed = 0.0f;
    _onComplete = std::move(onComplete);
    // Without a delay the first frame shows at once; with one, Update does this when the delay
    // runs out.
    if (_delay <= 0.0f)
    {
        const float total = TotalDuration();
        ApplyAt(reversed ? total : 0.0f);
        // The starting point lies one second outside the timeline so that a label exactly on the
        // first frame counts as passed: time 0 is after -1, and `total` is before total + 1.
        FireHooks(reversed ? total + 1.0f : -1.0f, reversed ? total : 0.0f);
    }
}

void Transition::Stop(bool setToComplete, bool processCallback)
{
    if (!_playing)
    {
        return;
    }
    ++_generation;
    if (setToComplete)
    {
        // The final values are set before Finish, so the completion callback sees them.
        ApplyAt(_reversed ? 0.0f : TotalDuration());
    }
    Finish(processCallback);
}

void Transition::JumpToEnd()
{
    // Read before Finish clears _playing; the direction counts only for a play that was running.
    const bool reversed = _playing && _reversed;
    if (_playing)
    {
        ++_generation;
        Finish(false);
    }
    ApplyAt(reversed ? 0.0f : TotalDuration());
}

// Ends the play and leaves the list before the callback runs. The callback is moved out first
// because it may call Play, which stores a new _onComplete.
void Transition::Finish(bool processCallback)
{
    _playing = false;
    if (_owner.GetToolkit() != nullptr)
    {
        _owner.GetToolkit()->RemovePlaying(this);
    }
    auto callback = std::move(_onComplete);
    _onComplete = nullptr;
    if (processCallback && callback)
    {
        callback();
    }
}

Object* Transition::Target(const std::string& name) const
{
    return name.empty() ? static_cast<Object*>(&_owner) : _owner.GetChild(name);
}

// Sets the properties from `time` alone, without regard to earlier steps, so it serves jumps and
// both directions alike. The inner loop looks for a later frame of the same track that has also
// been reached; if there is one, this item is skipped.
void Transition::ApplyAt(float time)
{
    // Each track (target, property) takes the value of its last frame at or before `time`.
    for (std::size_t i = 0; i < _items.size(); ++i)
    {
        const TransitionItem& item = _items[i];
        if (item.property == TransitionProperty::Hook || item.time > time + Epsilon)
        {
            continue;
        }
        bool later = false;
        for (std::size_t j = i + 1; j < _items.size(); ++j)
        {
            const TransitionItem& other = _items[j];
            if (other.time > time + Epsilon)
            {
                // Items are sorted by time, so none after this one has been reached either.
                break;
            }
            if (other.target == item.target && other.property == item.property)
            {
                later = true;
                break;
            }
        }
        if (later)
        {
            continue;
        }
        Object* target = Target(item.target);
        if (target == nullptr || target->IsDisposed())
        {
            continue;
        }
        float v[4];
        const bool inTween = item.tween && item.duration > 0.0f && time < item.time + item.duration;
        // For a tween at 2 lasting 4 seconds, time 3 gives the fraction 0.25 before easing. Past
        // its end the fraction is 1, which holds the end value.
        const float p = inTween ? Evaluate(item.ease, (time - item.time) / item.duration) : 1.0f;
        for (int k = 0; k < 4; ++k)
        {
            v[k] = item.tween ? item.start[k] + (item.end[k] - item.start[k]) * p : item.start[k];
        }
        switch (item.property)
        {
        case TransitionProperty::XY:
            target->SetPosition(v[0], v[1]);
            break;
        case TransitionProperty::Size:
            target->SetSize(v[0], v[1]);
            break;
        case TransitionProperty::Scale:
            target->SetScale(v[0], v[1]);
            break;
        case TransitionProperty::Alpha:
            target->SetAlpha(v[0]);
            break;
        case TransitionProperty::Rotation:
            target->SetRotation(v[0]);
            break;
        case TransitionProperty::Visible:
            // Visibility is not interpolated; it comes from the start value even on a tweened
            // item.
            target->SetVisible(item.start[0] != 0.0f);
            break;
        case TransitionProperty::Color:
            // Converting a float outside 0..255 to a byte is undefined, so each channel is clamped
            // first.
            target->SetColor({static_cast<std::uint8_t>(std::clamp(v[0], 0.0f, 255.0f)),
                              static_cast<std::uint8_t>(std::clamp(v[1], 0.0f, 255.0f)),
                              static_cast<std::uint8_t>(std::clamp(v[2], 0.0f, 255.0f)),
                              static_cast<std::uint8_t>(std::clamp(v[3], 0.0f, 255.0f))});
            break;
        case TransitionProperty::Hook:
            break;
        }
    }
}

// Runs the hooks of labels passed between `from` and `to`, excluding `from` and including `to`. A
// label at 1.0 fires in the step 0.5 to 1.0 and not again in 1.0 to 1.5. Equal times fire nothing.
void Transition::FireHooks(float from, float to)
{
    if (_hooks.empty())
    {
        return;
    }
    const unsigned generation = _generation;
    // Labels passed on the way, in playback order.
    std::vector<std::string> labels;
    if (from < to)
    {
        for (const TransitionItem& item : _items)
        {
            if (!item.label.empty() && item.time > from + Epsilon && item.time <= to + Epsilon)
            {
                labels.push_back(item.label);
            }
        }
    }
    else
    {
        for (auto it = _items.rbegin(); it != _items.rend(); ++it)
        {
            if (!it->label.empty() && it->time < from - Epsilon && it->time >= to - Epsilon)
            {
                labels.push_back(it->label);
            }
        }
    }
    for (const std::string& label : labels)
    {
        // Looked up just before the call, so a hook removed by an earlier one does not run.
        auto hook = _hooks.find(label);
        if (hook == _hooks.end())
        {
            continue;
        }
        // A copy, because the hook may replace or remove its own entry while it runs.
        auto callback = hook->second;
        callback();
        if (generation != _generation || !_playing)
        {
            return; // the hook stopped or restarted the transition
        }
    }
}

void Transition::Update(float dt)
{
    if (!_playing)
    {
        return;
    }
    const unsigned generation = _generation;
    const float total = TotalDuration();
    if (_delay > 0.0f)
    {
        _delay -= dt;
        if (_delay > 0.0f)
        {
            return;
        }
        // The part of the step beyond the delay goes to playback: a delay of 0.1 and a step of
        // 0.25 leave 0.15. The time scale does not affect the delay.
        dt = -_delay;
        _delay = 0.0f;
        ApplyAt(_reversed ? total : 0.0f);
        FireHooks(_reversed ? total + 1.0f : -1.0f, _reversed ? total : 0.0f);
        if (generation != _generation || !_playing)
        {
            return;
        }
    }
    // Elapsed time grows in both directions and is mirrored for reverse play: with a total of 2,
    // going from 0.5 to 0.75 plays from 1.5 to 1.25.
    const float before = std::min(_elapsed, total);
    _elapsed += dt * _timeScale;
    const float now = std::min(_elapsed, total);
    const float fromTime = _reversed ? total - before : before;
    const float toTime = _reversed ? total - now : now;
    ApplyAt(toTime);
    FireHooks(fromTime, toTime);
    // A hook may have stopped or restarted the play; the counters below would then belong to
    // another play.
    if (generation != _generation || !_playing)
    {
        return;
    }
    if (_elapsed < total)
    {
        return;
    }
    // Negative counts are left alone and loop for ever. A count set to 0 by ChangePlayTimes ends
    // the play here, after the current round.
    if (_times > 0)
    {
        --_times;
    }
    if (_times == 0)
    {
        Finish(true);
        return;
    }
    // Another round from the start.
    _elapsed = 0.0f;
    // Shows the first frame of the new round and fires its labels in the same step; the round
    // advances from the next Update on.
    ApplyAt(_reversed ? total : 0.0f);
    FireHooks(_reversed ? total + 1.0f : -1.0f, _reversed ? total : 0.0f);
}

} // namespace Gui
