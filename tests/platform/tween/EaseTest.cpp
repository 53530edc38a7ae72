// The library's easing curves: end points and characteristic values.
#include "tween/Ease.h"

#include <cmath>
#include <gtest/gtest.h>

using Tween::Ease;
using Tween::Evaluate;

namespace
{

// Pairs a curve with its value at half time; the tests evaluate the curves at their ends and
// middle, within small tolerances.
struct Row
{
    Ease ease;
    float half;
};

// InQuart is 0.5^4 = 0.0625. InBack comes to about -0.088 and OutBack, its mirror image, to about
// 1.088.
const Row Curves[] = {
    {Ease::Linear, 0.5f},
    {Ease::InQuad, 0.25f},
    {Ease::OutQuad, 0.75f},
    {Ease::InOutQuad, 0.5f},
    {Ease::InQuart, 0.0625f},
    {Ease::InQuint, 0.03125f},
    {Ease::InCirc, 1.0f - std::sqrt(0.75f)},
    {Ease::OutSine, std::sqrt(0.5f)},
    {Ease::InBack, 0.125f * (2.70158f - 2.0f * 1.70158f)},
    {Ease::OutBack, 1.0f - 0.125f * (2.70158f - 2.0f * 1.70158f)},
};

} // namespace

TEST(Ease, CurvesStartAtZeroEndAtOneAndPassTheirMidpoint)
{
    for (const Row& row : Curves)
    {
        SCOPED_TRACE(static_cast<int>(row.ease));
        EXPECT_NEAR(Evaluate(row.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(row.ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(row.ease, 0.5f), row.half, 1e-5f);
    }
}

TEST(Ease, BackCurvesLeaveTheUnitRange)
{
    // At 0.3 the curve is 0.09 * (2.70158 * 0.3 - 1.70158), about -0.08, so results must not be
    // clamped to 0..1.
    EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
}

TEST(Ease, DefaultIsQuadraticEaseOut)
{
    EXPECT_EQ(Tween::DefaultEase, Ease::OutQuad);
}
