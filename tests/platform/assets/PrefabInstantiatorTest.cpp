// Templates instantiated into a headless scene.
#include "assets/PrefabInstantiator.h"
#include "LogCapture.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "engine/Texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace
{
class PrefabInstantiatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _dataDir = (std::filesystem::temp_directory_path() / ("plindor-prefab-" + std::to_string(::getpid()))).string();
        _scenes.Register(0, "Startup", {});
        Engine::LaunchOptions options;
        options.headless = true;
        options.dataDir = _dataDir;
        _app = std::make_unique<Engine::Application>(options, _scenes);
        ASSERT_TRUE(_app->Start());
    }
    void TearDown() override
    {
        _app.reset();
        std::filesystem::remove_all(_dataDir);
    }

    Engine::Scene& Scene() { return _app->GetSceneManager().GetSceneAt(0); }

    TestSupport::LogCapture _log;
    std::string _dataDir;
    Engine::SceneRegistry _scenes;
    std::unique_ptr<Engine::Application> _app;
    std::vector<std::string> _resolved;
    std::shared_ptr<Engine::Texture> _texture = Engine::Texture::FromRgba(2, 2, std::vector<std::uint8_t>(16, 255));
    Assets::PrefabInstantiator _instantiator{{[this](const std::string& key) {
                                                  _resolved.push_back(key);
                                                  return _texture;
                                              },
                                              {}}};
};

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
    EXPECT_NEAR(sprite->GetColor().a, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(_resolved, (std::vector<std::string>{"Assets/t1.png", "Assets/t2.png"}));
    ASSERT_EQ(block.Children().size(), 2u);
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
    _instantiator.Instantiate(*prefab, Scene());
    EXPECT_EQ(_log.Count("template: no builder for the component Sparkle; skipped"), 1);
}

TEST_F(PrefabInstantiatorTest, RegisteredBuilderReceivesItsProperties)
{
    std::string seen;
    _instantiator.Register("Sparkle", [&](Engine::GameObject& object, const Assets::PrefabComponent&,
                                          const Assets::PrefabInstantiator::Resolvers&) { seen += object.Name(); });
    Engine::GameObject& parent = Scene().CreateObject("Board");
    Engine::GameObject& block = _instantiator.Instantiate(*Assets::PrefabTemplate::Parse(Block), parent);
    EXPECT_EQ(seen, "BlockBlock");
    EXPECT_EQ(block.Parent(), &parent);
}
