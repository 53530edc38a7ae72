// Keyframe animation clips and the component that plays them by name.
#pragma once

#include "engine/Component.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class GameObject;

// What a track of a clip drives on its target object.
enum class AnimatedProperty
{
    // Local position x y z.
    Position,
    // Local scale x y z.
    Scale,
    // Local z rotation in degrees.
    Rotation,
    // The colour alpha of the target's sprite renderer and text mesh.
    Alpha,
    // The colour r g b a of the target's sprite renderer and text mesh.
    Color,
};

// One property of one object over time: keys in rising time order, values linearly interpolated
// between them and held before the first and after the last.
struct AnimationTrack
{
    // The target below the animated object (Transform::Find path); empty: the object itself.
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    struct Key
    {
        float time = 0;
        std::vector<float> values;
    };
    std::vector<Key> keys;

    // The interpolated values at `time`; empty without keys.
    std::vector<float> Sample(float time) const;
};

// A named clip: tracks, a length in seconds and whether it repeats.
struct AnimationClip
{
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    // Reads a clip from its text form, statements separated by ';':
    //   "length 2; loop; position 0:0,0,0 1:0,0.5,0 2:0,0,0; Leaf/alpha 0:1 1:0.3 2:1"
    // "length L" and "loop" set the clip; every other statement is a track: an optional target
    // path and '/', a property (position, scale, rotation, alpha, color), then keys "time:values"
    // with values separated by ','. Without "length" the last key's time is the length. None, with
    // the reason in `error`, for anything else (unknown property, wrong number of values, keys out
    // of order, a number that does not read).
    static std::optional<AnimationClip> Parse(std::string name, std::string_view text,
                                              std::string* error = nullptr);
};

// Plays clips by name on its object: Play starts a clip from its beginning (stopping the clip that
// played); each Update advances it by the scaled frame time and writes every track's values; a
// clip that does not loop ends after its length with its last values written. Clips are settings
// and are copied by Instantiate; the playing state, the time scale and the callback are not. With an autoplay
// clip set, it starts whenever the component is enabled.
class Animation : public Cloneable<Animation>
{
public:
    Animation() = default;
    Animation(const Animation& other);

    void AddClip(AnimationClip clip);
    const AnimationClip* GetClip(std::string_view name) const;
    const std::vector<AnimationClip>& Clips() const { return _clips; }
    void SetAutoplay(std::string clipName) { _autoplay = std::move(clipName); }

    // Starts the clip; false (nothing changes) when the component has no clip of that name.
    bool Play(std::string_view name);
    // As Play, with the clip's own repeat setting replaced by `loop` for this play.
    bool Play(std::string_view name, bool loop);
    // The speed of play: 1 plays in real clip time, 0.5 at half speed (negative counts as 0).
    void SetTimeScale(float scale) { _timeScale = scale > 0 ? scale : 0; }
    float TimeScale() const { return _timeScale; }
    // Called with the clip's name when a clip that does not repeat reaches its end (not on Stop);
    // the callback may Play another clip. One callback; setting it replaces the earlier one.
    void SetOnComplete(std::function<void(const std::string&)> onComplete)
    {
        _onComplete = std::move(onComplete);
    }
    // True while a clip plays; with a name, while that clip plays.
    bool IsPlaying() const { return _playing >= 0; }
    bool IsPlaying(std::string_view name) const;
    // Stops whatever plays, leaving the values where they are.
    void Stop();
    // Writes the values of the clip at `time` without playing it.
    void Sample(std::string_view name, float time);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply(const AnimationClip& clip, float time);

    std::vector<AnimationClip> _clips;
    std::string _autoplay;
    int _playing = -1;
    float _time = 0;
    float _timeScale = 1;
    bool _loop = false;
    std::function<void(const std::string&)> _onComplete;
};

} // namespace Engine
