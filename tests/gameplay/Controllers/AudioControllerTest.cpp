// The sound ring, the clip cache, music by context and the settings.
#include "gameplay/Controllers/AudioController.h"

#include "../ViewFixture.h"
#include "contentlib/Board.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"

namespace
{
constexpr const char* Node1 = "Assets/AssetBundle/Audio/node1.ogg";
constexpr const char* Node3 = "Assets/AssetBundle/Audio/node3.ogg";
// Two kinds of failing key: this one names no sound, the next one is the path of a picture.
constexpr const char* Missing = "Assets/AssetBundle/Audio/no_such_sound.ogg";
constexpr const char* NotASound = "Assets/AssetBundle/Texture/Shadow.png";
constexpr const char* GameMusic = "Assets/AssetBundle/Audio/bg_game1.ogg";

// The controller with the player's two settings held here.
class TestAudio : public Game::Controllers::AudioController
{
public:
    // The overrides below read these flags at each call. Changing a flag does not tell the
    // controller, so tests also call ChangeSetting_Sound or ChangeSetting_Music.
    bool Sound = true;
    bool Music = true;

protected:
    bool IsSoundOn() const override { return Sound; }
    bool IsMusicOn() const override { return Music; }
};

// The fixture adds a fresh controller to the view fixture's container and asset system for each
// test. Tests play sounds, then look at the sources, the clip cache and the reference counts that
// the asset system reports.
class AudioControllerTest : public ViewTest::ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        audio = std::make_unique<TestAudio>();
        container.Inject(*audio);
        audio->Initialize();
    }
    void TearDown() override
    {
        // The controller gives its clips back while the base fixture's asset system is still
        // alive, so this comes before the base TearDown.
        audio->Dispose();
        audio.reset();
        ViewFixture::TearDown();
    }
    // The references are summed over every handle with this path. A key that was never loaded
    // gives 0.
    int References(const char* key) const
    {
        int references = 0;
        for (const auto& handle : assets->Assets())
        {
            if (handle->AssetPath() == key)
                references += handle->References();
        }
        return references;
    }
    std::unique_ptr<TestAudio> audio;
};
} // namespace

TEST_F(AudioControllerTest, FourteenPlaysWrapToTheFirstSource)
{
    std::vector<Engine::AudioSource*> used;
    // There are thirteen sources, so play number 14 (i = 13) comes back to source 0. It uses
    // another clip, which makes the reuse visible on that source.
    for (int i = 0; i < 14; ++i)
    {
        used.push_back(audio->PlayAudio(i == 13 ? Node3 : Node1, false, false));
    }
    EXPECT_EQ(used[13], used[0]);
    EXPECT_EQ(used[13], audio->SoundSource(0));
    for (int i = 1; i < 13; ++i)
    {
        EXPECT_EQ(used[static_cast<std::size_t>(i)], audio->SoundSource(i));
    }
    EXPECT_EQ(used[0]->Clip(), audio->LoadAudioClip(Node3)); // the first sound was cut off
    EXPECT_EQ(audio->CachedClipCount(), 2u);
    EXPECT_EQ(References(Node1), 1); // loaded once for thirteen plays
}

TEST_F(AudioControllerTest, MissingKeyIsAskedOnceTakesNoReferenceAndPlaysNothing)
{
    for (int i = 0; i < 3; ++i)
    {
        // A failed load still returns a source, silent and without a clip. That differs from a
        // play with sound switched off, which returns null.
        Engine::AudioSource* source = audio->PlayAudio(NotASound, false, false);
        ASSERT_NE(source, nullptr);
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(source->Clip(), nullptr);
        audio->PlayAudio(Missing, false, false);
    }
    EXPECT_EQ(References(NotASound), 0);
    // Neither failed key counts as a cached clip, even after three rounds.
    EXPECT_EQ(audio->CachedClipCount(), 0u);
}

TEST_F(AudioControllerTest, DisposeGivesBackOneReferencePerCachedKey)
{
    audio->PlayAudio(Node1, false, false);
    audio->PlayAudio(Node1, false, false);
    audio->LoadAudioClip(Node3);
    // Two plays and a plain load leave two cached keys, each to be given back once. TearDown calls
    // Dispose again, so a second call has to be harmless.
    audio->Dispose();
    EXPECT_EQ(References(Node1), 0);
    EXPECT_EQ(References(Node3), 0);
}

TEST_F(AudioControllerTest, SoundOffPlaysNothingAndSwitchingOffStopsEverySource)
{
    // Thirteen plays put a sound on every source, so the check after switching off covers them
    // all.
    for (int i = 0; i < 13; ++i)
    {
        audio->PlayAudio(Node1, true, false);
    }
    audio->Sound = false;
    EXPECT_EQ(audio->PlayAudio(Node1, false, false), nullptr);
    audio->ChangeSetting_Sound(false);
    for (int i = 0; i < 13; ++i)
    {
        EXPECT_FALSE(audio->SoundSource(i)->IsPlaying()) << i;
    }
    audio->Sound = true;
    // After thirteen plays the next place is source 0 again. Finding the sound there also shows
    // that the muted play did not push the ring on to source 1. Switching sound on must then leave
    // it playing.
    audio->PlayAudio(Node1, true, false);
    audio->ChangeSetting_Sound(true);
    EXPECT_TRUE(audio->SoundSource(0)->IsPlaying());
}

