// The 19 easing curves at 0, 0.5 and 1, and the choice of a curve by type.
#include "framework/Tween/Ease.h"

#include <gtest/gtest.h>

using Framework::Tween::Ease;
using Framework::Tween::EaseType;

namespace
{

// One line of the table per curve. The place of a line in Curves is also the number of its
// EaseType, because the FromType test below reads Curves[i] for type i, so the order must follow
// the enum.
struct Row
{
    const char* name;
    float (*curve)(float);
    // Not 0 for every curve: ExpoIn starts at 2^-10 = 0.0009765625 and ElasticIn just below zero
    // at -2^-11.
    float atZero;
    float atHalf;
    float atOne;
};

// The values at 0.5 follow from the formulas: powers of two for the expo curves, sin 150 degrees
// (0.5) for the elastic ones, the back curves from 0.25 * (1.35079 - 1.70158).
const Row Curves[] = {
    {"Linear", Ease::Linear, 0.0f, 0.5f, 1.0f},
    {"QuadIn", Ease::QuadIn, 0.0f, 0.25f, 1.0f},
    {"QuadOut", Ease::QuadOut, 0.0f, 0.75f, 1.0f},
    {"QuadInOut", Ease::QuadInOut, 0.0f, 0.5f, 1.0f},
    {"CubeIn", Ease::CubeIn, 0.0f, 0.125f, 1.0f},
    {"CubeOut", Ease::CubeOut, 0.0f, 0.875f, 1.0f},
    {"CubeInOut", Ease::CubeInOut, 0.0f, 0.5f, 1.0f},
    {"BackIn", Ease::BackIn, 0.0f, -0.0876975f, 1.0f},
    {"BackOut", Ease::BackOut, 0.0f, 1.0876975f, 1.0f},
    {"BackInOut", Ease::BackInOut, 0.0f, 0.5f, 1.0f},
    {"ExpoIn", Ease::ExpoIn, 0.0009765625f, 0.03125f, 1.0f},
    {"ExpoOut", Ease::ExpoOut, 0.0f, 0.96875f, 0.9990234375f},
    {"ExpoInOut", Ease::ExpoInOut, 0.00048828125f, 0.5f, 0.99951171875f},
    {"SineIn", Ease::SineIn, 0.0f, 0.29289323f, 1.0f},
    {"SineOut", Ease::SineOut, 0.0f, 0.70710677f, 1.0f},
    {"SineInOut", Ease::SineInOut, 0.0f, 0.5f, 1.0f},
    {"ElasticIn", Ease::ElasticIn, -0.00048828125f, -0.015625f, 1.0f},
    {"ElasticOut", Ease::ElasticOut, 0.0f, 1.015625f, 1.00048828125f},
    {"ElasticInOut", Ease::ElasticInOut, -0.000244140625f, 0.5f, 1.000244140625f},
};

} // namespace

TEST(Ease, CurvesAtZeroHalfAndOne)
{
    for (const Row& row : Curves)
    {
        SCOPED_TRACE(row.name);
        // The ends have the tighter tolerance. It is far smaller than the 0.000244 offset of
        // ElasticInOut, so a curve that snapped to 0 or 1 would fail.
        EXPECT_NEAR(row.curve(0.0f), row.atZero, 2e-7f);
        EXPECT_NEAR(row.curve(0.5f), row.atHalf, 2e-6f);
        EXPECT_NEAR(row.curve(1.0f), row.atOne, 2e-7f);
    }
}

// The expected values are sums of powers of two, such as 1 - 2^-10 = 0.9990234375, which a float
// holds exactly, so they can be compared without a tolerance.
TEST(Ease, ExpoEndPointsAreExact)
{
    EXPECT_EQ(Ease::ExpoIn(0.0f), 0.0009765625f);
    EXPECT_EQ(Ease::ExpoOut(1.0f), 0.9990234375f);
    EXPECT_EQ(Ease::ExpoInOut(0.0f), 0.00048828125f);
    EXPECT_EQ(Ease::ExpoInOut(1.0f), 0.99951171875f);
    EXPECT_EQ(Ease::ElasticOut(1.0f), 1.00048828125f);
    EXPECT_EQ(Ease::ElasticIn(0.0f), -0.00048828125f);
}

// BackIn is t * t * (2.70158 * t - 1.70158), lowest near t = 0.42: 0.1764 * (1.1347 - 1.7016) is
// about -0.1. BackOut mirrors it, so at 1 - 0.42 = 0.58 it peaks near 1.1.
TEST(Ease, BackCurvesDipAndOvershootAlike)
{
    float lowest = 0.0f;
    for (int i = 0; i <= 100; ++i)
    {
        lowest = std::min(lowest, Ease::BackIn(static_cast<float>(i) / 100.0f));
    }
    EXPECT_NEAR(lowest, -0.1f, 0.005f);
    EXPECT_NEAR(Ease::BackIn(0.42f), -0.1f, 0.005f);
    EXPECT_NEAR(Ease::BackOut(0.58f), 1.1f, 0.005f);
}

TEST(Ease, FromTypeSelectsByNumberAndFallsBackToLinear)
{
    // Compared at 0.3 because at 0.5 Linear and the InOut curves all give 0.5, which would hide a
    // mix-up between them.
    for (int i = 0; i < 19; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Ease::FromType(static_cast<EaseType>(i))(0.3f), Curves[i].curve(0.3f));
    }
    EXPECT_EQ(Ease::FromType(EaseType::SineOut)(0.3f), Ease::SineOut(0.3f));
    // 19 is one past the last type and -1 one before the first. Both give Linear, which returns
    // its input.
    EXPECT_EQ(Ease::FromType(static_cast<EaseType>(19))(0.3f), 0.3f);
    EXPECT_EQ(Ease::FromType(static_cast<EaseType>(-1))(0.3f), 0.3f);
}
