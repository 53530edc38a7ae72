// The limited-offer popup on the booted game scene: its contents stand in the middle of its window.
#include "ui_meta/Panel/UILimitGiftPanel.h"

#include "ui/List.h"
#include "ui_meta/MetaFixture.h"

#include <ctime>

using Framework::UI::EState;
using Game::UI::Panel::UILimitGiftPanel;

namespace
{
struct Box
{
    float left, top, right, bottom;
};

Box RootBox(const Gui::Object& object)
{
    const Gui::Vec2 low = object.LocalToRoot({0, 0});
    const Gui::Vec2 high = object.LocalToRoot({object.Width(), object.Height()});
    return {std::min(low.x, high.x), std::min(low.y, high.y), std::max(low.x, high.x),
            std::max(low.y, high.y)};
}
} // namespace

// An offer of coins only shows one label, drawn larger; one of everything shows four side by side.
// Either way the row of labels stands in the middle of the window, inside it and on the screen.
TEST_F(MetaFixture, TheOffersContentsStandInTheMiddleOfItsWindow)
{
    const struct
    {
        int gold, prop1, prop2, prop3;
        int labels;
    } offers[] = {{5000, 0, 0, 0, 1}, {5000, 10, 10, 10, 4}, {0, 3, 0, 0, 1}};
    for (const auto& o : offers)
    {
        SCOPED_TRACE(std::to_string(o.labels) + " label(s), gold " + std::to_string(o.gold));
        auto offer = std::make_shared<Game::Entity::LimitGiftEntity>();
        offer->PurchaseID = "plindor.offer.18";
        offer->Name = "Mega Offer";
        offer->Gold = o.gold;
        offer->Prop1 = o.prop1;
        offer->Prop2 = o.prop2;
        offer->Prop3 = o.prop3;
        offer->Cost = 999;
        offer->ExpireTime = std::time(nullptr) + 3600;
        bus->Fire(Game::Signal::UISignal("LimitGiftPanel", EState::EShow, offer));
        UiTime(1.0f);
        auto* panel = Panel<UILimitGiftPanel>("LimitGiftPanel");
        ASSERT_NE(panel, nullptr);
        const Gui::List& list = *panel->m_Content->m_PropList;
        ASSERT_EQ(list.NumChildren(), o.labels);
        const Box window = RootBox(*panel->m_Content);
        const Box row = RootBox(list);
        EXPECT_NEAR((row.left + row.right) / 2, (window.left + window.right) / 2, 1.0f);
        EXPECT_GE(row.left, window.left);
        EXPECT_LE(row.right, window.right);
        EXPECT_LE(row.right, toolkit.GetRoot().Width());
        // Every label lies inside the row; the row is no wider than its labels.
        float labels = 0;
        for (int i = 0; i < list.NumChildren(); ++i)
        {
            const Box label = RootBox(*list.GetChildAt(i));
            EXPECT_GE(label.left, row.left - 0.5f);
            EXPECT_LE(label.right, row.right + 0.5f);
            labels += label.right - label.left;
        }
        EXPECT_LE(row.right - row.left, labels + 20.0f * 1.5f * (o.labels - 1) + 0.5f);
        // Below the gift's picture and above the time left.
        EXPECT_GE(row.top, RootBox(*panel->m_Content->m_Icon1).bottom - 0.5f);
        EXPECT_LE(row.bottom, RootBox(*panel->m_Content->m_TxtTime).top + 0.5f);
        Request("LimitGiftPanel", EState::EClose);
        Steps(2);
    }
}