TEST_F(AudioControllerTest, SelectComboPlaysOnlyInALevelAndAtLeastNodeOne)
{
    // Outside a level the call may not even take a source: the next accepted one still lands on
    // source 0.
    gameManager->GameStart = false;
    audio->PlaySelectCombo(3);
    EXPECT_EQ(audio->SoundSource(0)->Clip(), nullptr);
    gameManager->GameStart = true;
    // A length of 0 is raised to 1 and plays node1. The unselect sound for 3 then takes the next
    // source with node3.
    audio->PlaySelectCombo(0);
    audio->PlayUnSelectedCombo(3);
    EXPECT_EQ(audio->SoundSource(0)->Clip(), audio->LoadAudioClip(Node1));
    EXPECT_EQ(audio->SoundSource(1)->Clip(), audio->LoadAudioClip(Node3));
}

TEST_F(AudioControllerTest, MusicKeepsPlayingUnlessForcedAndLoopsAtItsVolume)
{
    audio->PlayMusic(Game::Controllers::AudioController::MainMusicKey, true);
    // Without force, a request for other music leaves the running piece alone. The forced call
    // further down replaces it.
    audio->PlayMusic(GameMusic, false);
    Engine::AudioSource* music = audio->MusicSource();
    EXPECT_EQ(music->Clip(), audio->LoadAudioClip(Game::Controllers::AudioController::MainMusicKey));
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->Loop());
    EXPECT_FLOAT_EQ(music->Volume(), 0.3f);
    audio->PlayMusic(GameMusic, true);
    EXPECT_EQ(music->Clip(), audio->LoadAudioClip(GameMusic));
}

TEST_F(AudioControllerTest, MusicSwitchedOnPlaysTheCurrentContextsClip)
{
    audio->PlayMusic(Game::Controllers::AudioController::MainMusicKey, true);
    audio->Music = false;
    // Switching off pauses the source and does not stop it, which is what lets the same piece be
    // resumed later.
    audio->ChangeSetting_Music(false, Game::Controllers::AudioController::MainMusicKey, false);
    EXPECT_TRUE(audio->MusicSource()->IsPaused());
    audio->PlayMusic(GameMusic, true); // the game panel opens while music is off: nothing
    audio->Music = true;
    // The key passed here decides what plays. The paused source still holds the main music, and
    // resuming that would be wrong for the game panel.
    audio->ChangeSetting_Music(true, GameMusic, false);
    EXPECT_EQ(audio->MusicSource()->Clip(), audio->LoadAudioClip(GameMusic));
    EXPECT_TRUE(audio->MusicSource()->IsPlaying());
    // Off and on again in the same context resumes the same clip.
    audio->Music = false;
    audio->ChangeSetting_Music(false, GameMusic, false);
    audio->Music = true;
    audio->ChangeSetting_Music(true, GameMusic, false);
    EXPECT_EQ(audio->MusicSource()->Clip(), audio->LoadAudioClip(GameMusic));
    EXPECT_TRUE(audio->MusicSource()->IsPlaying());
}

TEST_F(AudioControllerTest, TimedPlayCallsBackAfterTheClipOnTheGameManager)
{
    bool done = false;
    Engine::AudioSource* source = audio->PlayAudio(
        Node1, [&done] { done = true; }, false);
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(done);
    // The wait is the clip's own length plus a tenth of a second, so the test holds for a sound of
    // any length.
    Seconds(source->Length() + 0.1f);
    EXPECT_TRUE(done);
}

TEST_F(AudioControllerTest, SecondControllerHasItsOwnSources)
{
    TestAudio second;
    container.Inject(second);
    second.Initialize();
    EXPECT_NE(second.SoundSource(0), audio->SoundSource(0));
    EXPECT_NE(second.MusicSource(), audio->MusicSource());
    // The second controller has taken references of its own from the shared container and must be
    // disposed before it goes out of scope.
    second.Dispose();
}

TEST_F(AudioControllerTest, EverySelectionLengthOfTheLargestBoardHasItsSound)
{
    for (int len = 1; len <= ContentLib::Board::MaxSide; ++len)
    {
        // The key is built from the length, so 3 gives node3.ogg. A larger MaxSide needs further
        // sound files.
        const std::string key = "Assets/AssetBundle/Audio/node" + std::to_string(len) + ".ogg";
        EXPECT_NE(audio->LoadAudioClip(key), nullptr) << key;
    }
}

TEST_F(AudioControllerTest, MusicPiecesLastAtLeastAMinute)
{
    for (const char* key : {"Assets/AssetBundle/Audio/bg_main.ogg", "Assets/AssetBundle/Audio/bg_game1.ogg",
                            "Assets/AssetBundle/Audio/bg_game2.ogg", "Assets/AssetBundle/Audio/bg_game3.ogg",
                            "Assets/AssetBundle/Audio/bg_game4.ogg", "Assets/AssetBundle/Audio/bg_game5.ogg",
                            "Assets/AssetBundle/Audio/bg_game_suc.ogg"})
    {
        const auto clip = audio->LoadAudioClip(key);
        // The assertion ends the test at the first missing piece, before its length would be read
        // through null.
        ASSERT_NE(clip, nullptr) << key;
        EXPECT_GE(clip->Length(), 60.0f) << key;
    }
}
