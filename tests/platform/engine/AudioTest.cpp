// Audio sources on the silent mixer: channels per source, the one music stream, pause and loop.
#include "EngineTestSupport.h"
#include "assets/BundleArchive.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"

using EngineTest::HeadlessApp;

namespace
{
// Loads one clip from the shipped audio bundle, opening the archive anew on each call. Returns
// null when the bundle cannot be opened, the entry is missing or the bytes make no clip, so a test
// that depends on the sound should assert the result first.
std::shared_ptr<Engine::AudioClip> Shipped(const std::string& name)
{
    const auto archive =
        Assets::BundleArchive::OpenFile(std::string(PLINDOR_DATA_DIR) + "/AssetBundles/Android/audio");
    if (!archive)
    {
        return nullptr;
    }
    auto bytes = archive->Read(name);
    // The bytes are moved into the clip, which avoids copying the encoded sound.
    return bytes ? Engine::AudioClip::FromBytes(std::move(*bytes)) : nullptr;
}
} // namespace

using Audio = HeadlessApp;

// The output opens at the first sound, not at start (a run that plays nothing never opens it).
TEST_F(Audio, HeadlessRunOpensTheSilentOutputAndEachSourceHoldsItsOwnChannel)
{
    Boot();
    EXPECT_FALSE(app->GetAudio().IsOpen());
    const auto clip = Shipped("node1.ogg");
    ASSERT_NE(clip, nullptr);
    // Loose bounds: they catch a clip that failed to decode or has a nonsense length without tying
    // the test to the exact sound.
    EXPECT_GT(clip->Length(), 0.05f);
    EXPECT_LT(clip->Length(), 5.0f);
    Engine::GameObject& holder = StartupScene().CreateObject("AudioSound");
    std::vector<Engine::AudioSource*> sources;
    // All sources sit on one object and share one clip, so the count of 20 can only come from
    // giving each source its own channel. The stored pointers rely on components staying in place
    // while more are added.
    for (int i = 0; i < 20; ++i)
    {
        auto& source = holder.AddComponent<Engine::AudioSource>();
        source.SetClip(clip);
        source.Play();
        ASSERT_TRUE(app->GetAudio().IsOpen());
        sources.push_back(&source);
    }
    EXPECT_EQ(app->GetAudio().ChannelsInUse(), 20);
    for (Engine::AudioSource* source : sources)
    {
        EXPECT_TRUE(source->IsPlaying());
    }
    // Stopping one source in the middle must free only its own channel; its neighbour shows that
    // the others are untouched.
    sources[3]->Stop();
    EXPECT_FALSE(sources[3]->IsPlaying());
    EXPECT_TRUE(sources[4]->IsPlaying());
}

TEST_F(Audio, PauseKeepsTheClipAndUnPauseGoesOn)
{
    Boot();
    auto& music = StartupScene().CreateObject("AudioMusic").AddComponent<Engine::AudioSource>();
    music.SetMusic(true);
    music.SetLoop(true);
    music.SetClip(Shipped("bg_main.ogg"));
    ASSERT_NE(music.Clip(), nullptr);
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    music.Pause();
    // Paused and playing exclude each other: a paused source reports false here although it keeps
    // its clip and its position as music source.
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(music.IsPaused());
    music.UnPause();
    EXPECT_TRUE(music.IsPlaying());
    // The pause must not have given up the one music stream, otherwise UnPause would have nothing
    // to resume.
    EXPECT_EQ(app->GetAudio().MusicOwner(), &music);
}

TEST_F(Audio, MusicStreamGoesToTheSourceThatPlayedLast)
{
    Boot();
    auto& first = StartupScene().CreateObject("A").AddComponent<Engine::AudioSource>();
    auto& second = StartupScene().CreateObject("B").AddComponent<Engine::AudioSource>();
    for (auto* source : {&first, &second})
    {
        source->SetMusic(true);
        source->SetLoop(true);
        source->SetClip(Shipped("bg_main.ogg"));
    }
    // Both sources are music, so the second Play takes the stream over and the first one counts as
    // stopped without a call of its own.
    first.Play();
    second.Play();
    EXPECT_FALSE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
    first.Stop(); // not the owner: the music goes on
    EXPECT_TRUE(second.IsPlaying());
}

TEST_F(Audio, ClearingTheLoopEndsAfterThePassAndDisablingStops)
{
    Boot();
    auto& source = StartupScene().CreateObject("S").AddComponent<Engine::AudioSource>();
    source.SetClip(Shipped("node1.ogg"));
    source.SetLoop(true);
    source.Play();
    // Lets the looping pass get under way, so that the loop is cleared in the middle of playing
    // and not before it.
    Frames(2);
    source.SetLoop(false);
    // Frames run at 60 per second. The cast rounds down and the 3 extra frames cover the lost
    // fraction: a clip of 0.51 s gives 30 + 3 = 33 frames, enough for one pass but not for an
    // endless one to hide.
    const int frames = static_cast<int>(source.Length() * 60) + 3;
    Frames(frames);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // Started again just before, so the silence comes from the deactivation and not from the
    // clip's end.
    source.Object().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Audio, NoClipPlaysNothing)
{
    Boot();
    auto& source = StartupScene().CreateObject("S").AddComponent<Engine::AudioSource>();
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    // Without a clip the length is exactly 0 and asking for it must not fail.
    EXPECT_EQ(source.Length(), 0.0f);
}
