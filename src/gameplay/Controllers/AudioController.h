// Every sound and the background music of the game, on a ring of sound sources and one music source.
#pragma once

#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "gameplay/View/IAudioController.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace Engine
{
class AudioClip;
class AudioSource;
class Camera;
class GameObject;
class Scene;
} // namespace Engine

namespace Framework::ABSystem
{
class AssetBundleSystem;
}

namespace Game::Entity
{
class GlobalDataController;
}

namespace Game
{
class IGameManager;
}

namespace Game::Controllers
{

// Plays sounds by asset key ("Assets/AssetBundle/Audio/...") on a ring of 13 sound sources (the
// 14th sound reuses the first source and cuts its sound off) and the music on one looping source.
// Each clip is loaded once through the asset system and kept until Dispose, which gives back one
// reference per cached key. A key that does not load (or is not a sound) is logged once, takes no
// reference, is not asked for again and plays nothing. The player's sound and music settings gate
// everything. The sources hang under the main camera ("AudioSound", "AudioMusic", "Audio3Ds"), or
// at the root of the game scene when no camera is bound; each controller makes its own, so a
// second container has its own sources. No static instance: callers get it by injection. Main
// thread only; the timed waits run on the game manager's routines.
class AudioController : public IAudioController, public Di::IInitializable, public Di::IDisposable
{
public:
    static constexpr int SoundSourceCount = 13;
    static constexpr float MusicVolume = 0.3f;
    static constexpr const char* AudioRoot = "Assets/AssetBundle/Audio/";
    static constexpr const char* BtnClickKey = "Assets/AssetBundle/Audio/BtnClick.ogg";
    static constexpr const char* MainMusicKey = "Assets/AssetBundle/Audio/bg_main.ogg";

    AudioController() = default;
    ~AudioController() override;
    void Inject(Di::Injector& in);

    void Initialize() override;
    void Dispose() override;

    // With sound on: the next source of the ring plays the clip of `soundName` (loop as asked,
    // flat) and is returned; with sound off: nothing, null. `isAutoStop` changes nothing.
    Engine::AudioSource* PlayAudio(const std::string& soundName, bool loop, bool isAutoStop);
    void PlayAudio(const std::string& soundName, bool loop) override { PlayAudio(soundName, loop, false); }
    // As above; when `playComplete` is given it is called, on the game manager, after the clip's
    // length in seconds.
    Engine::AudioSource* PlayAudio(const std::string& soundName, std::function<void()> playComplete,
                                   bool loop);
    // With sound on: the clip loops on the next source for `times` passes, then its loop is
    // cleared (it ends after the pass under way) and `playComplete` is called.
    Engine::AudioSource* PlayAudioTimes(const std::string& soundName, int times,
                                        std::function<void()> playComplete);
    // The cached clip of the key, else loaded and cached; null for a key that does not load.
    std::shared_ptr<Engine::AudioClip> LoadAudioClip(const std::string& audioPath);
    // The next source of the ring (wrapping after the 13th).
    Engine::AudioSource& GetAudioSource();

    // With music on: when forced, or when the music source plays nothing, it plays `fullName`
    // looping at volume 0.3; otherwise the music that plays goes on.
    void PlayMusic(const std::string& fullName, bool forcePlay) override;
    // A change of the music setting. On: with `isReset`, or when the music source has no clip, or
    // when its clip is not the one of `bgmPath` (the music of the current context), `bgmPath`
    // plays; otherwise the paused music resumes. Off: stops with `isReset`, else pauses.
    void ChangeSetting_Music(bool isOn, const std::string& bgmPath, bool isReset);
    // A change of the sound setting: switched off, every sound source stops.
    void ChangeSetting_Sound(bool isOn);
    void StopAllSound();
    // While a level runs: "node{len}.ogg" with len at least 1, for a mark and for an unmark.
    void PlaySelectCombo(int len) override;
    void PlayUnSelectedCombo(int len) override;
    // The common click sound of buttons.
    void PlayBtnClickAudio() { PlayAudio(BtnClickKey, false, false); }

    Engine::AudioSource* MusicSource() const { return _musicSource; }
    Engine::AudioSource* SoundSource(int index) const
    {
        return _soundSources[static_cast<std::size_t>(index)];
    }
    std::size_t CachedClipCount() const { return _dicInfos.size(); }

protected:
    // The player's settings (overridden by tests that run without the player records).
    virtual bool IsSoundOn() const;
    virtual bool IsMusicOn() const;

private:
    void StartWait(float seconds, std::function<void()> done);

    Entity::GlobalDataController* _globalDataController = nullptr;
    Framework::ABSystem::AssetBundleSystem* _abLoadSystem = nullptr;
    IGameManager* _gameManager = nullptr;
    Engine::Camera* _camera = nullptr;
    Engine::Scene* _scene = nullptr;

    std::map<std::string, std::shared_ptr<Engine::AudioClip>> _dicInfos;
    std::set<std::string> _missing;
    std::array<Engine::AudioSource*, SoundSourceCount> _soundSources{};
    Engine::AudioSource* _musicSource = nullptr;
    // The key of the music source's clip.
    std::string _musicKey;
    Engine::GameObject* _audioSound = nullptr;
    Engine::GameObject* _audioMusic = nullptr;
    Engine::GameObject* _audio3Ds = nullptr;
    int _indexSoundSource = 0;
};

} // namespace Game::Controllers
