// The drifting decorations: steps, wraps, curves, random heights, leapfrogging strips, walkers.
#include "BackgroundTestApp.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "gameplay/Effect/Background/BaseComRepeat.h"
#include "gameplay/Effect/Background/SceneScripts.h"

#include <vector>

namespace
{
using namespace Game::Effect::Background;

// Gives each test a Root object in scene 0 to hang its decorations on. Except in the walker test,
// the public fields are set first and OnAwake and OnUpdate are then called by hand, so one
// OnUpdate is exactly one step and no application frame moves the object between two checks. The
// walker test runs real frames instead.
class RepeatMovers : public BackgroundTest::BackgroundApp
{
protected:
    void SetUp() override
    {
        BackgroundApp::SetUp();
        _root = &Scene().CreateObject("Root");
    }
    Engine::GameObject* _root = nullptr;
};

TEST_F(RepeatMovers, MovingRightPastTheBandJumpsToItsLeftEndAtTheStartHeight)
{
    Engine::GameObject& cloud = _root->CreateChild("Cloud");
    // The band and the speed keep their defaults, which the expected values show to be ends at 11
    // and -11 and a step of 0.001. From 10.99 the end is about ten steps away, so the limit of 20
    // leaves room for rounding.
    cloud.GetTransform().SetLocalPosition({10.99f, 2.5f, 0.3f});
    auto& mover = cloud.AddComponent<ComRepeatMove>();
    mover.TargetDir = ETargetDir::ERight;
    mover.OnAwake();
    bool wrapped = false;
    for (int frame = 0; frame < 20 && !wrapped; ++frame)
    {
        mover.OnUpdate();
        // The cloud starts at a positive x and moves right, so a negative x can only come from the
        // jump.
        wrapped = cloud.GetTransform().LocalPosition().x < 0;
    }
    ASSERT_TRUE(wrapped);
    // The comparison is exact because the jump assigns the band's end itself and does not carry
    // the overshoot over; y and z keep their start values.
    EXPECT_EQ(cloud.GetTransform().LocalPosition(), (Engine::Vector3{-11, 2.5f, 0.3f}));
    mover.OnUpdate();
    EXPECT_NEAR(cloud.GetTransform().LocalPosition().x, -10.999f, 1e-5);
}

TEST_F(RepeatMovers, StepsFollowTheDirectionAndTheSpeed)
{
    struct Case
    {
        ETargetDir dir;
        float speed;
        float expected;
    };
    // Ten updates move by ten times the speed, with no frame time in it: 0.05 to the left ends at
    // -0.5. Each case gets an object of its own, so the distances do not add up.
    for (const Case& c : {Case{ETargetDir::ELeft, 0.001f, -0.01f}, Case{ETargetDir::ERight, 0.002f, 0.02f},
                          Case{ETargetDir::ELeft, 0.05f, -0.5f}})
    {
        Engine::GameObject& o = _root->CreateChild("Mover");
        auto& mover = o.AddComponent<ComRepeatMove>();
        mover.TargetDir = c.dir;
        mover.MoveSpeed = c.speed;
        mover.OnAwake();
        for (int i = 0; i < 10; ++i)
            mover.OnUpdate();
        EXPECT_NEAR(o.GetTransform().LocalPosition().x, c.expected, 1e-5) << c.speed;
    }
}

TEST_F(RepeatMovers, MovingLeftPastTheBandJumpsToItsRightEnd)
{
    Engine::GameObject& o = _root->CreateChild("Bird");
    // Steps of 0.02 give -2.97, -2.99 and -3.01; the third is the first past -3 and so lands on 3.
    o.GetTransform().SetLocalPosition({-2.95f, 1, 0});
    auto& mover = o.AddComponent<ComRepeatMove>();
    mover.MinLocalPosX = -3;
    mover.MaxLocalPosX = 3;
    mover.MoveSpeed = 0.02f;
    mover.OnAwake();
    for (int i = 0; i < 3; ++i)
        mover.OnUpdate();
    EXPECT_EQ(o.GetTransform().LocalPosition(), (Engine::Vector3{3, 1, 0}));
}

TEST_F(RepeatMovers, RandomHeightChangesOnlyAtTheJump)
{
    Engine::GameObject& leaf = _root->CreateChild("Leaf");
    // The start height lies outside the random range of 3 to 4, so a height drawn too early would
    // show at once.
    leaf.GetTransform().SetLocalPosition({1.5f, 0.75f, 0});
    auto& mover = leaf.AddComponent<ComRepeatMoveRanY>();
    mover.MinLocalPosX = -2;
    mover.MaxLocalPosX = 2;
    mover.MoveSpeed = 0.1f;
    mover.TargetDir = ETargetDir::ERight;
    mover.RanMinLocalY = 3;
    mover.RanMaxLocalY = 4;
    mover.OnAwake();
    int jumps = 0;
    float lastY = 0.75f;
    for (int frame = 0; frame < 200; ++frame)
    {
        const float before = leaf.GetTransform().LocalPosition().x;
        mover.OnUpdate();
        const Engine::Vector3 now = leaf.GetTransform().LocalPosition();
        // The leaf moves right, so x can only drop when it jumps.
        if (now.x < before)
        {
            ++jumps;
            EXPECT_GE(now.y, 3);
            EXPECT_LE(now.y, 4);
            lastY = now.y;
        }
        else
        {
            // Between jumps the height must stay exactly the last one drawn, or 0.75 before the
            // first jump.
            EXPECT_EQ(now.y, lastY) << "frame " << frame;
        }
    }
    // The first jump comes after about 6 steps and the next ones about 41 steps apart, which makes
    // five in 200 frames; asking for four leaves room for rounding.
    EXPECT_GE(jumps, 4);
}

TEST_F(RepeatMovers, CurveSetsTheHeightAcrossTheBandAndTheJumpRestoresTheStartHeight)
{
    Engine::GameObject& gull = _root->CreateChild("Gull");
    gull.GetTransform().SetLocalPosition({-1, 2, 0});
    auto& mover = gull.AddComponent<ComRepeatMoveCurve>();
    mover.MinLocalPosX = -1;
    mover.MaxLocalPosX = 1;
    // Steps of 0.5 are exact in binary, so x reaches 1.0 without error and the test can tell
    // standing on the band's end from being past it.
    mover.MoveSpeed = 0.5f;
    mover.TargetDir = ETargetDir::ERight;
    // The curve's value is added to the start height: its top of 1 at the middle gives 2 + 1 = 3.
    // The quarter point is compared with Evaluate itself, so the test does not depend on how the
    // curve runs between its keys.
    mover._MoveCurve = MoveCurve({{0, 0}, {0.5f, 1}, {1, 0}});
    mover.OnAwake();
    mover.OnUpdate(); // x = -0.5: a quarter across
    EXPECT_NEAR(gull.GetTransform().LocalPosition().y, 2 + mover._MoveCurve.Evaluate(0.25f), 1e-5);
    mover.OnUpdate(); // x = 0: half-way, the curve's top
    EXPECT_NEAR(gull.GetTransform().LocalPosition().y, 3, 1e-5);
    mover.OnUpdate();
    mover.OnUpdate(); // x = 1.0 is not past the band; the next step is
    mover.OnUpdate();
    // The fifth step would reach 1.5, so the gull jumps to -1 and takes the plain start height
    // again.
    EXPECT_EQ(gull.GetTransform().LocalPosition(), (Engine::Vector3{-1, 2, 0}));
}

TEST_F(RepeatMovers, LinkedStripsLeapfrogAndSwapTheirOrderMovingRight)
{
    const std::vector<std::uint8_t> pixels(200 * 10 * 4, 255);
    auto texture = Engine::Texture::FromRgba(200, 10, pixels);
    Engine::GameObject& a = _root->CreateChild("A");
    Engine::GameObject& b = _root->CreateChild("B");
    // Both strips show the same texture and are therefore equally wide.
    for (Engine::GameObject* o : {&a, &b})
        o->AddComponent<Engine::SpriteRenderer>(Engine::Sprite{texture});
    a.GetTransform().SetLocalPosition({2, 0, 0});
    b.GetTransform().SetLocalPosition({0, 0, 0});
    auto& link = _root->AddComponent<ComRepeatMove_Link>();
    link.Trans1Path = "A";
    link.Trans2Path = "B";
    link.MinLocalPosX = -2;
    link.MaxLocalPosX = 2;
    link.MoveSpeed = 0.5f;
    link.TargetDir = ETargetDir::ERight;
    link.OnAwake();
    // Both strips move first, A to 2.5 and B to 0.5, and the leap is measured from B's new
    // position, which puts A at -1.49.
    link.OnUpdate(); // A passes 2.0 and leaps to B's left: 0.5 - (2 - 0.01)
    EXPECT_NEAR(a.GetTransform().LocalPosition().x, 0.5f - 1.99f, 1e-5);
    // The strip that has leapt ends up one above the other in the sorting order.
    EXPECT_EQ(a.GetComponent<Engine::SpriteRenderer>()->SortingOrder(), 20);
    EXPECT_EQ(b.GetComponent<Engine::SpriteRenderer>()->SortingOrder(), 19);
}

TEST_F(RepeatMovers, WalkerTurnsAtEachEndAndFlipsItsSprite)
{
    Engine::GameObject& boat = _root->CreateChild("Boat");
    auto& sprite = boat.AddComponent<Engine::SpriteRenderer>();
    auto& walker = boat.AddComponent<ComRepeatBack>();
    walker.xMin = -1;
    walker.xMax = 1;
    walker.Speed = 125; // an eighth of the way per frame
    walker.isInitMax = true;
    // At an eighth of the way per frame, 1 + 7 frames make one full crossing. In the frame that
    // reaches xMax the sprite is already flipped and the target already set to -1; eight more
    // frames end at xMin with the flip undone.
    Frames(1); // Start, then the first step
    Frames(7);
    EXPECT_NEAR(boat.GetTransform().LocalPosition().x, 1, 1e-4);
    EXPECT_TRUE(sprite.FlipX());
    EXPECT_EQ(walker.Target().x, -1);
    Frames(8);
    EXPECT_NEAR(boat.GetTransform().LocalPosition().x, -1, 1e-4);
    EXPECT_FALSE(sprite.FlipX());
}

} // namespace
