// Bonus-letter arcs and the parsing of label positions.
#include "LogCapture.h"
#include "data/Helpers/CurveHelper.h"
#include "data/Helpers/Ex.h"
#include "engine/Debug.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Ten steps give eleven points, both ends included. The length is the straight distance, the root
// of 10² + 4² = 116, so at speed 25 the time is about 0.43. Halfway along x the height is 1, not
// 2, because y grows with the square of the way: 4 × 0.5² = 1.
TEST(CurveHelper, ArcMeetsEndAndTakesDistanceOverSpeed)
{
    float time = 0;
    const auto points = Game::Helpers::CurveHelper::GetParaCurvePoints({0, 0, 0}, {10, 4, 0}, 25, 10, time);
    ASSERT_EQ(points.size(), 11u);
    EXPECT_NEAR(time, std::sqrt(116.0f) / 25.0f, 1e-5);
    EXPECT_NEAR(points[5].x, 5, 1e-5);
    EXPECT_NEAR(points[5].y, 1, 1e-5);
    EXPECT_EQ(points[10], (Engine::Vector3{10, 4, 0}));
    EXPECT_EQ(points[0], (Engine::Vector3{0, 0, 0}));
}

// With no steps only the end is returned, and a real distance over a speed of 0 gives an infinite
// time.
TEST(CurveHelper, ZeroPointsGivesTheEndAlone)
{
    float time = 0;
    const auto points = Game::Helpers::CurveHelper::GetParaCurvePoints({1, 1, 1}, {2, 2, 2}, 0, 0, time);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0], (Engine::Vector3{2, 2, 2}));
    EXPECT_TRUE(std::isinf(time));
}

TEST(Ex, ParsesVectorsAndLogsBadParts)
{
    TestSupport::LogCapture log;
    EXPECT_EQ(Ex::ToVector2("12.5,300", ','), (Engine::Vector2{12.5f, 300}));
    EXPECT_TRUE(log.Errors().empty());
    // A missing third part is allowed and leaves z at 0 without an error.
    EXPECT_EQ(Ex::ToVector3("1,2", ','), (Engine::Vector3{1, 2, 0}));
    EXPECT_TRUE(log.Errors().empty());

    // A bad part becomes 0 and logs one error, while the part before it is kept. A missing second
    // part does the same.
    EXPECT_EQ(Ex::ToVector2("3.5,abc", ','), (Engine::Vector2{3.5f, 0}));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0].rfind("Ex.ToVector2  error: ", 0), 0u);
    EXPECT_EQ(Ex::ToVector2("7", ','), (Engine::Vector2{7, 0}));
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST(Ex, MultipliesComponentWise)
{
    EXPECT_EQ(Ex::Muti(Engine::Vector3{1, 2, 3}, Engine::Vector3{4, 5, 6}), (Engine::Vector3{4, 10, 18}));
    // A Vector2 counts as having z = 0, so the product's z is 0 × 6 = 0.
    EXPECT_EQ(Ex::Muti(Engine::Vector2{1, 2}, Engine::Vector3{4, 5, 6}), (Engine::Vector3{4, 10, 0}));
    EXPECT_EQ(Ex::Muti(Engine::Vector2{1, 2}, Engine::Vector2{3, 4}), (Engine::Vector2{3, 8}));
}
