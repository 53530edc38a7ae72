// Sound ring, clip cache and music of the game.
#include "gameplay/Controllers/AudioController.h"

#include "data/Entity/GlobalDataController.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "gameplay/IGameManager.h"

#include <algorithm>

namespace Game::Controllers
{

// Plays the game's sounds through a fixed ring of sources and its music through one source of its
// own. Initialize has to run first, as it creates the sources; until then the play calls return
// without effect. Clips are loaded on first use, kept by path and given back in Dispose. The sound
// and music settings are asked at each play, and the callbacks that follow a sound run as routines
// on the game manager.
AudioController::~AudioController() = default;

// The bundle system alone is required. Without the settings controller both sound and music count
// as off, and without the game manager there are no selection sounds and no completion callbacks.
void AudioController::Inject(Di::Injector& in)
{
    in(_globalDataController, Di::Optional);
    in(_abLoadSystem);
    in(_gameManager, Di::Optional);
    in(_camera, "MainCamera", Di::Optional);
    in(_scene, Di::Optional);
}

bool AudioController::IsSoundOn() const
{
    return _globalDataController != nullptr && _globalDataController->IsSoundOn();
}

bool AudioController::IsMusicOn() const
{
    return _globalDataController != nullptr && _globalDataController->IsMusicOn();
}

void AudioController::Initialize()
{
    // The sources hang under the camera if there is one, otherwise they become objects of the
    // scene; with neither the result is null.
    auto make = [this](const char* name) -> Engine::GameObject*
    {
        if (_camera != nullptr)
        {
            return &_camera->Object().CreateChild(name);
        }
        return _scene != nullptr ? &_scene->CreateObject(name) : nullptr;
    };
    _audioSound = make("AudioSound");
    _audioMusic = make("AudioMusic");
    _audio3Ds = make("Audio3Ds");
    if (_audioSound == nullptr || _audioMusic == nullptr)
    {
        Engine::Debug::LogError(
            "AudioController: no camera and no scene to hold the audio sources; the game is silent");
        return;
    }
    for (auto& source : _soundSources)
    {
        source = &_audioSound->AddComponent<Engine::AudioSource>();
    }
    _musicSource = &_audioMusic->AddComponent<Engine::AudioSource>();
    _musicSource->SetMusic(true);
    _indexSoundSource = 0;
}

// Each cached path was loaded once and still holds that one reference, so one unload per key
// balances it. Clearing the cache makes a later request load afresh.
void AudioController::Dispose()
{
    if (_abLoadSystem != nullptr)
    {
        for (const auto& [key, clip] : _dicInfos)
        {
            _abLoadSystem->UnLoadByPath(key);
        }
    }
    _dicInfos.clear();
}

// Gives null for a path that has no sound. Such a path is remembered in _missing, so repeated
// requests neither load again nor repeat the warning.
std::shared_ptr<Engine::AudioClip> AudioController::LoadAudioClip(const std::string& audioPath)
{
    if (const auto cached = _dicInfos.find(audioPath); cached != _dicInfos.end())
    {
        return cached->second;
    }
    if (_missing.count(audioPath) != 0 || _abLoadSystem == nullptr)
    {
        return nullptr;
    }
    const auto handle = _abLoadSystem->Load<Engine::AudioClip>(audioPath);
    auto clip = handle != nullptr ? handle->Get<Engine::AudioClip>() : nullptr;
    if (clip == nullptr)
    {
        if (handle != nullptr)
        {
            _abLoadSystem->Unload(*handle); // the key exists but holds no sound: give the reference back
        }
        _missing.insert(audioPath);
        Engine::Debug::LogWarning("AudioController: no sound " + audioPath);
        return nullptr;
    }
    _dicInfos.emplace(audioPath, clip);
    return clip;
}

// Hands out the sources in turn, so a new sound takes over the one used longest ago, even if it is
// still playing. The index may rest at SoundSourceCount after the last source; the next call wraps
// it to 0 before using it.
Engine::AudioSource& AudioController::GetAudioSource()
{
    if (_indexSoundSource >= SoundSourceCount)
    {
        _indexSoundSource = 0;
    }
    return *_soundSources[static_cast<std::size_t>(_indexSoundSource++)];
}

Engine::AudioSource* AudioController::PlayAudio(const std::string& soundName, bool loop, bool /*isAutoStop*/)
{
    // Testing the first source is enough, because Initialize fills the whole ring or leaves it
    // empty.
    if (!IsSoundOn() || _soundSources[0] == nullptr)
    {
        return nullptr;
    }
    Engine::AudioSource& source = GetAudioSource();
    source.SetClip(LoadAudioClip(soundName));
    source.SetLoop(loop);
    source.SetSpatialBlend(0);
    source.Play();
    return &source;
}

Engine::AudioSource* AudioController::PlayAudio(const std::string& soundName,
                                                std::function<void()> playComplete, bool loop)
{
    if (!IsSoundOn() || _soundSources[0] == nullptr)
    {
        return nullptr;
    }
    Engine::AudioSource& source = GetAudioSource();
    source.SetClip(LoadAudioClip(soundName));
    source.SetLoop(loop);
    source.Play();
    if (playComplete)
    {
        // The length is read after the clip is set, so the wait fits this sound and not the one
        // the source played before.
        StartWait(source.Length(), std::move(playComplete));
    }
    return &source;
}

Engine::AudioSource* AudioController::PlayAudioTimes(const std::string& soundName, int times,
                                                     std::function<void()> playComplete)
{
    if (!IsSoundOn() || _soundSources[0] == nullptr)
    {
        return nullptr;
    }
    Engine::AudioSource& source = GetAudioSource();
    source.SetClip(LoadAudioClip(soundName));
    source.SetLoop(true);
    source.Play();
    Engine::AudioSource* playing = &source;
    StartWait(source.Length() * static_cast<float>(std::max(times, 0)),
              [playing, done = std::move(playComplete)]
              {
                  playing->SetLoop(false);
                  if (done)
                  {
                      done();
                  }
              });
    return &source;
}

// Without a game manager no wait starts and the callback is dropped without being called.
void AudioController::StartWait(float seconds, std::function<void()> done)
{
    if (_gameManager == nullptr)
    {
        return;
    }
    // The wait and the callback are passed as parameters, not captured: parameters are copied into
    // the coroutine's frame, while the lambda object is gone after this statement and its captures
    // would dangle at the first resume.
    _gameManager->StartRoutine(
        [](float wait, std::function<void()> callback) -> Engine::Routine
        {
            co_await Engine::WaitSeconds{wait};
            if (callback)
            {
                callback();
            }
        }(seconds, std::move(done)));
}

void AudioController::PlayMusic(const std::string& fullName, bool forcePlay)
{
    if (!IsMusicOn() || _musicSource == nullptr)
    {
        return;
    }
    // Music that is already playing goes on undisturbed, whatever path is asked for, unless
    // forcePlay is set.
    if (forcePlay || !_musicSource->IsPlaying() || _musicSource->Clip() == nullptr)
    {
        _musicSource->SetClip(LoadAudioClip(fullName));
        _musicKey = fullName;
        _musicSource->SetLoop(true);
        _musicSource->SetVolume(MusicVolume);
        _musicSource->Play();
    }
}

// When switching on, the setting must already be stored as on, because PlayMusic asks IsMusicOn
// and would otherwise return.
void AudioController::ChangeSetting_Music(bool isOn, const std::string& bgmPath, bool isReset)
{
    if (_musicSource == nullptr)
    {
        return;
    }
    if (isOn)
    {
        // A paused clip of another context (music was off while the context changed) gives way
        // to the current context's music.
        if (isReset || _musicSource->Clip() == nullptr || _musicKey != bgmPath)
        {
            // Forces the change only for a different path. With A paused, a request for A without
            // reset resumes it where it stopped, while a request for B replaces it and starts B.
            PlayMusic(bgmPath, _musicKey != bgmPath);
        }
        else
        {
            _musicSource->UnPause();
        }
        return;
    }
    // A reset stops the music for good, while a plain switch-off pauses it so that UnPause can
    // pick it up again.
    if (isReset)
    {
        _musicSource->Stop();
    }
    else
    {
        _musicSource->Pause();
    }
}

void AudioController::ChangeSetting_Sound(bool isOn)
{
    if (!isOn)
    {
        StopAllSound();
    }
}

void AudioController::StopAllSound()
{
    for (Engine::AudioSource* source : _soundSources)
    {
        if (source != nullptr)
        {
            source->Stop();
        }
    }
}

// Silent until the game has started. The length goes straight into the file name, with 0 raised to
// 1, so an empty selection plays node1.ogg; a length that has no file ends in LoadAudioClip's
// single warning.
void AudioController::PlaySelectCombo(int len)
{
    if (_gameManager == nullptr || !_gameManager->IsGameStart())
    {
        return;
    }
    PlayAudio(std::string(AudioRoot) + "node" + std::to_string(std::max(1, len)) + ".ogg", false, false);
}

// Shares the sounds of selecting, so taking blocks back steps through the same files by length.
void AudioController::PlayUnSelectedCombo(int len)
{
    PlaySelectCombo(len);
}

} // namespace Game::Controllers
