// The daily gift popup on the booted game scene.
#include "ui_meta/Panel/UIGift.h"

#include "data/Config/ConfigSheets.h"
#include "services/Controllers/GiftController.h"
#include "ui_meta/MetaFixture.h"

using Framework::UI::EState;
using Game::UI::Panel::UIGift;

// Drives the gift popup through box taps, claim buttons and video outcomes, and checks what
// reaches the coin balance. Each test opens the panel and taps a box before it claims anything,
// since the tap settles the reward. No real video plays: Video builds the signal that the bus
// would carry for the popup's ad place, and the test fires it. Gifts reaches the controller that
// decides whether a gift is due and draws it.
class GiftFixture : public MetaFixture
{
protected:
    Game::Signal::RewardADSignal Video(Game::ADStatus status) const
    {
        Game::Signal::RewardADSignal signal;
        signal.PlaceID = UIGift::GameLoginPlace;
        signal.ADStatus = status;
        return signal;
    }
    Game::Controllers::GiftController& Gifts()
    {
        return Container()->Resolve<Game::Controllers::GiftController>();
    }
};

TEST_F(GiftFixture, OnlyTheFirstBoxTapCounts)
{
    auto* panel = Open<UIGift>("Gift");
    ASSERT_NE(panel, nullptr);
    auto& boxes = *panel->m_Content->m_Container;
    boxes.m_Gift2->FireClick();
    const auto reward = panel->Reward();
    ASSERT_NE(reward, nullptr);
    boxes.m_Gift1->FireClick();
    boxes.m_Gift3->FireClick();
    // The same pointer as after the first tap shows that the later taps did not draw again.
    EXPECT_EQ(panel->Reward(), reward);
    // The boxes change through timed animation, so UI time has to pass before their end state can
    // be read.
    UiTime(0.5f);
    EXPECT_FALSE(boxes.m_Gift1->Touchable());
    EXPECT_FALSE(boxes.m_Gift3->Touchable());
    EXPECT_FLOAT_EQ(boxes.m_Gift1->ScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(boxes.m_Gift2->X(), 378.0f);
    // The first gift ever: the sheet's first row with 200, single claim only.
    EXPECT_EQ(reward->type, 100);
    EXPECT_EQ(reward->count, 200);
    EXPECT_EQ(panel->m_Content->m_RewardState->SelectedIndex(), 2);
    EXPECT_EQ(panel->m_Content->m_PropNum->GetText(), "+200 Coins");
    // The single-claim button needs further time to grow to full size, while the video button
    // stays at scale zero for this gift.
    UiTime(2.0f);
    EXPECT_FLOAT_EQ(panel->m_Content->m_BtnCollect_once->ScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(panel->m_Content->m_BtnCollectAd->ScaleX(), 0.0f);
}

TEST_F(GiftFixture, AClaimAndAVideoRewardGrantOnce)
{
    for (const bool videoFirst : {false, true})
    {
        // Read anew on each pass, because the coins of the first pass stay in the balance.
        const std::int64_t before = data->Coin();
        auto* panel = Open<UIGift>("Gift");
        ASSERT_NE(panel, nullptr);
        panel->m_Content->m_Container->m_Gift1->FireClick();
        const int count = panel->Reward()->count;
        ASSERT_EQ(panel->Reward()->type, 100);
        // The video pays double and the plain claim pays once. Whichever comes first settles the
        // gift, so a count of 200 adds 400 or 200, and the clicks or signal after it add nothing.
        if (videoFirst)
        {
            bus->Fire(Video(Game::ADStatus::REWARD));
            panel->m_Content->m_BtnCollect_once->FireClick();
        }
        else
        {
            panel->m_Content->m_BtnCollect_once->FireClick();
            panel->m_Content->m_BtnClaim->FireClick();
            bus->Fire(Video(Game::ADStatus::REWARD));
        }
        EXPECT_EQ(data->Coin() - before, videoFirst ? 2 * count : count) << videoFirst;
        EXPECT_TRUE(data->IsRewardGain());
        // The coins fly, the first to land starts the close; the back key never closes it.
        panel->OnBackClick();
        // Runs frames and UI time together for at most 240 turns, about four seconds, and stops
        // once the popup has left the root. The second pass needs it gone before it opens a new
        // one.
        for (int i = 0; i < 240 && toolkit.GetRoot().GetChild("Gift") != nullptr; ++i)
        {
            Steps(1);
            UiTime(1.0f / 60.0f);
        }
        EXPECT_EQ(toolkit.GetRoot().GetChild("Gift"), nullptr);
        EXPECT_EQ(data->Coin() - before, videoFirst ? 2 * count : count) << videoFirst;
        // Later coin arrivals after the close only reach the top bar.
        Steps(120);
    }
}

TEST_F(GiftFixture, AVideoClosedWithoutItsRewardGrantsNothing)
{
    data->GainReward();
    auto* panel = Open<UIGift>("Gift");
    ASSERT_NE(panel, nullptr);
    panel->m_Content->m_Container->m_Gift3->FireClick();
    const std::int64_t before = data->Coin();
    // Closing the video early leaves the balance alone and the gift still collectable.
    bus->Fire(Video(Game::ADStatus::CLOSE));
    EXPECT_EQ(data->Coin(), before);
    EXPECT_TRUE(panel->CanCollect());
}

TEST_F(GiftFixture, ADrawWithoutAGiftSaysSoAndSpendsTheDay)
{
    data->GainReward();
    // A roll beyond the bound matches no gift, which forces the empty draw that the reward check
    // below expects.
    Gifts().SetRandom([](std::int64_t bound) { return bound + 10; });
    ASSERT_TRUE(Gifts().ShowGift());
    auto* panel = Open<UIGift>("Gift");
    ASSERT_NE(panel, nullptr);
    const std::int64_t coins = data->Coin();
    panel->m_Content->m_Container->m_Gift2->FireClick();
    EXPECT_EQ(panel->Reward(), nullptr);
    // Collecting with no reward must cope with the null: it shows a tip, leaves the coins as they
    // were, uses up the day's gift and closes the popup.
    panel->m_Content->m_BtnCollect_once->FireClick();
    EXPECT_EQ(data->Coin(), coins);
    EXPECT_TRUE(global->GetTipPanelIsShow());
    EXPECT_FALSE(Gifts().ShowGift());
    UiTime(0.5f);
    EXPECT_TRUE(Requested("Gift:2"));
}
