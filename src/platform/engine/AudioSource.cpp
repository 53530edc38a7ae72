// Sound and music playback through the mixer.
#include "engine/AudioSource.h"

#include "engine/Application.h"
#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"
#include "engine/GameObject.h"

#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace Engine
{

// Plays one clip at a time through SDL_mixer, on the source's own channel or on the shared music
// stream. _state records what the caller asked for, while the mixer, or the unscaled clock when
// the output is closed, tells whether the clip is still running. The channel is taken on the first
// successful need in Play and kept through Stop, so destruction halts playback before giving it
// back. Music calls first check MusicOwner, because another source may have taken the stream.
AudioSource::~AudioSource()
{
    if (_state != State::Stopped)
    {
        Halt();
    }
    if (_channel >= 0)
    {
        GetApplication().GetAudio().ReleaseChannel(_channel);
    }
}

double AudioSource::Now() const
{
    return GetApplication().GetTime().UnscaledTime();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip)
{
    // Setting the same clip again leaves playback alone; a different one is stopped while the old
    // clip is still held.
    if (clip != _clip && _state != State::Stopped)
    {
        Stop();
    }
    _clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop)
{
    if (_loop == loop)
    {
        return;
    }
    _loop = loop;
    if (_state == State::Stopped)
    {
        return;
    }
    const float length = Length();
    if (!loop && length > 0)
    {
        // The pass under way is the last one.
        const double now = _state == State::Paused ? _pausedAt : Now();
        // Counts the passes begun so far, including the current one: with a 2 s clip started at 10
        // and now at 15, floor(5 / 2) + 1 = 3, so the end falls at 16.
        const double passes = std::floor((now - _passStart) / length) + 1;
        _endAt = _passStart + passes * length;
    }
    else
    {
        _endAt = -1;
    }
}

void AudioSource::SetVolume(float volume)
{
    _volume = std::clamp(volume, 0.0f, 1.0f);
    AudioMixer& mixer = GetApplication().GetAudio();
    // Maps 0 to 1 onto the mixer's integer range, so 0.5 becomes 64 of 128.
    const int level = static_cast<int>(std::lround(_volume * MIX_MAX_VOLUME));
    if (_music && mixer.MusicOwner() == this)
    {
        Mix_VolumeMusic(level);
    }
    else if (!_music && _channel >= 0)
    {
        Mix_Volume(_channel, level);
    }
}

void AudioSource::Play()
{
    if (_state != State::Stopped)
    {
        Halt();
    }
    _state = State::Stopped;
    _endAt = -1;
    if (!_clip)
    {
        return;
    }
    AudioMixer& mixer = GetApplication().GetAudio();
    const int level = static_cast<int>(std::lround(_volume * MIX_MAX_VOLUME));
    if (mixer.EnsureOpen())
    {
        if (_music)
        {
            Mix_Music* music = _clip->Music();
            if (music == nullptr)
            {
                return;
            }
            Mix_VolumeMusic(level);
            // Mix_PlayMusic counts plays, so 1 means once; Mix_PlayChannel below counts repeats,
            // so there 0 means once. In both, -1 loops until halted.
            if (Mix_PlayMusic(music, _loop ? -1 : 1) != 0)
            {
                return;
            }
            // Ownership moves only after the start succeeded; the former owner isn't told, but its
            // IsPlaying turns false.
            mixer.SetMusicOwner(this);
        }
        else
        {
            Mix_Chunk* chunk = _clip->Chunk();
            if (chunk == nullptr)
            {
                return;
            }
            if (_channel < 0)
            {
                _channel = mixer.AcquireChannel(*this);
            }
            Mix_Volume(_channel, level);
            if (Mix_PlayChannel(_channel, chunk, _loop ? -1 : 0) < 0)
            {
                return;
            }
        }
    }
    _state = State::Playing;
    _passStart = Now();
}

void AudioSource::Pause()
{
    if (_state != State::Playing)
    {
        return;
    }
    _state = State::Paused;
    _pausedAt = Now();
    AudioMixer& mixer = GetApplication().GetAudio();
    if (_music && mixer.MusicOwner() == this)
    {
        Mix_PauseMusic();
    }
    else if (!_music && _channel >= 0)
    {
        Mix_Pause(_channel);
    }
}

void AudioSource::UnPause()
{
    if (_state != State::Paused)
    {
        return;
    }
    _state = State::Playing;
    const double paused = Now() - _pausedAt;
    // Shifts the start by the time spent paused, so the place in the clip is kept: start 10,
    // paused at 13 and resumed at 18 gives 15, still 3 s in.
    _passStart += paused;
    if (_endAt >= 0)
    {
        _endAt += paused;
    }
    AudioMixer& mixer = GetApplication().GetAudio();
    if (_music && mixer.MusicOwner() == this)
    {
        Mix_ResumeMusic();
    }
    else if (!_music && _channel >= 0)
    {
        Mix_Resume(_channel);
    }
}

void AudioSource::Stop()
{
    if (_state == State::Stopped)
    {
        return;
    }
    Halt();
    _state = State::Stopped;
    _endAt = -1;
}

// Leaves _state and _endAt to the caller, and keeps _channel for the next Play.
void AudioSource::Halt()
{
    AudioMixer& mixer = GetApplication().GetAudio();
    if (_music)
    {
        if (mixer.MusicOwner() == this)
        {
            Mix_HaltMusic();
            mixer.SetMusicOwner(nullptr);
        }
    }
    else if (_channel >= 0 && mixer.IsOpen())
    {
        Mix_HaltChannel(_channel);
    }
}

bool AudioSource::IsPlaying() const
{
    if (_state != State::Playing || !_clip)
    {
        return false;
    }
    const AudioMixer& mixer = GetApplication().GetAudio();
    if (!mixer.IsOpen())
    {
        const float length = Length();
        if (_endAt >= 0)
        {
            return Now() < _endAt;
        }
        // A looping clip, or one without a positive length, counts as playing until it is stopped.
        return _loop || length <= 0 || Now() - _passStart < length;
    }
    if (_music)
    {
        return mixer.MusicOwner() == this && Mix_PlayingMusic() != 0;
    }
    // _state stays Playing after a clip runs out by itself, so the mixer has the last word.
    return _channel >= 0 && Mix_Playing(_channel) != 0;
}

float AudioSource::Length() const
{
    return _clip ? _clip->Length() : 0.0f;
}

void AudioSource::Update()
{
    // The mixer was started with endless repeats, so a loop cleared midway has to be halted here
    // once its last pass is over.
    if (_state == State::Playing && _endAt >= 0 && Now() >= _endAt)
    {
        Stop();
    }
}

void AudioSource::OnDisable()
{
    Stop();
}

} // namespace Engine
