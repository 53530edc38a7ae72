// Particle effects on the shipped templates and the coin flight.
#include "../ViewFixture.h"
#include "assets/PrefabInstantiator.h"
#include "assets/PrefabTemplate.h"
#include "engine/ParticleEmitter.h"
#include "engine/Texture.h"
#include "gameplay/Effect/ABaseParEffect.h"
#include "gameplay/Effect/EffWordTrail.h"
#include "gameplay/Effect/RewardAnimation.h"

#include <cmath>
#include <numeric>

using Game::Effect::CoinSplit;

namespace
{
// Adds a prefab instantiator to the view fixture, with textures resolved through the asset system.
// It is also bound in the container, so an effect that gets its dependencies by Inject can find
// it, while tests that need a bare template object call Make.
class EffectsTest : public ViewTest::ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // The resolver captures a plain pointer, so the instantiator can load textures only as
        // long as the fixture's assets exist.
        Framework::ABSystem::AssetBundleSystem* system = assets.get();
        instantiator = std::make_shared<Assets::PrefabInstantiator>(Assets::PrefabInstantiator::Resolvers{
            [system](const std::string& key) { return system->LoadRes<Engine::Texture>(key); }, {}});
        container.Bind<Assets::PrefabInstantiator>().FromInstance(instantiator);
    }
    Engine::GameObject& Make(const std::string& key)
    {
        auto prefab = assets->LoadRes<Assets::PrefabTemplate>(key);
        EXPECT_NE(prefab, nullptr) << key;
        return instantiator->Instantiate(*prefab, *scene);
    }
    std::shared_ptr<Assets::PrefabInstantiator> instantiator;
};
} // namespace

TEST(CoinSplit, ArrivalsAddUpToTheAmount)
{
    struct Case
    {
        std::int64_t amount;
        int coins;
        std::int64_t step;
        std::int64_t remainder;
    };
    // The rows fit one coin for each started five, with the 10 passed to Of as the ceiling: 7
    // gives 2 coins, 30 gives 6 and 46 gives 10. The step is the whole-number quotient, so 46 over
    // 10 coins is 4 with 6 left over.
    const std::vector<Case> cases = {{0, 0, 0, 0},  {1, 1, 1, 0},   {7, 2, 3, 1},     {25, 5, 5, 0},
                                     {30, 6, 5, 0}, {46, 10, 4, 6}, {125, 10, 12, 5}, {1000, 10, 100, 0}};
    for (const Case& c : cases)
    {
        const CoinSplit split = CoinSplit::Of(c.amount, 10);
        EXPECT_EQ(split.coins, c.coins) << c.amount;
        EXPECT_EQ(split.step, c.step) << c.amount;
        EXPECT_EQ(split.remainder, c.remainder) << c.amount;
        std::int64_t sum = 0;
        for (int k = 0; k < split.coins; ++k)
        {
            sum += split.Arrival(k);
        }
        // No part of the remainder may get lost, and for an amount of 0 the loop does not run at
        // all.
        EXPECT_EQ(sum, c.amount);
    }
    // 7 is 2 times 3 with 1 left over, and the first coin brings that extra one.
    EXPECT_EQ(CoinSplit::Of(7, 10).Arrival(0), 4);
    EXPECT_EQ(CoinSplit::Of(7, 10).Arrival(1), 3);
}

TEST_F(EffectsTest, TwoOverlappingFlightsEachDeliverTheirOwnTotal)
{
    Game::Effect::RewardAnimation rewards;
    container.Inject(rewards);
    rewards.Initialize();
    std::int64_t first = 0;
    std::int64_t second = 0;
    int arrivals = 0;
    rewards.PlayCoinAnim(
        {0, 0, 0}, {3, 5, 0}, 125, 0.8f, [&](std::int64_t n) { first += n, ++arrivals; }, 0);
    // The second flight starts while the coins of the first are still in use, so it cannot borrow
    // any of them.
    Seconds(0.4f);
    rewards.PlayCoinAnim(
        {1, 0, 0}, {1, 5, 0}, 7, 0.5f, [&](std::int64_t n) { second += n, ++arrivals; }, 1);
    // 125 takes 10 coins and 7 takes 2.
    EXPECT_EQ(rewards.CoinCount(), 12u);
    Seconds(3.0f);
    EXPECT_EQ(first, 125);
    EXPECT_EQ(second, 7);
    // One callback per coin; a flight that reported to the other's callback would upset the two
    // totals above.
    EXPECT_EQ(arrivals, 12);
    // The coins are back, inactive, and reused by the next flight.
    rewards.PlayCoinAnim({0, 0, 0}, {0, 4, 0}, 30, 0.5f, {}, 0);
    // 30 needs 6 coins, and the 12 idle ones cover that without a new one being made.
    EXPECT_EQ(rewards.CoinCount(), 12u);
    rewards.Dispose();
}

