// Keyframe clips: their text form, sampling and playback.
#include "engine/Animation.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace Engine
{
namespace
{
// Reads keyframe clips from text, samples them and plays one at a time on an object's transform,
// sprite and text. Parse cuts the text into statements and hands each track to ParseTrack, which
// checks key order and value counts so that Sample can interpolate and Apply can index the result
// without checking again. Play picks a clip by its index in the clip list, and Update moves the
// shared play time on and writes the values through Apply. The small text helpers report failure
// as false, with a reason where the caller gave a place for one.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n'))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\n'))
    {
        text.remove_suffix(1);
    }
    return text;
}

// The number must fill the whole text, so "1.5x" and an empty text are refused. The finite check
// is needed because from_chars also reads "inf" and "nan".
bool ReadFloat(std::string_view text, float& value)
{
    text = Trim(text);
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(value);
}

// ParseTrack holds each key to this count, and Apply indexes the sampled values by it (v[0] to
// v[3] for a colour). A new property needs a matching case here, in PropertyOf and in Apply.
std::size_t ValueCount(AnimatedProperty property)
{
    switch (property)
    {
    case AnimatedProperty::Position:
    case AnimatedProperty::Scale:
        return 3;
    case AnimatedProperty::Rotation:
    case AnimatedProperty::Alpha:
        return 1;
    case AnimatedProperty::Color:
        return 4;
    }
    return 0;
}

std::optional<AnimatedProperty> PropertyOf(std::string_view name)
{
    if (name == "position")
        return AnimatedProperty::Position;
    if (name == "scale")
        return AnimatedProperty::Scale;
    if (name == "rotation")
        return AnimatedProperty::Rotation;
    if (name == "alpha")
        return AnimatedProperty::Alpha;
    if (name == "color")
        return AnimatedProperty::Color;
    return std::nullopt;
}

// Returns false whatever happens, so a parser can report and leave in one statement; a null
// `error` drops the reason.
bool Fail(std::string* error, std::string reason)
{
    if (error != nullptr)
    {
        *error = std::move(reason);
    }
    return false;
}

bool ParseTrack(std::string_view statement, AnimationTrack& track, std::string* error)
{
    std::istringstream words{std::string(statement)};
    std::string head;
    words >> head;
    // The last slash splits path from property, so a path may have slashes of its own:
    // "Body/Leaf/alpha" drives alpha on "Body/Leaf". Without a slash the path stays empty and the
    // track drives the animated object itself.
    const std::size_t slash = head.rfind('/');
    std::string propertyName = head;
    if (slash != std::string::npos)
    {
        track.path = head.substr(0, slash);
        propertyName = head.substr(slash + 1);
    }
    const auto property = PropertyOf(propertyName);
    if (!property)
    {
        return Fail(error, "unknown property '" + propertyName + "'");
    }
    track.property = *property;
    std::string word;
    // Keys are split at white space, so a key such as "1:0,0.5,0" cannot have spaces inside it.
    while (words >> word)
    {
        const std::size_t colon = word.find(':');
        AnimationTrack::Key key;
        if (colon == std::string::npos || !ReadFloat(std::string_view(word).substr(0, colon), key.time))
        {
            return Fail(error, "key '" + word + "' is not time:values");
        }
        std::string_view values = std::string_view(word).substr(colon + 1);
        while (true)
        {
            const std::size_t comma = values.find(',');
            float value = 0;
            // Without a comma, substr takes all that is left. An empty piece does not read as a
            // number, so "0:1,,2" and a trailing comma as in "0:1," are both refused.
            if (!ReadFloat(values.substr(0, comma), value))
            {
                return Fail(error, "key '" + word + "' has a value that is not a number");
            }
            key.values.push_back(value);
            if (comma == std::string_view::npos)
            {
                break;
            }
            values.remove_prefix(comma + 1);
        }
        if (key.values.size() != ValueCount(track.property))
        {
            return Fail(error,
                        "key '" + word + "' needs " + std::to_string(ValueCount(track.property)) + " values");
        }
        // Equal times pass, and two keys at one time make a jump: with "0:0 1:1 1:5 2:5" the value
        // climbs towards 1 and is 5 from time 1 on.
        if (!track.keys.empty() && key.time < track.keys.back().time)
        {
            return Fail(error, "key '" + word + "' comes before the key ahead of it");
        }
        track.keys.push_back(std::move(key));
    }
    if (track.keys.empty())
    {
        return Fail(error, "track '" + head + "' has no keys");
    }
    return true;
}
} // namespace

