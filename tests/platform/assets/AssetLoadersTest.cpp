// The typed loaders, on the bundles the build ships.
#include "assets/AssetLoaders.h"

#include "assets/AssetTypes.h"
#include "assets/AudioClip.h"
#include "assets/BundleArchive.h"
#include "assets/PrefabTemplate.h"
#include "engine/Debug.h"
#include "engine/Font.h"
#include "engine/Texture.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

namespace
{
// The tests read the shipped bundles under PLINDOR_DATA_DIR, which the build has to define. The
// path ends in a slash because Entry appends the bundle name to it directly.
const std::string Bundles = std::string(PLINDOR_DATA_DIR) + "/AssetBundles/Android/";

// Reads the bytes of one entry for a test to hand to Load. A bundle that does not open fails the
// test but does not stop it, and a missing entry comes back as an empty vector with no failure
// here, so the caller's check on the loaded asset has to catch that case.
std::vector<std::uint8_t> Entry(const std::string& bundle, const std::string& name)
{
    const auto archive = Assets::BundleArchive::OpenFile(Bundles + bundle);
    EXPECT_NE(archive, nullptr) << bundle;
    return archive != nullptr ? archive->Read(name).value_or(std::vector<std::uint8_t>{})
                              : std::vector<std::uint8_t>{};
}
} // namespace

TEST(AssetLoaders, TypeForFileNameTable)
{
    const Assets::AssetLoaders loaders = Assets::AssetLoaders::Standard();
    struct Case
    {
        const char* name;
        // A type_info cannot be copied, so the table holds a type_index, which can be stored and
        // compared with ==.
        std::type_index type;
    };
    // The last extension decides: "a.png.9.json" is text, not a texture. A name without an
    // extension, such as the manifest, falls back to raw bytes.
    const Case cases[] = {
        {"a.png", typeid(Engine::Texture)},           {"a.ogg", typeid(Assets::AudioClip)},
        {"a.prefab", typeid(Assets::PrefabTemplate)}, {"a.ttf", typeid(Assets::FontAsset)},
        {"a.json", typeid(Assets::TextAsset)},        {"a.png.9.json", typeid(Assets::TextAsset)},
        {"PkgMain.xml", typeid(Assets::TextAsset)},   {"AssetBundleManifest", typeid(Assets::RawAsset)},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(loaders.TypeFor(c.name), c.type) << c.name;
    }
    // Accepts answers for a requested type, so a png may be taken raw although TypeFor names it a
    // texture. A type without a loader, such as int, is refused.
    EXPECT_FALSE(loaders.Accepts(typeid(Assets::AudioClip), "a.png"));
    EXPECT_TRUE(loaders.Accepts(typeid(Assets::RawAsset), "a.png"));
    EXPECT_FALSE(loaders.Accepts(typeid(int), "a.png"));
}

TEST(AssetLoaders, BadBytesGiveNothing)
{
    const Assets::AssetLoaders loaders = Assets::AssetLoaders::Standard();
    // The quiet flag is process-wide and must be switched back for later tests. The checks in
    // between are EXPECT, not ASSERT, so a failure cannot return early and leave it on.
    Engine::Debug::SetQuiet(true);
    const std::vector<std::uint8_t> junk{'j', 'u', 'n', 'k'};
    EXPECT_FALSE(loaders.Load(typeid(Engine::Texture), "a.png", junk));
    EXPECT_FALSE(loaders.Load(typeid(Assets::AudioClip), "a.ogg", junk));
    EXPECT_FALSE(loaders.Load(typeid(Assets::PrefabTemplate), "a.prefab", junk));
    // Here the requested type does not fit the name; in the three cases above it fits and the
    // bytes are at fault.
    EXPECT_FALSE(loaders.Load(typeid(Assets::TextAsset), "a.png", junk));
    Engine::Debug::SetQuiet(false);
}

TEST(AssetLoaders, TextureFromABundle)
{
    // Asking for AnyAsset leaves the choice to the name, so ".png" has to give a Texture for As to
    // succeed.
    const auto asset = Assets::AssetLoaders::Standard().Load(typeid(Assets::AnyAsset), "t1_block.png",
                                                             Entry("texture", "t1_block.png"));
    const auto texture = asset.As<Engine::Texture>();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->Width(), 160);
    EXPECT_EQ(texture->GetPixel(80, 80).a, 255);
    EXPECT_EQ(texture->GetPixel(0, 0).a, 0); // the rounded corner is transparent
}

TEST(AssetLoaders, AudioClipDecodesAsSoundAndAsMusic)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    // SDL_mixer decodes a sound into the format of the open device, so the device must be open
    // before the clip is asked for its chunk.
    ASSERT_EQ(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024), 0) << Mix_GetError();
    {
        // The inner block releases the clip before Mix_CloseAudio, since chunks and music must be
        // freed while the mixer is still open.
        const auto clip = Assets::AssetLoaders::Standard()
                              .Load(typeid(Assets::AudioClip), "node1.ogg", Entry("audio", "node1.ogg"))
                              .As<Assets::AudioClip>();
        ASSERT_NE(clip, nullptr);
        Mix_Chunk* chunk = clip->Chunk();
        ASSERT_NE(chunk, nullptr);
        EXPECT_GT(chunk->alen, 44100u / 10); // at least a tenth of a second of stereo samples
        EXPECT_NE(clip->Music(), nullptr);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(AssetLoaders, FontAssetMakesFontsOfAnySize)
{
    ASSERT_EQ(TTF_Init(), 0);
    {
        // The block drops the asset and the fonts made from it before TTF_Quit, after which
        // SDL_ttf must not be asked to close a font.
        auto font = Assets::AssetLoaders::Standard()
                        .Load(typeid(Assets::FontAsset), "Lato.ttf", Entry("font", "Lato.ttf"))
                        .As<Assets::FontAsset>();
        ASSERT_NE(font, nullptr);
        const auto small = font->Font(24);
        ASSERT_NE(small, nullptr);
        EXPECT_EQ(small->PixelSize(), 24);
        // Asking for the same size again gives the same font object, while another size gives
        // another one.
        EXPECT_EQ(font->Font(24), small);
        EXPECT_NE(font->Font(48), small);
    }
    TTF_Quit();
}
