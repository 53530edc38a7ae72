// The checked down-cast helper.
#include "framework/Utils/OtherEx.h"

#include <gtest/gtest.h>

namespace
{

struct Widget
{
    // A virtual function makes the type polymorphic, which a checked down-cast needs.
    virtual ~Widget() = default;
};
struct Button : Widget
{
};
struct FancyButton : Button
{
};
struct Label : Widget
{
};

TEST(OtherEx, AsGivesTheTypeOrNull)
{
    FancyButton fancy;
    Label label;
    Widget* none = nullptr;
    // The object is a FancyButton, so a type derived from the target passes too.
    EXPECT_EQ(Framework::Utils::OtherEx::As<Button>(static_cast<Widget*>(&fancy)), &fancy);
    EXPECT_EQ(Framework::Utils::OtherEx::As<Button>(static_cast<Widget*>(&label)), nullptr);
    EXPECT_EQ(Framework::Utils::OtherEx::As<Button>(none), nullptr);
}

} // namespace