TEST_F(EffectsTest, ArcStraightUpStaysANumberAndEndsOnTheTarget)
{
    Game::Effect::RewardAnimation rewards;
    container.Inject(rewards);
    rewards.Initialize();
    // Start and target share x = 2, so the horizontal distance is zero and an arc computed by
    // dividing by it would yield NaN or infinity. The amount of 1 makes a single coin, which is
    // why the parent's first child is the one to follow.
    rewards.PlayCoinAnim({2, 0, 0}, {2, 6, 0}, 1, 0.0f, {}, 0);
    Engine::GameObject* coin = scene->Find("EffCoinParent")->Children().front().get();
    for (int i = 0; i < 60; ++i)
    {
        Frames(1);
        const Engine::Vector3 p = coin->GetTransform().Position();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << i;
        // By now 51 frames have run and the coin must rest on the target; the frames after that
        // still check that the position stays finite.
        if (i == 50)
        {
            EXPECT_NEAR(p.y, 6.0f, 1e-4);
            EXPECT_NEAR(p.x, 2.0f, 1e-4);
        }
    }
    rewards.Dispose();
}

TEST_F(EffectsTest, CoinTemplateKeepsItsTrailRateAndSwitchesItOff)
{
    Engine::GameObject& coin = Make(Game::Effect::RewardAnimation::CoinPrefabKey);
    auto& effect = coin.AddComponent<Game::Effect::EffCoinPrefab>();
    ASSERT_NE(effect.Tran(), nullptr);
    ASSERT_NE(effect.Boom(), nullptr);
    // The component has read this rate from the template's own trail emitter.
    EXPECT_FLOAT_EQ(effect.EmissionNumInit, 24.0f);
    // Passing true switches the emission off: the live rate falls from 24 to 0, while
    // EmissionNumInit keeps the value that the next enabling restores.
    effect.SetTranEmission(true);
    EXPECT_FLOAT_EQ(effect.Tran()->EmissionRate(), 0.0f);
    coin.SetActive(false);
    coin.SetActive(true); // enabled again: the trail emits again
    EXPECT_FLOAT_EQ(effect.Tran()->EmissionRate(), 24.0f);
    EXPECT_FLOAT_EQ(effect.GetBoomDuration(), 0.4f);
    effect.Play();
    EXPECT_TRUE(effect.Boom()->IsPlaying());
}

TEST_F(EffectsTest, WordTrailFliesBurstsAndGoesBackToItsPool)
{
    Engine::GameObject& object = Make("Assets/AssetBundle/Eff/EFF/EFF_WordTrail.prefab");
    auto& trail = object.AddComponent<Game::Effect::EffWordTrail>();
    // Counters rather than flags, so that a callback that fires twice fails the test as well.
    int returned = 0;
    int cleared = 0;
    int completed = 0;
    trail.Setup(*tweens, [&](Game::Effect::EffWordTrail&) { ++returned; });
    trail.SetTargetPos(
        {3, 2, 0}, [&] { ++cleared; }, [&] { ++completed; });
    // The first wait ends in mid-flight, the second well after the burst.
    Seconds(0.4f);
    EXPECT_EQ(completed, 0);
    Seconds(1.5f);
    EXPECT_EQ(object.GetTransform().LocalPosition(), (Engine::Vector3{3, 2, 0}));
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(completed, 1);
}