std::vector<float> AnimationTrack::Sample(float time) const
{
    if (keys.empty())
    {
        return {};
    }
    if (time <= keys.front().time)
    {
        return keys.front().values;
    }
    if (time >= keys.back().time)
    {
        return keys.back().values;
    }
    // Finds the first key later than `time`. The two returns above leave a time strictly between
    // the first and last key, so `next` is neither begin nor end and the key before it exists.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const Key& key) { return t < key.time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const float span = b.time - a.time;
    // The share of the way from a to b: with keys 0:0 and 2:10, time 0.5 gives f = 0.25 and the
    // value 2.5.
    const float f = span > 0 ? (time - a.time) / span : 1.0f;
    std::vector<float> values(a.values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        values[i] = a.values[i] + (b.values[i] - a.values[i]) * f;
    }
    return values;
}

std::optional<AnimationClip> AnimationClip::Parse(std::string name, std::string_view text, std::string* error)
{
    AnimationClip clip;
    clip.name = std::move(name);
    bool lengthSet = false;
    while (!text.empty())
    {
        const std::size_t end = text.find(';');
        const std::string_view statement = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (statement.empty())
        {
            continue;
        }
        if (statement == "loop")
        {
            clip.loop = true;
        }
        else if (statement.starts_with("length "))
        {
            // The 7 skips "length " with its space. The bare word "length" does not match this
            // branch and fails as an unknown property.
            if (!ReadFloat(statement.substr(7), clip.length) || clip.length <= 0)
            {
                Fail(error, "length is not a positive number");
                return std::nullopt;
            }
            lengthSet = true;
        }
        else
        {
            AnimationTrack track;
            if (!ParseTrack(statement, track, error))
            {
                return std::nullopt;
            }
            clip.tracks.push_back(std::move(track));
        }
    }
    // Runs after all statements, since "length" may stand anywhere among them. ParseTrack refuses
    // a track without keys, so back() is valid here. A clip with no tracks, or with no key after
    // 0, gets length 1, which keeps the length above zero.
    if (!lengthSet)
    {
        float last = 0;
        for (const AnimationTrack& track : clip.tracks)
        {
            last = std::max(last, track.keys.back().time);
        }
        clip.length = last > 0 ? last : 1;
    }
    return clip;
}

// Members not named here start from their defaults, so a copy is stopped, at speed 1 and without a
// callback, even if the source was playing.
Animation::Animation(const Animation& other)
    : Cloneable<Animation>(other), _clips(other._clips), _autoplay(other._autoplay)
{
}

void Animation::AddClip(AnimationClip clip)
{
    // A clip of the same name is replaced in its slot, so the other clips keep their indexes and
    // _playing still points at the clip it meant.
    for (AnimationClip& existing : _clips)
    {
        if (existing.name == clip.name)
        {
            existing = std::move(clip);
            return;
        }
    }
    _clips.push_back(std::move(clip));
}

const AnimationClip* Animation::GetClip(std::string_view name) const
{
    for (const AnimationClip& clip : _clips)
    {
        if (clip.name == name)
        {
            return &clip;
        }
    }
    return nullptr;
}

bool Animation::Play(std::string_view name)
{
    const AnimationClip* clip = GetClip(name);
    return clip != nullptr && Play(name, clip->loop);
}

