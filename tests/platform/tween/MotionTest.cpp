// Punches, shakes and paths.
#include "TweenFixture.h"
#include "tween/PathCurve.h"

#include <cmath>

using Tween::Ease;
using Tween::PathType;
using Tween::Vec3;

using Motions = TweenFixture;

namespace
{

// Steps punch, shake and path tweens through the fixture's manager, then checks the values their
// setters leave behind. The tween tests animate the fixture's point or a local vector, and
// Distance measures how far the point strayed from a copy taken beforehand. The PathCurve tests
// use no manager: they sample a curve directly and turn its component arrays into vectors for
// comparison. Resting positions of tweens are compared exactly, while the distance swung, sampled
// control points and constant-speed positions get bounds or tolerances.
float Distance(const Vec3& a, const Vec3& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

Vec3 ToVec3(const Tween::Components& c)
{
    return {c[0], c[1], c[2]};
}

} // namespace

TEST_F(Motions, PunchSwingsOutAndReturnsExactlyToTheStart)
{
    point = {1.27f, 0.635f, 0.0f};
    const Vec3 start = point;
    int completes = 0;
    tweens
        .Punch([this] { return point; }, [this](Vec3 v) { point = v; }, Vec3{0.3f, 0.0f, 0.0f}, 0.2f, 30,
               1.0f)
        .OnComplete([&] { ++completes; });
    float furthest = 0.0f;
    // Twelve frames of 1/60 s add up to the 0.2 s duration, so the loop watches the whole swing.
    for (int i = 0; i < 12; ++i)
    {
        tweens.Update(Frame, Frame);
        furthest = std::max(furthest, Distance(point, start));
        // The punch vector has no y part, so y must stay bit for bit the same, not merely close.
        EXPECT_EQ(point.y, start.y);
    }
    EXPECT_GT(furthest, 0.05f);
    EXPECT_LE(furthest, 0.3f);
    // The extra time covers rounding in the summed frames, so the punch has ended before the exact
    // comparison.
    Run(0.1f);
    EXPECT_EQ(point, start);
    EXPECT_EQ(completes, 1);
}

TEST_F(Motions, RotationPunchKilledWithCompletionEndsAtTheStart)
{
    Vec3 euler{0.0f, 0.0f, 45.0f};
    auto punch =
        tweens.Punch([&] { return euler; }, [&](Vec3 v) { euler = v; }, Vec3{0.0f, 0.0f, 10.0f}, 0.5f, 18)
            .SetEase(Ease::InCirc);
    Run(0.2f);
    // At 0.2 s of 0.5 s the punch is still swinging. Killing it with completion jumps to its end,
    // which for a punch is the starting rotation and not start plus punch.
    punch.Kill(true);
    EXPECT_EQ(euler, (Vec3{0.0f, 0.0f, 45.0f}));
}

TEST_F(Motions, ShakeStaysWithinStrengthAndReturnsToTheStart)
{
    point = {2.0f, 3.0f, 0.0f};
    const Vec3 start = point;
    tweens.Shake([this] { return point; }, [this](Vec3 v) { point = v; }, Vec3{1.0f, 1.0f, 0.0f}, 0.5f, 10);
    bool moved = false;
    // 29 frames are about 0.483 s, just short of the 0.5 s duration, so the bounds are checked
    // while the shake still runs.
    for (int i = 0; i < 29; ++i)
    {
        tweens.Update(Frame, Frame);
        moved = moved || !(point == start);
        EXPECT_LE(std::fabs(point.x - start.x), 1.0f);
        EXPECT_EQ(point.z, 0.0f);
    }
    EXPECT_TRUE(moved);
    Run(0.1f);
    EXPECT_EQ(point, start);
}

TEST(PathCurve, CatmullRomPassesThroughItsControlPoints)
{
    const std::vector<Tween::Components> control = {{0.0f, 0.0f, 0.0f, 0.0f},
                                                    {0.0f, 2.54f, 0.0f, 0.0f},
                                                    {3.81f, 2.54f, 0.0f, 0.0f},
                                                    {3.81f, 5.0f, 1.0f, 0.0f}};
    const Tween::PathCurve path(control, 3, PathType::CatmullRom);
    // Four control points give three segments. Neighbouring segments share a sample at their
    // joint, so only one is added for the far end.
    EXPECT_EQ(path.SampleCount(), 3u * Tween::PathCurve::SamplesPerSegment + 1u);
    // Starting below zero lets the first fraction, 0, pass the strictly increasing check.
    float previous = -1.0f;
    for (std::size_t i = 0; i < control.size(); ++i)
    {
        SCOPED_TRACE(i);
        const float fraction = path.ControlPointFraction(i);
        EXPECT_GT(fraction, previous);
        previous = fraction;
        EXPECT_LT(Distance(ToVec3(path.PointAt(fraction)), ToVec3(control[i])), 1e-4f);
    }
    EXPECT_EQ(path.ControlPointFraction(0), 0.0f);
    EXPECT_EQ(path.ControlPointFraction(3), 1.0f);
}

TEST(PathCurve, CatmullRomBendsWhereStraightSegmentsDoNot)
{
    const std::vector<Tween::Components> control = {
        {0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}};
    const Tween::PathCurve curve(control, 3, PathType::CatmullRom);
    const Tween::PathCurve straight(control, 3, PathType::Linear);
    EXPECT_GT(curve.Length(), 0.0f);
    // One unit up and one across make 2, so a quarter of the path is 0.5 up the first leg with x
    // still 0.
    EXPECT_FLOAT_EQ(straight.Length(), 2.0f);
    EXPECT_FLOAT_EQ(straight.PointAt(0.25f)[1], 0.5f);
    EXPECT_EQ(straight.PointAt(0.25f)[0], 0.0f);
    // The spline already bows sideways on that first leg. The absolute value accepts a bend to
    // either side.
    EXPECT_GT(std::fabs(curve.PointAt(0.25f)[0]), 1e-3f);
}

TEST_F(Motions, PathTweenRunsFromTheFirstPointToExactlyTheLast)
{
    const std::vector<Vec3> points = {{0.0f, 0.0f, 0.0f}, {0.0f, 2.54f, 0.0f}, {3.81f, 2.54f, 0.0f}};
    auto move =
        tweens.Path([this](Vec3 v) { point = v; }, points, 0.4f, PathType::CatmullRom).SetEase(Ease::Linear);
    // An update of zero seconds is enough to start the tween and write the first point.
    tweens.Update(0.0f, 0.0f);
    EXPECT_EQ(point, points.front());
    Run(0.2f, 0.05f);
    EXPECT_GT(point.y, 0.0f);
    Run(0.3f, 0.05f);
    EXPECT_EQ(point, points.back());
    EXPECT_TRUE(move.IsComplete());
}

TEST_F(Motions, StraightPathMovesAtConstantSpeed)
{
    const std::vector<Vec3> points = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {1.0f, 3.0f, 0.0f}};
    tweens.Path([this](Vec3 v) { point = v; }, points, 1.0f, PathType::Linear).SetEase(Ease::Linear);
    // The legs are 1 and 3 long, 4 in total. Half the time covers 2 units: the whole first leg and
    // 1 unit of the second, giving (1, 1). Equal time per segment would give (1, 0) instead.
    tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(point.x, 1.0f, 1e-5f);
    EXPECT_NEAR(point.y, 1.0f, 1e-5f);
}
