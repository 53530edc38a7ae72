// The mixer device and its channels.
#include "engine/AudioMixer.h"

#include "engine/Debug.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cstdlib>
#include <string>

namespace Engine
{

// Opens the SDL audio device once and hands out its channels to sources. The index of a slot in
// _channels is the mixer's channel number, and a null slot is free, so both must grow together.
// Sources are only pointed to, not owned.
AudioMixer::~AudioMixer()
{
    Close();
}

void AudioMixer::Open(bool headless)
{
    if (_tried)
    {
        return;
    }
    // Set before the attempt, so a failed device is not tried again.
    _tried = true;
    // A driver already chosen in the environment wins over the silent one. This must precede the
    // audio start, which reads the variable.
    if (headless && std::getenv("SDL_AUDIODRIVER") == nullptr)
    {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        Debug::LogWarning(std::string("Audio: no sound output: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0)
    {
        Debug::LogWarning(std::string("Audio: cannot open the mixer: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(16);
    _channels.assign(16, nullptr);
    _open = true;
}

void AudioMixer::Close()
{
    if (!_open)
    {
        return;
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _open = false;
    // With no slots left, a late ReleaseChannel fails its range check and does not reach the
    // closed mixer.
    _channels.clear();
    _musicOwner = nullptr;
}

int AudioMixer::AcquireChannel(const AudioSource& source)
{
    if (!_open)
    {
        return -1;
    }
    auto free = std::find(_channels.begin(), _channels.end(), nullptr);
    if (free == _channels.end())
    {
        // Doubling keeps existing channel numbers valid: 16 busy slots become 32 and the source
        // gets 16. The resize invalidates the iterator, hence the second search.
        const std::size_t grown = _channels.size() * 2;
        Mix_AllocateChannels(static_cast<int>(grown));
        _channels.resize(grown, nullptr);
        free = std::find(_channels.begin(), _channels.end(), nullptr);
    }
    *free = &source;
    return static_cast<int>(free - _channels.begin());
}

void AudioMixer::ReleaseChannel(int channel)
{
    // Also accepts the -1 that AcquireChannel returns while closed.
    if (channel < 0 || static_cast<std::size_t>(channel) >= _channels.size())
    {
        return;
    }
    Mix_HaltChannel(channel);
    _channels[static_cast<std::size_t>(channel)] = nullptr;
}

int AudioMixer::ChannelsInUse() const
{
    return static_cast<int>(
        std::count_if(_channels.begin(), _channels.end(), [](auto* s) { return s != nullptr; }));
}

} // namespace Engine
