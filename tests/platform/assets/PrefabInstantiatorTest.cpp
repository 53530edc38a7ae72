// Templates instantiated into a headless scene.
#include "assets/PrefabInstantiator.h"

#include "LogCapture.h"
#include "engine/Animation.h"
#include "engine/Application.h"
#include "engine/Collider2D.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "engine/Texture.h"
#include "engine/TrailRenderer.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
// Gives each test a started headless application with one scene to instantiate into. The
// instantiator's texture resolver notes every key it is asked for and always answers with the same
// texture, so tests can check both what was resolved and where the result ended up.
class PrefabInstantiatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _dataDir = (std::filesystem::temp_directory_path() / ("plindor-prefab-" + std::to_string(::getpid())))
                       .string();
        // The scene has to be registered before the application is built from the registry and
        // started; Scene() fetches it later by the index 0.
        _scenes.Register(0, "Startup", {});
        Engine::LaunchOptions options;
        options.headless = true;
        options.dataDir = _dataDir;
        _app = std::make_unique<Engine::Application>(options, _scenes);
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs on an
        // application that did not start.
        ASSERT_TRUE(_app->Start());
    }
    void TearDown() override
    {
        // The application goes first, so nothing can still use the data directory when it is
        // deleted.
        _app.reset();
        std::filesystem::remove_all(_dataDir);
    }

    Engine::Scene& Scene() { return _app->GetSceneManager().GetSceneAt(0); }

    // Declared before _app, so the capture exists before the application starts.
    TestSupport::LogCapture _log;
    std::string _dataDir;
    Engine::SceneRegistry _scenes;
    std::unique_ptr<Engine::Application> _app;
    std::vector<std::string> _resolved;
    // Two by two pixels of four bytes each make the 16 bytes. Tests compare the pointer, not the
    // pixels.
    std::shared_ptr<Engine::Texture> _texture =
        Engine::Texture::FromRgba(2, 2, std::vector<std::uint8_t>(16, 255));
    // The lambda captures this and uses _resolved and _texture, which are declared above it and so
    // outlive the instantiator. The second resolver stays empty, so the TextMesh in Block has to
    // be built without it.
    Assets::PrefabInstantiator _instantiator{{[this](const std::string& key)
                                              {
                                                  _resolved.push_back(key);
                                                  return _texture;
                                              },
                                              {}}};
};

// Sparkle has no builder by default and appears twice on one object, so tests can tell "once per
// component" from "once per type". The child "press" is inactive but has a sprite, which shows
// that inactive objects are built too.
constexpr const char* Block = R"(<prefab>
  <object name="Block" position="1 2 0" scale="2 2 1" layer="3">
    <component type="SpriteRenderer" sprite="Assets/t1.png" color="#FF000080" size="1.2 1.2" order="7"/>
    <component type="Sparkle"/>
    <component type="Sparkle"/>
    <object name="press" active="false">
      <component type="SpriteRenderer" sprite="Assets/t2.png"/>
    </object>
    <object name="text"><component type="TextMesh" text="A" size="0.8" align="left" order="3"/></object>
  </object>
</prefab>)";
} // namespace

TEST_F(PrefabInstantiatorTest, BuildsTheTreeWithTransformsAndComponents)
{
    const auto prefab = Assets::PrefabTemplate::Parse(Block);
    ASSERT_TRUE(prefab.has_value());
    Engine::GameObject& block = _instantiator.Instantiate(*prefab, Scene());
    EXPECT_EQ(block.Name(), "Block");
    EXPECT_EQ(block.GetTransform().LocalPosition(), (Engine::Vector3{1, 2, 0}));
    EXPECT_EQ(block.GetTransform().LocalScale(), (Engine::Vector3{2, 2, 1}));
    const auto* sprite = block.GetComponent<Engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->GetSprite().texture, _texture);
    EXPECT_EQ(sprite->SortingOrder(), 7);
    EXPECT_FLOAT_EQ(sprite->GetColor().g, 0.0f);
    // The last two digits of #FF000080 are the alpha: 0x80 is 128, so 128 / 255, about 0.502. The
    // comparison allows a small rounding error.
    EXPECT_NEAR(sprite->GetColor().a, 128.0f / 255.0f, 1e-6);
    // Resolving follows the document: the parent's sprite comes before the child's, and the
    // inactive child's is asked for as well.
    EXPECT_EQ(_resolved, (std::vector<std::string>{"Assets/t1.png", "Assets/t2.png"}));
    ASSERT_EQ(block.Children().size(), 2u);
    // Children keep the document order, so index 0 is "press" and index 1 is "text".
    EXPECT_FALSE(block.Children()[0]->ActiveSelf());
    const auto* text = block.Children()[1]->GetComponent<Engine::TextMesh>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "A");
    EXPECT_EQ(text->Alignment(), Engine::TextAlign::Left);
}

