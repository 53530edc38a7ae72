// The component that plays one sound or music clip at a time.
#pragma once

#include "engine/Component.h"

#include <memory>

namespace Engine
{

class AudioClip;

// Plays its Clip, once or looping, at its Volume (0 to 1). A sound source plays on a mixer channel
// of its own (taken on its first Play, given back when the source is destroyed), so sources never
// cut each other off; a music source (SetMusic(true)) plays on the run's one music stream, which it
// takes over from any other music source. Play restarts the clip from its start; Pause keeps the
// place, UnPause goes on from there; Stop ends it. IsPlaying is true from Play until the clip ends,
// Pause or Stop (a paused source is not playing). Changing Loop while the clip plays takes effect
// at the end of the current pass. Disabling the component or deactivating its object stops it.
// Without a clip, or without a sound output, nothing is heard; without an output, IsPlaying follows
// the clip's length on the game's unscaled clock. Main thread only.
class AudioSource : public Component
{
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    // A new clip stops the current one.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    // 0 is a flat sound; kept for callers that set it, the mixer plays every sound flat.
    float SpatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float blend) { _spatialBlend = blend; }
    bool IsMusic() const { return _music; }
    void SetMusic(bool music) { _music = music; }

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool IsPlaying() const;
    bool IsPaused() const { return _state == State::Paused; }
    // The clip's length in seconds; 0 without a clip.
    float Length() const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    enum class State
    {
        Stopped,
        Playing,
        Paused,
    };

    double Now() const;
    void Halt();

    std::shared_ptr<AudioClip> _clip;
    bool _loop = false;
    float _volume = 1;
    float _spatialBlend = 0;
    bool _music = false;
    State _state = State::Stopped;
    int _channel = -1;
    // Unscaled time at which the current pass began (moved on by pauses), and the time at which a
    // looping clip whose loop was cleared ends.
    double _passStart = 0;
    double _pausedAt = 0;
    double _endAt = -1;
};

} // namespace Engine
