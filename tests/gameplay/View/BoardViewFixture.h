// The board view on the shipped block and shadow templates, the theme sheet and a settable shown theme.
#pragma once

#include "../ViewFixture.h"
#include "assets/AssetTypes.h"
#include "assets/PrefabInstantiator.h"
#include "assets/PrefabTemplate.h"
#include "data/Config/ConfigController.h"
#include "data/Config/ConfigSheets.h"
#include "data/Config/IShownTheme.h"
#include "data/Config/WordRecords.h"
#include "data/Installers/TemplatePool.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/Texture.h"
#include "gameplay/View/CharacterController.h"
#include "gameplay/View/CharacterNode.h"
#include "gameplay/View/ShadowNode.h"

#include <fstream>
#include <sstream>

namespace ViewTest
{

// Sets up a CharacterController as the board tests need it: real prefabs copied into pools, the
// shipped theme sheet, and a container that injects them all. The pools, themes and shown theme
// are shared between the container and the fixture's members, so a test can change or count them
// while the view uses them. SetUp binds everything before it injects the view, and initializes the
// view last. TearDown takes the view down before the base fixture destroys the application and
// assets under it.
class ShownTheme : public Game::Config::IShownTheme
{
public:
    std::int32_t ShowThemeId() const override { return Id; }
    // A plain public value: a test sets it before firing the theme signal, so that a handler
    // reading the id during the signal already finds the new one.
    std::int32_t Id = 1;
};

class BoardViewFixture : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // The resolvers capture a plain pointer, so they hold no share of the asset system; they
        // may be called only while the base fixture's assets member lives.
        Framework::ABSystem::AssetBundleSystem* system = assets.get();
        instantiator = std::make_shared<Assets::PrefabInstantiator>(Assets::PrefabInstantiator::Resolvers{
            [system](const std::string& key) { return system->LoadRes<Engine::Texture>(key); },
            [system](const std::string& name, int pixelSize) -> std::shared_ptr<Engine::Font>
            {
                // Only the exact name Lato-Bold picks the bold file; every other font name falls
                // back to the regular one. A font asset that fails to load gives a null font.
                const auto font = system->LoadRes<Assets::FontAsset>(
                    name == "Lato-Bold" ? "Assets/Resources/Lato-Bold.ttf" : "Assets/Resources/Lato.ttf");
                return font ? font->Font(pixelSize) : nullptr;
            }});
        characterPool = std::make_shared<Game::CharacterNodePool>();
        characterPool->Configure(
            Game::TemplatePool::CopiesOf(Template("Assets/AssetBundle/Prefab/CharacterNode.prefab"),
                                         *instantiator, *scene, "[CharacterNode]"),
            26, "[CharacterNode]");
        shadowPool = std::make_shared<Game::ShadowNodePool>();
        shadowPool->Configure(
            Game::TemplatePool::CopiesOf(Template("Assets/AssetBundle/Prefab/ShadowNode.prefab"),
                                         *instantiator, *scene, "[ShadowNode]"),
            16, "[ShadowNode]");
        // The sheet is the shipped one, so theme ids in the tests resolve to the textures named
        // there; a change to that file can change what the theme test expects.
        std::ifstream sheet(std::string(PLINDOR_DATA_DIR) + "/Config/ThemeConfig.json");
        std::stringstream text;
        text << sheet.rdbuf();
        themes = std::make_shared<ThemeConfig>(*Game::Config::ParseThemeConfig(text.str()));
        shown = std::make_shared<ShownTheme>();
        container.Install<Di::SignalBusInstaller>();
        container.DeclareSignal<Game::Signal::UIThemeSignal>();
        container.DeclareSignal<Game::Signal::UIPanelSwitchWindowSignal>();
        container.Bind<Game::CharacterNodePool>().FromInstance(characterPool);
        container.Bind<Game::ShadowNodePool>().FromInstance(shadowPool);
        container.Bind<Assets::PrefabInstantiator>().FromInstance(instantiator);
        container.Bind<ThemeConfig>().FromInstance(themes);
        container.Bind<Game::Config::IShownTheme>().FromInstance(shown);
        // The word table and the lexicon are bound as empty collections: the view runs here
        // without any word data.
        container.Bind<DocDb::Collection<Game::Config::WordTable>>().FromInstance(
            std::make_shared<DocDb::Collection<Game::Config::WordTable>>());
        container.Bind<DocDb::Collection<Game::Config::Lexicon>>().FromInstance(
            std::make_shared<DocDb::Collection<Game::Config::Lexicon>>());
        container.Bind<Game::Config::ConfigController>().AsSingle();
        // The view is created outside the container and then filled by Inject. Initialize has to
        // follow, as before Inject the view has none of its pools or themes.
        view = std::make_unique<Game::View::CharacterController>();
        container.Inject(*view);
        view->Initialize();
        signals = &container.Resolve<Di::SignalBus>();
    }

    // The view goes first, because the base TearDown destroys the application with its scene and
    // then disposes of the assets.
    void TearDown() override
    {
        view->Dispose();
        view.reset();
        ViewFixture::TearDown();
    }

    // A missing prefab is recorded as a failure with its key, but the null result is still
    // returned, as EXPECT does not leave the function.
    std::shared_ptr<const Assets::PrefabTemplate> Template(const std::string& key)
    {
        auto prefab = assets->LoadRes<Assets::PrefabTemplate>(key);
        EXPECT_NE(prefab, nullptr) << key;
        return prefab;
    }

    // Blocks for a board given as rows from the top, at rest; '.' is an empty cell; ids are
    // y * columns + x.
    void Board(const std::vector<std::string>& rowsFromTop)
    {
        const int rows = static_cast<int>(rowsFromTop.size());
        for (int r = 0; r < rows; ++r)
        {
            const std::string& row = rowsFromTop[static_cast<std::size_t>(r)];
            // Rows are given from the top while y counts from the bottom. For {"AB", "CD"}, r = 0
            // gives y = 1, so A gets id 2 and B id 3, while C and D get ids 0 and 1.
            const int y = rows - 1 - r;
            for (int x = 0; x < static_cast<int>(row.size()); ++x)
            {
                if (row[static_cast<std::size_t>(x)] != '.')
                {
                    // The id uses the length of this row as the column count, so all rows must be
                    // equally long, with '.' filling the gaps; rows of different lengths could
                    // produce the same id twice.
                    view->CreateCharacterNode(y * static_cast<int>(row.size()) + x, x, y,
                                              row[static_cast<std::size_t>(x)], {0, 20});
                    view->Node(y * static_cast<int>(row.size()) + x)->OnReset();
                }
            }
        }
    }

    // Adds up the references of every handle with this path and gives 0 when none is loaded. Other
    // holders count too, so compare a value from before a step with one from after it.
    int References(const std::string& key) const
    {
        int references = 0;
        for (const auto& handle : assets->Assets())
        {
            if (handle->AssetPath() == key)
                references += handle->References();
        }
        return references;
    }

    std::shared_ptr<Assets::PrefabInstantiator> instantiator;
    std::shared_ptr<Game::CharacterNodePool> characterPool;
    std::shared_ptr<Game::ShadowNodePool> shadowPool;
    std::shared_ptr<ThemeConfig> themes;
    std::shared_ptr<ShownTheme> shown;
    std::unique_ptr<Game::View::CharacterController> view;
    Di::SignalBus* signals = nullptr;
};

} // namespace ViewTest