TEST_F(PrefabInstantiatorTest, UnknownComponentIsLoggedOnceAndSkipped)
{
    const auto prefab = Assets::PrefabTemplate::Parse(Block);
    _instantiator.Instantiate(*prefab, Scene());
    // Two runs with two Sparkle components each meet the missing builder four times, and one line
    // is expected. The instantiator must therefore remember reported types from one call to the
    // next.
    _instantiator.Instantiate(*prefab, Scene());
    EXPECT_EQ(_log.Count("template: no builder for the component Sparkle; skipped"), 1);
}

TEST_F(PrefabInstantiatorTest, RegisteredBuilderReceivesItsProperties)
{
    std::string seen;
    // The builder runs once for each component, so the two Sparkle entries on "Block" append its
    // name twice and give "BlockBlock".
    _instantiator.Register("Sparkle",
                           [&](Engine::GameObject& object, const Assets::PrefabComponent&,
                               const Assets::PrefabInstantiator::Resolvers&) { seen += object.Name(); });
    Engine::GameObject& parent = Scene().CreateObject("Board");
    // This overload takes a parent object instead of a scene, and the new root becomes its child.
    Engine::GameObject& block = _instantiator.Instantiate(*Assets::PrefabTemplate::Parse(Block), parent);
    EXPECT_EQ(seen, "BlockBlock");
    EXPECT_EQ(block.Parent(), &parent);
}

TEST_F(PrefabInstantiatorTest, BuildsTheEngineEffectsColliderAndClips)
{
    // Only clip.Bob is well formed. The bad clip must not cost the object its Animation or any
    // other component.
    const auto prefab = Assets::PrefabTemplate::Parse(R"(<prefab>
  <object name="Fx">
    <component type="ParticleEmitter" texture="Assets/star.png" burst="24" rate="5" lifetime="0.7" speed="4"
               spread="360" size="0.25" sizeEnd="0.05" color="#FFFFFF" colorEnd="#FFFFFF00" gravity="6"
               loop="false" duration="0.7" order="50"/>
    <component type="TrailRenderer" texture="Assets/glow.png" time="0.35" width="0.5" widthEnd="0" order="40"/>
    <component type="BoxCollider2D" size="1.27 1.27" enabled="false"/>
    <component type="Animation" clip.Bob="loop; position 0:0,0,0 1:0,0.2,0" clip.Bad="size 0:1" autoplay="Bob"/>
  </object>
</prefab>)");
    ASSERT_TRUE(prefab);
    Engine::GameObject& object = _instantiator.Instantiate(*prefab, Scene());
    const auto* emitter = object.GetComponent<Engine::ParticleEmitter>();
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->Settings().burst, 24);
    EXPECT_FLOAT_EQ(emitter->EmissionRate(), 5);
    EXPECT_FLOAT_EQ(emitter->StartLifetime(), 0.7f);
    // #FFFFFF00 ends in an alpha of 00, so the particles fade to fully transparent.
    EXPECT_FLOAT_EQ(emitter->Settings().colorEnd.a, 0);
    EXPECT_EQ(emitter->SortingOrder(), 50);
    EXPECT_EQ(emitter->Settings().texture, _texture);
    const auto* trail = object.GetComponent<Engine::TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    EXPECT_FLOAT_EQ(trail->time, 0.35f);
    const auto* collider = object.GetComponent<Engine::BoxCollider2D>();
    ASSERT_NE(collider, nullptr);
    // enabled="false" still adds the collider and only switches it off, so game code can find it
    // and turn it on.
    EXPECT_FALSE(collider->Enabled());
    EXPECT_FLOAT_EQ(collider->Size().x, 1.27f);
    const auto* animation = object.GetComponent<Engine::Animation>();
    ASSERT_NE(animation, nullptr);
    // The clip's name is the part of the attribute after "clip.". A clip that does not read is
    // left out, so asking for it gives null.
    EXPECT_NE(animation->GetClip("Bob"), nullptr);
    EXPECT_EQ(animation->GetClip("Bad"), nullptr);
    const std::vector<std::string> lines = _log.Texts();
    // The log has to name the attribute at fault; the rest of the wording is left open.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line)
                            { return line.find("clip.Bad") != std::string::npos; }));
}
