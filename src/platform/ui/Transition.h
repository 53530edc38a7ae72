// Transitions: named key-frame animations of a component's children, with eases, labels and hooks.
#pragma once

#include "ui/Ease.h"
#include "ui/Types.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Gui
{

class Component;
class Object;

// The property a key frame sets.
enum class TransitionProperty
{
    XY,
    Size,
    Scale,
    Alpha,
    Rotation,
    Visible,
    Color,
    Hook, // sets nothing; only its label matters
};

// One key frame: at `time` the target's property takes `start`; a tweened frame then moves to `end` over
// `duration`. Values: XY, Size and Scale use two numbers, Alpha and Rotation one, Visible one (0 or 1),
// Color four (r, g, b, a in 0..255).
struct TransitionItem
{
    float time = 0.0f;
    std::string target; // a child's name; empty for the owner itself
    TransitionProperty property = TransitionProperty::Hook;
    bool tween = false;
    float duration = 0.0f;
    Ease ease = Ease::QuadOut;
    float start[4] = {0, 0, 0, 0};
    float end[4] = {0, 0, 0, 0};
    std::string label;
};

// A transition plays its items in time order. Every property track holds its value from the last
// frame reached; before a track's first frame the property is left alone. Hooks run when playback
// reaches their label's frame, in either direction. Playback is stepped by the toolkit each frame.
// Callbacks (hooks and completion) may stop, replay or dispose anything, their own owner included.
class Transition
{
public:
    Transition(Component& owner, std::string name);
    ~Transition();

    const std::string& Name() const { return _name; }
    Component& Owner() const { return _owner; }
    void AddItem(TransitionItem item);
    const std::vector<TransitionItem>& Items() const { return _items; }
    // The end of the last item.
    float TotalDuration() const;

    // Plays from the start, `times` times (-1 for ever), after `delay` seconds; a playing transition
    // restarts. `onComplete` runs after the last play ends (not on Stop, unless asked).
    void Play(std::function<void()> onComplete = {}, int times = 1, float delay = 0.0f);
    // Plays from the end back to the start.
    void PlayReverse(std::function<void()> onComplete = {}, int times = 1, float delay = 0.0f);
    // Stops; with `setToComplete` the properties take their end values (start values when reversed);
    // with `processCallback` the completion runs. Stopping a transition that is not playing does nothing.
    void Stop(bool setToComplete = true, bool processCallback = false);
    // Gives every property its end value at once, as if the play had finished; runs no callback and
    // stops a running play.
    void JumpToEnd();
    bool Playing() const { return _playing; }
    bool Reversed() const { return _reversed; }
    // Changes the remaining number of plays of a running transition.
    void ChangePlayTimes(int times) { _times = times; }
    void SetTimeScale(float scale) { _timeScale = scale; }

    // The hook of `label`; an empty callback removes it.
    void SetHook(const std::string& label, std::function<void()> callback);
    void ClearHooks() { _hooks.clear(); }
    // The time of the first frame labelled `label`; -1 when none.
    float LabelTime(const std::string& label) const;

    // Plays when the owner is constructed from its package.
    void SetAutoPlay(bool autoPlay, int times = -1, float delay = 0.0f);
    bool AutoPlay() const { return _autoPlay; }
    int AutoPlayTimes() const { return _autoPlayTimes; }
    float AutoPlayDelay() const { return _autoPlayDelay; }

    // Toolkit-internal: advances playback by `dt` seconds.
    void Update(float dt);

private:
    void Start(std::function<void()> onComplete, int times, float delay, bool reversed);
    void ApplyAt(float time);
    void FireHooks(float from, float to);
    Object* Target(const std::string& name) const;
    void Finish(bool processCallback);

    Component& _owner;
    std::string _name;
    std::vector<TransitionItem> _items;
    std::map<std::string, std::function<void()>> _hooks;
    std::function<void()> _onComplete;
    bool _playing = false;
    bool _reversed = false;
    int _times = 1;
    float _delay = 0.0f;
    float _elapsed = 0.0f;
    float _timeScale = 1.0f;
    unsigned _generation = 0;
    bool _autoPlay = false;
    int _autoPlayTimes = -1;
    float _autoPlayDelay = 0.0f;
};

} // namespace Gui
