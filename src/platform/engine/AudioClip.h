// A sound or music clip loaded from an Ogg Vorbis asset, playable through SDL_mixer.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace Engine
{

// Owns the encoded bytes of one clip. The decoded sound (for the sound channels) and the
// music stream (for the one music channel) are made on first use, once the mixer is open,
// and freed with the clip. Main thread only.
class AudioClip
{
public:
    // A clip of Ogg Vorbis bytes; null when the bytes are not an Ogg stream.
    static std::shared_ptr<AudioClip> FromBytes(std::vector<std::uint8_t> bytes);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The whole clip decoded for Mix_PlayChannel; null when the mixer is not open or the
    // stream cannot be decoded (logged once).
    Mix_Chunk* Chunk();

    // The clip as a music stream for Mix_PlayMusic; null on the same failures. The stream
    // reads from the clip's bytes, so it lives as long as the clip.
    Mix_Music* Music();

    const std::vector<std::uint8_t>& Bytes() const { return _bytes; }

    // The clip's length in seconds: of the decoded sound when the mixer is open, otherwise read
    // from the stream's last page; 0 when neither can be told.
    float Length();

private:
    explicit AudioClip(std::vector<std::uint8_t> bytes);
    float OggLength() const;

    std::vector<std::uint8_t> _bytes;
    Mix_Chunk* _chunk = nullptr;
    Mix_Music* _music = nullptr;
    bool _chunkFailed = false;
    bool _musicFailed = false;
};

} // namespace Engine
