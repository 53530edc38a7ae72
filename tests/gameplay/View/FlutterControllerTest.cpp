// Flying letters: answer flights, bonus arcs, ids of overlapping flights.
#include "gameplay/View/FlutterController.h"

#include "../ViewFixture.h"
#include "assets/AssetTypes.h"
#include "assets/PrefabInstantiator.h"
#include "assets/PrefabTemplate.h"
#include "data/Config/BuiltInResources.h"
#include "data/Installers/TemplatePool.h"
#include "engine/TextMesh.h"
#include "engine/Texture.h"
#include "gameplay/View/CharacterNode.h"
#include "gameplay/View/FlutterNode.h"
#include "gameplay/View/IAudioController.h"

namespace
{
// Flies letters from board cells to answer slots or to the bonus button and checks where they are,
// which ids they hold and whether they return to their pool. SetFlyTarget has to come first, as it
// supplies the slots for each key, the list scale and the button's position. Each flight is a
// routine on the host, and its letters stay in InFlight until it ends. The sounds go to a
// recording audio controller, so a test can compare exactly what was played.
class CountingAudio : public Game::Controllers::IAudioController
{
public:
    // Keeps the name and drops the second argument. The other calls do nothing, so the list holds
    // only sounds played through this method.
    void PlayAudio(const std::string& soundName, bool) override { played.push_back(soundName); }
    void PlaySelectCombo(int) override {}
    void PlayUnSelectedCombo(int) override {}
    void PlayMusic(const std::string&, bool) override {}
    std::vector<std::string> played;
};

class FlutterControllerTest : public ViewTest::ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        Framework::ABSystem::AssetBundleSystem* system = assets.get();
        // Only the texture resolver is given; the second one stays empty, so this instantiator has
        // no font source.
        instantiator = std::make_shared<Assets::PrefabInstantiator>(Assets::PrefabInstantiator::Resolvers{
            [system](const std::string& key) { return system->LoadRes<Engine::Texture>(key); }, {}});
        Game::Config::BuiltInResources resources(PLINDOR_DATA_DIR);
        pool = std::make_shared<Game::FlutterNodePool>();
        pool->Configure(Game::TemplatePool::CopiesOf(resources.LoadTemplate("FlutterNode"), *instantiator,
                                                     *scene, "[FlutterNode]"),
                        26, "[FlutterNode]");
        audio = std::make_shared<CountingAudio>();
        container.Bind<Game::FlutterNodePool>().FromInstance(pool);
        container.Bind<Game::Controllers::IAudioController>().FromInstance(audio);
        flutter = std::make_unique<Game::View::FlutterController>();
        container.Inject(*flutter);
        flutter->Initialize();
    }
    // As with the board view, the controller is disposed of and destroyed while the application
    // and assets still exist.
    void TearDown() override
    {
        flutter->Dispose();
        flutter.reset();
        ViewFixture::TearDown();
    }
    // Slot i lies at x = i on the given height, so a letter's x tells its place in the word and
    // its y tells which word it flies to.
    static std::vector<Engine::Vector3> Slots(int count, float y)
    {
        std::vector<Engine::Vector3> slots;
        for (int i = 0; i < count; ++i)
            slots.push_back({static_cast<float>(i), y, 0});
        return slots;
    }

    std::shared_ptr<Assets::PrefabInstantiator> instantiator;
    std::shared_ptr<Game::FlutterNodePool> pool;
    std::shared_ptr<CountingAudio> audio;
    std::unique_ptr<Game::View::FlutterController> flutter;
};
} // namespace

TEST_F(FlutterControllerTest, LettersFlyToTheirSlotsAtSixTenthsOfTheListScaleAndGoBack)
{
    flutter->SetFlyTarget({{"PINK", Slots(4, 8)}}, 1.0f, {0, 10, 0});
    // The last argument picks the slot list by key; it equals the word here but differs when the
    // same word has a second list.
    host->StartRoutine(
        flutter->FlyCharacter({0, 1, 2, 3}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0, "PINK", "PINK"));
    ASSERT_EQ(flutter->InFlight().size(), 4u);
    // Looked up by node id: id 3 is the fourth letter, so its slot is at x = 3.
    Game::View::FlutterNode* k = flutter->InFlight().at(3);
    EXPECT_EQ(k->Text()->Text(), "K");
    EXPECT_EQ(k->Text()->GetColor(), Engine::Color::White());
    EXPECT_EQ(k->Text()->SortingOrder(), 1000);
    // 0.82 s comes to 49 frames: the letter has landed, but its flight has not yet given it back.
    // The scale is then 0.6 of the list scale of 1.
    Seconds(0.82f);
    EXPECT_EQ(k->Object().GetTransform().Position(), (Engine::Vector3{3, 8, 0}));
    EXPECT_FLOAT_EQ(k->Object().GetTransform().LocalScale().x, 0.6f);
    Seconds(0.3f);
    EXPECT_TRUE(flutter->InFlight().empty());
    EXPECT_EQ(pool->NumActive(), 0u);
}

