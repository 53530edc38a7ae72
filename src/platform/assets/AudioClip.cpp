// Decoding of Ogg clips through SDL_mixer, from memory.
#include "assets/AudioClip.h"

#include "engine/Debug.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <string>

namespace Assets
{

// Accepts bytes by their four-byte Ogg signature, keeps them encoded, and opens them as a chunk or
// as music on first request. Chunk and Music each cache their own handle and remember a failed
// attempt, so a bad clip is logged once per kind and then gives null.
std::shared_ptr<AudioClip> AudioClip::FromBytes(std::vector<std::uint8_t> bytes)
{
    static constexpr std::uint8_t OggMagic[4] = {'O', 'g', 'g', 'S'};
    if (bytes.size() < 4 || !std::equal(OggMagic, OggMagic + 4, bytes.begin()))
    {
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(bytes)));
}

AudioClip::AudioClip(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes))
{
}

AudioClip::~AudioClip()
{
    if (_music != nullptr)
    {
        Mix_FreeMusic(_music);
    }
    if (_chunk != nullptr)
    {
        Mix_FreeChunk(_chunk);
    }
}

Mix_Chunk* AudioClip::Chunk()
{
    // Mix_QuerySpec returns 0 while no audio device is open. That case gives null without setting
    // the failed flag, so a later call can still decode.
    if (_chunk == nullptr && !_chunkFailed && Mix_QuerySpec(nullptr, nullptr, nullptr) != 0)
    {
        SDL_RWops* stream = SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size()));
        // The 1 hands the stream to SDL_mixer, which closes it on failure too.
        _chunk = stream != nullptr ? Mix_LoadWAV_RW(stream, 1) : nullptr;
        if (_chunk == nullptr)
        {
            _chunkFailed = true;
            Engine::Debug::LogError(std::string("AudioClip: cannot decode sound: ") + Mix_GetError());
        }
    }
    return _chunk;
}

Mix_Music* AudioClip::Music()
{
    if (_music == nullptr && !_musicFailed && Mix_QuerySpec(nullptr, nullptr, nullptr) != 0)
    {
        // The stream reads _bytes in place and music is decoded as it plays, so the bytes must
        // stay unchanged until the destructor has freed _music.
        SDL_RWops* stream = SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size()));
        _music = stream != nullptr ? Mix_LoadMUS_RW(stream, 1) : nullptr;
        if (_music == nullptr)
        {
            _musicFailed = true;
            Engine::Debug::LogError(std::string("AudioClip: cannot open music: ") + Mix_GetError());
        }
    }
    return _music;
}

} // namespace Assets
