// Decoding of Ogg clips through SDL_mixer, from memory.
#include "engine/AudioClip.h"

#include "engine/Debug.h"

#include <SDL_mixer.h>
#include <algorithm>
#include <string>

namespace Engine
{

// Holds a clip's encoded bytes and turns them into SDL_mixer objects only when asked. Chunk and
// Music each load from those bytes once the mixer is open, keep the result, and remember a failure
// separately. Length prefers the decoded chunk and otherwise parses the Ogg pages itself through
// OggLength.
std::shared_ptr<AudioClip> AudioClip::FromBytes(std::vector<std::uint8_t> bytes)
{
    static constexpr std::uint8_t OggMagic[4] = {'O', 'g', 'g', 'S'};
    if (bytes.size() < 4 || !std::equal(OggMagic, OggMagic + 4, bytes.begin()))
    {
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(bytes)));
}

AudioClip::AudioClip(std::vector<std::uint8_t> bytes) : _bytes(std::move(bytes)) {}

AudioClip::~AudioClip()
{
    // The music stream still reads from _bytes, which outlives this body because members are
    // destroyed after it.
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
    // Mix_QuerySpec returns 0 while the mixer is closed. That case does not set _chunkFailed, so a
    // later call can still succeed.
    if (_chunk == nullptr && !_chunkFailed && Mix_QuerySpec(nullptr, nullptr, nullptr) != 0)
    {
        SDL_RWops* stream = SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size()));
        // The 1 hands the stream to the loader, which closes it on failure too.
        _chunk = stream != nullptr ? Mix_LoadWAV_RW(stream, 1) : nullptr;
        if (_chunk == nullptr)
        {
            _chunkFailed = true;
            Debug::LogError(std::string("AudioClip: cannot decode sound: ") + Mix_GetError());
        }
    }
    return _chunk;
}

Mix_Music* AudioClip::Music()
{
    if (_music == nullptr && !_musicFailed && Mix_QuerySpec(nullptr, nullptr, nullptr) != 0)
    {
        SDL_RWops* stream = SDL_RWFromConstMem(_bytes.data(), static_cast<int>(_bytes.size()));
        _music = stream != nullptr ? Mix_LoadMUS_RW(stream, 1) : nullptr;
        if (_music == nullptr)
        {
            _musicFailed = true;
            Debug::LogError(std::string("AudioClip: cannot open music: ") + Mix_GetError());
        }
    }
    return _music;
}

float AudioClip::Length()
{
    int frequency = 0;
    std::uint16_t format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && Chunk() != nullptr && frequency > 0 &&
        channels > 0)
    {
        // Bytes for one sample across all channels: 16-bit stereo gives 4, so at 44100 Hz a chunk
        // of 352800 bytes lasts 2 seconds.
        const int bytesPerSample = (SDL_AUDIO_BITSIZE(format) / 8) * channels;
        return bytesPerSample > 0
                   ? static_cast<float>(_chunk->alen) / static_cast<float>(bytesPerSample * frequency)
                   : 0.0f;
    }
    return OggLength();
}

float AudioClip::OggLength() const
{
    // The granule position of the last page is the stream's length in samples; the rate is in the
    // identification header, the first packet, which follows the first page's segment table.
    if (_bytes.size() < 27)
    {
        return 0;
    }
    // Byte 26 counts the segment table's entries, and the rate sits 12 bytes into the packet after
    // it. One entry gives 27 + 1 + 12 = 40.
    const std::size_t rateAt = 27 + _bytes[26] + 12;
    if (_bytes.size() < rateAt + 4)
    {
        return 0;
    }
    std::uint32_t rate = 0;
    // Little-endian, so the highest byte is read first: 44 AC 00 00 becomes 0xAC44, 44100.
    for (int i = 3; i >= 0; --i)
    {
        rate = (rate << 8) | _bytes[rateAt + static_cast<std::size_t>(i)];
    }
    if (rate == 0)
    {
        return 0;
    }
    // Searches backwards so that the first match is the last page. The size check above keeps the
    // subtraction from wrapping.
    for (std::size_t at = _bytes.size() - 4; at-- > 0;)
    {
        if (_bytes[at] == 'O' && _bytes[at + 1] == 'g' && _bytes[at + 2] == 'g' && _bytes[at + 3] == 'S' &&
            at + 14 <= _bytes.size())
        {
            std::uint64_t granule = 0;
            for (int i = 7; i >= 0; --i)
            {
                granule = (granule << 8) | _bytes[at + 6 + static_cast<std::size_t>(i)];
            }
            return static_cast<float>(static_cast<double>(granule) / rate);
        }
    }
    return 0;
}

} // namespace Engine
