// The run's sound output: the mixer device, its sound channels and its one music stream.
#pragma once

#include <cstdint>
#include <vector>

namespace Engine
{

class AudioClip;
class AudioSource;

// Opens the platform's audio output once for a run and hands out mixer channels to audio sources:
// each source that plays a sound holds one channel of its own for its life, and the one music
// stream belongs to the source that last played music on it. Headless runs use the silent driver
// unless SDL_AUDIODRIVER names another. When the output cannot be opened (no device) the run goes
// on silent: sources keep their state but nothing is heard. Owned by the Application; main thread.
class AudioMixer
{
public:
    AudioMixer() = default;
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Opens the output (logs and stays closed on failure). A second call does nothing.
    void Open(bool headless);
    // Notes how the run plays sound; the output opens at the first EnsureOpen, so a run opens the
    // device (and its thread) only once something plays.
    void Prepare(bool headless) { _headless = headless; }
    // Opens the output as Prepare said when it was not tried yet; whether it is open.
    bool EnsureOpen()
    {
        Open(_headless);
        return _open;
    }
    // Halts every channel and the music and closes the output.
    void Close();
    bool IsOpen() const { return _open; }

    // A free channel for `source` (growing the mixer's channel count when all are taken); -1 when
    // the output is closed.
    int AcquireChannel(const AudioSource& source);
    void ReleaseChannel(int channel);
    // Number of channels held by sources.
    int ChannelsInUse() const;

    // The music stream's owner; null when no source played music or the owner stopped it.
    const AudioSource* MusicOwner() const { return _musicOwner; }
    void SetMusicOwner(const AudioSource* source) { _musicOwner = source; }

private:
    bool _open = false;
    bool _tried = false;
    bool _headless = false;
    std::vector<const AudioSource*> _channels;
    const AudioSource* _musicOwner = nullptr;
};

} // namespace Engine