TEST_F(FlutterControllerTest, StartIsTheBlocksCentre)
{
    // Uses the same formula as a resting block, so the letter takes off exactly from the block it
    // replaces.
    EXPECT_EQ(flutter->StartPoint({2, 3}), Game::View::CharacterNode::RestPosition({2, 3}));
}

TEST_F(FlutterControllerTest, FewerSlotsThanLettersOrNoSlotsEndNormally)
{
    flutter->SetFlyTarget({{"RED", Slots(2, 5)}}, 1.0f, {});
    auto shortFlight =
        host->StartRoutine(flutter->FlyCharacter({0, 1, 2}, {{0, 0}, {1, 0}, {2, 0}}, 0, "RED", "RED"));
    // Three letters with two slots: the third never takes off, and the flight must still end
    // instead of waiting for it.
    EXPECT_EQ(flutter->InFlight().size(), 2u);
    // X has no slot list at all; its routine has to finish too, without leaving a letter active.
    auto noFlight = host->StartRoutine(flutter->FlyCharacter({5}, {{0, 1}}, 0, "X", "X"));
    Seconds(1.2f);
    EXPECT_FALSE(host->IsRunning(shortFlight));
    EXPECT_FALSE(host->IsRunning(noFlight));
    EXPECT_EQ(pool->NumActive(), 0u);
}

TEST_F(FlutterControllerTest, OverlappingFlightsWithTheSameIdsEachReturnTheirOwnLetters)
{
    // The two lists differ only in height, 8 and 6, so a letter's target tells which flight it
    // belongs to.
    flutter->SetFlyTarget({{"PINK", Slots(4, 8)}, {"PINK#2", Slots(4, 6)}}, 1.0f, {});
    host->StartRoutine(
        flutter->FlyCharacter({0, 1, 2, 3}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 0, "PINK", "PINK"));
    Seconds(0.5f);
    host->StartRoutine(
        flutter->FlyCharacter({0, 1, 2, 3}, {{0, 1}, {1, 1}, {2, 1}, {3, 1}}, 0, "PINK", "PINK#2"));
    EXPECT_EQ(flutter->InFlight().size(), 8u); // every colliding id got a fresh one
    Seconds(0.6f); // the first flight has ended, the second flies on
    // At 1.1 s the first flight is over and the second is 0.6 s old. Had they shared ids, the
    // first would have returned letters that the second still flies.
    EXPECT_EQ(flutter->InFlight().size(), 4u);
    for (const auto& [id, letter] : flutter->InFlight())
    {
        EXPECT_GE(id, Game::View::FlutterController::FirstFreshId);
        EXPECT_EQ(letter->TargetPos().y, 6.0f);
    }
    Seconds(0.8f);
    EXPECT_TRUE(flutter->InFlight().empty());
    EXPECT_EQ(pool->NumActive(), 0u);
}

TEST_F(FlutterControllerTest, BonusLettersArcIntoTheButtonWithOneSoundEach)
{
    // No answer slots are given: bonus letters need only the button's position.
    flutter->SetFlyTarget({}, 1.0f, {4, 12, 0});
    auto flight = host->StartRoutine(flutter->CollectBonus({7, 8, 9}, {{0, 0}, {1, 0}, {2, 0}}, "TEA"));
    EXPECT_EQ(flutter->InFlight().size(), 3u);
    Seconds(3.0f);
    EXPECT_FALSE(host->IsRunning(flight));
    // Comparing the whole list checks the count and the names at once: three letters, three reach
    // sounds and nothing else.
    EXPECT_EQ(audio->played, std::vector<std::string>(3, Game::View::FlutterController::ReachSoundKey));
    EXPECT_EQ(pool->NumActive(), 0u);
}
