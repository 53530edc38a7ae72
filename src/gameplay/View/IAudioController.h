// What the gameplay asks of the audio: the operations AudioController offers it.
#pragma once

#include <string>

namespace Game::Controllers
{

// Sounds by asset key. Nothing here fails: with sound off, or a key that does not load, nothing
// plays. Main thread only.
class IAudioController
{
public:
    virtual ~IAudioController() = default;

    // Plays the sound `soundName` ("Assets/AssetBundle/Audio/...") once, or looping.
    virtual void PlayAudio(const std::string& soundName, bool loop) = 0;
    // While a level is running: "Assets/AssetBundle/Audio/node{len}.ogg" (len at least 1), the
    // number of blocks now selected, for a mark and for an unmark.
    virtual void PlaySelectCombo(int len) = 0;
    virtual void PlayUnSelectedCombo(int len) = 0;
    // Music by asset key: forced, or when nothing plays.
    virtual void PlayMusic(const std::string& fullName, bool forcePlay) = 0;
};

} // namespace Game::Controllers