bool Animation::Play(std::string_view name, bool loop)
{
    for (std::size_t i = 0; i < _clips.size(); ++i)
    {
        if (_clips[i].name == name)
        {
            _playing = static_cast<int>(i);
            _loop = loop;
            _time = 0;
            // Writes the first values at once, so the object does not show its old pose until the
            // next Update.
            Apply(_clips[i], 0);
            return true;
        }
    }
    return false;
}

bool Animation::IsPlaying(std::string_view name) const
{
    return _playing >= 0 && _clips[static_cast<std::size_t>(_playing)].name == name;
}

void Animation::Stop()
{
    _playing = -1;
}

void Animation::Sample(std::string_view name, float time)
{
    if (const AnimationClip* clip = GetClip(name))
    {
        Apply(*clip, time);
    }
}

// Play starts from time 0, so disabling and enabling the component restarts the autoplay clip.
void Animation::OnEnable()
{
    if (!_autoplay.empty())
    {
        Play(_autoplay);
    }
}

void Animation::Update()
{
    if (_playing < 0)
    {
        return;
    }
    const AnimationClip& clip = _clips[static_cast<std::size_t>(_playing)];
    _time += GetApplication().GetTime().DeltaTime() * _timeScale;
    if (_time >= clip.length)
    {
        if (_loop && clip.length > 0)
        {
            // Keeps the overshoot so the rhythm holds, and drops whole laps after a long frame:
            // with length 2, a time of 4.5 becomes 0.5.
            _time = std::fmod(_time, clip.length);
        }
        else
        {
            // Cleared before the callback runs, so IsPlaying is false inside it and a Play made
            // there is kept. The values are taken at the exact length, not at the overshot time.
            _playing = -1;
            Apply(clip, clip.length);
            if (_onComplete)
            {
                // A copy: the callback may replace itself.
                const auto onComplete = _onComplete;
                onComplete(clip.name);
            }
            return;
        }
    }
    Apply(clip, _time);
}

// Tracks are written in clip order, so a later track wins over an earlier one: an alpha track
// after a color track sets the final alpha, while before it its value is overwritten.
void Animation::Apply(const AnimationClip& clip, float time)
{
    for (const AnimationTrack& track : clip.tracks)
    {
        Transform* target = &GetTransform();
        if (!track.path.empty())
        {
            // Looked up on each call, so a child that appears later is picked up; a track whose
            // target is not there is skipped and the others still run.
            target = target->Find(track.path);
            if (target == nullptr)
            {
                continue;
            }
        }
        const std::vector<float> v = track.Sample(time);
        switch (track.property)
        {
        case AnimatedProperty::Position:
            target->SetLocalPosition({v[0], v[1], v[2]});
            break;
        case AnimatedProperty::Scale:
            target->SetLocalScale({v[0], v[1], v[2]});
            break;
        case AnimatedProperty::Rotation:
        {
            // Only z is animated; x and y are read back and written unchanged.
            Vector3 euler = target->LocalEulerAngles();
            euler.z = v[0];
            target->SetLocalEulerAngles(euler);
            break;
        }
        case AnimatedProperty::Alpha:
        case AnimatedProperty::Color:
        {
            GameObject& object = target->Object();
            // Alpha changes one channel of the current colour, so sprite and text each keep their
            // own red, green and blue; Color replaces all four.
            auto tint = [&](Color color)
            {
                if (track.property == AnimatedProperty::Alpha)
                {
                    color.a = v[0];
                    return color;
                }
                return Color{v[0], v[1], v[2], v[3]};
            };
            if (auto* sprite = object.GetComponent<SpriteRenderer>())
            {
                sprite->SetColor(tint(sprite->GetColor()));
            }
            if (auto* text = object.GetComponent<TextMesh>())
            {
                text->SetColor(tint(text->GetColor()));
            }
            break;
        }
        }
    }
}

} // namespace Engine
