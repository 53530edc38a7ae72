// The interstitial decision, rewarded videos and ad-free time.
#include "ServicesFixture.h"
#include "gameplay/Services/IInstADTutorial.h"

namespace ServicesTest
{
namespace
{

class ADTest : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        Start();
        Frame(); // the ads requested at start-up load
    }
    Controllers::ADController& Ads() { return Get<Controllers::ADController>(); }
    Sdk::AdNetworkStandIn& Network() { return StandIns->Ads(); }
    std::int64_t Now() const { return Clock.UtcNowMilliseconds() / 1000; }
    // A won level's request; true when its continuation ran before the call returned (a kept
    // continuation counts in Continued when it runs later).
    bool LevelEnd()
    {
        // Compared with the count before the call, since Continued also grows when a kept
        // continuation runs later.
        const int before = Continued;
        Ads().ShowInterstitial(1, [this] { ++Continued; });
        return Continued != before;
    }
    int Continued = 0;
    bool Opened(const std::string& name) const
    {
        return std::any_of(Panels.begin(), Panels.end(),
                           [&](const Signal::UISignal& s)
                           { return s.Name == name && s.eState == Framework::UI::EState::EShow; });
    }
    // Neither notice is due: the video offer and the coin offer wait.
    void NoOffers()
    {
        // The flag picks the offer, true for video and false for coins; a time 1000 s ahead keeps
        // each from being due.
        Gdc->SetInstTipTime(Now() + 1000, true);
        Gdc->SetInstTipTime(Now() + 1000, false);
    }
};

// The tutorial the first closed level-end interstitial opens, counted.
class InstTutorialTest : public ADTest
{
protected:
    struct CountingTutorial : Controllers::IInstADTutorial
    {
        int shown = 0;
        void ShowInstADTutorial() override { ++shown; }
    };
    void BeforeInitialize(Di::Container& c) override
    {
        c.Bind<Controllers::IInstADTutorial>().FromInstance(Tutorial);
    }
    // A won level whose interstitial shows and is closed after its countdown.
    void WatchLevelEndInterstitial()
    {
        NoOffers();
        // Ends the cool-down; the interstitial of an earlier call would otherwise still block this
        // one.
        Gdc->SetInstTime(0);
        LevelEnd();
        // A failed ASSERT leaves only this helper, and the calling test goes on with its own
        // checks.
        ASSERT_EQ(Network().ShowingKind(), Sdk::AdKind::Interstitial);
        Frame(5);
        Network().PressClose();
        ASSERT_FALSE(Network().IsShowing());
    }
    // Held by the fixture and not by the services, so its count survives Stop and Start.
    std::shared_ptr<CountingTutorial> Tutorial = std::make_shared<CountingTutorial>();
};

TEST_F(InstTutorialTest, TheFirstClosedLevelEndInterstitialOpensTheTutorialOnceAcrossARestart)
{
    Get<Entity::GlobalEntity>().CurrentLevel = 30;
    Get<Entity::GlobalEntity>().UnlockMaxLevel = 30;
    WatchLevelEndInterstitial();
    EXPECT_EQ(Tutorial->shown, 1);
    WatchLevelEndInterstitial();
    EXPECT_EQ(Tutorial->shown, 1);
    Stop();
    Start();
    Frame();
    Get<Entity::GlobalEntity>().CurrentLevel = 30;
    WatchLevelEndInterstitial();
    EXPECT_EQ(Tutorial->shown, 1);
}

TEST_F(ADTest, LevelEndDecisionTable)
{
    // The first four fields after the name are the set-up, the last three the expected outcome. At
    // level 16 the continuation runs at once although the interstitial shows; only an open notice
    // holds it back.
    const struct
    {
        const char* name;
        bool removed;
        int level;
        bool coolDownRunning;
        bool offers;
        bool runs;
        bool shows;
        bool notice;
    } cases[] = {
        {"ads removed", true, 30, false, false, true, false, false},
        {"level 15", false, 15, false, false, true, false, false},
        {"level 16", false, 16, false, false, true, true, false},
        {"cool-down running", false, 16, true, false, true, false, false},
        {"video offer", false, 16, false, true, false, false, true},
    };
    for (const auto& c : cases)
    {
        // Each row gets a fresh start, so that an ad or notice left open by the row before does
        // not count. Panels belongs to the fixture and is cleared by hand.
        Stop();
        Panels.clear();
        Start();
        Frame();
        Gdc->SetRemoveADs(c.removed);
        Get<Entity::GlobalEntity>().CurrentLevel = c.level;
        Get<Entity::GlobalEntity>().UnlockMaxLevel = c.level;
        if (c.offers)
        {
            Gdc->SetInstTipTime(0, true);
        }
        else
        {
            NoOffers();
        }
        // A time in the future means the cool-down still runs; 0 is long past.
        Gdc->SetInstTime(c.coolDownRunning ? Now() + 60 : 0);
        const bool ran = LevelEnd();
        EXPECT_EQ(ran, c.runs) << c.name;
        EXPECT_EQ(Network().ShowingKind() == Sdk::AdKind::Interstitial, c.shows) << c.name;
        EXPECT_EQ(Opened("InstTipPanel"), c.notice) << c.name;
    }
}

TEST_F(ADTest, ResumeShowsTheMaskOnlyAfterAShortPauseAndNotAfterOwnActions)
{
    Get<Entity::GlobalEntity>().CurrentLevel = 30;
    // One second over the limit of 30, so the mask stays closed.
    Get<Entity::GlobalEntity>().LastActiveTime = Now() - 31;
    Ads().ShowInterstitial(0, nullptr);
    EXPECT_FALSE(Opened("InstTip"));
    Get<Entity::GlobalEntity>().LastActiveTime = Now() - 30;
    // Marks the next resume as caused by the player's own action. The request that follows uses
    // the mark up and opens nothing, and the one after it opens the mask with LastActiveTime
    // unchanged.
    Ads().HideInstAD();
    Ads().ShowInterstitial(0, nullptr);
    EXPECT_FALSE(Opened("InstTip"));
    EXPECT_FALSE(Ads().IsHideInst());
    Ads().ShowInterstitial(0, nullptr);
    EXPECT_TRUE(Opened("InstTip"));
    // Tapping the mask shows the interstitial, counted as a wake-up.
    Bus().Fire(Signal::ADInstSignal{true});
    EXPECT_EQ(Network().ShowingKind(), Sdk::AdKind::Interstitial);
    ASSERT_FALSE(Sent("event").empty());
    EXPECT_EQ(Sent("event").back()["value"], "wake_up");
}

TEST_F(ADTest, ResultRequestedWhileANoticeIsOpenRunsWhenItCloses)
{
    Get<Entity::GlobalEntity>().CurrentLevel = 30;
    EXPECT_FALSE(LevelEnd()); // the video offer opens and holds this continuation
    ASSERT_TRUE(Opened("InstTipPanel"));
    int second = 0;
    Ads().ShowInterstitial(1, [&second] { ++second; });
    EXPECT_EQ(second, 0);
    Ads().CloseTipAndShowInst(true);
    EXPECT_EQ(second, 1);
    // The continuation was released by the first close, so closing again must not run it a second
    // time.
    Ads().CloseTipAndShowInst(true);
    EXPECT_EQ(second, 1);
}

TEST_F(ADTest, FirstClosedNoticeShowsNothingTheSecondShowsAtOnce)
{
    Get<Entity::GlobalEntity>().CurrentLevel = 30;
    LevelEnd();
    Ads().CloseTipAndShowInst(true);
    EXPECT_FALSE(Network().IsShowing());
    EXPECT_GT(Gdc->NextInstTipTime(), Now());
    Gdc->SetInstTime(Now() + 500); // cool-down running: the closed notice still shows
    // The first close put the next notice off, so it is made due again here.
    Gdc->SetInstTipTime(0, true);
    LevelEnd();
    Ads().CloseTipAndShowInst(true);
    EXPECT_EQ(Network().ShowingKind(), Sdk::AdKind::Interstitial);
}

TEST_F(ADTest, ClickRewardNeedsMoreThan35Seconds)
{
    auto record = std::make_shared<CloudData>();
    // With this set, the time between opening and closing decides: 35 s ends in CLOSE, 36 s in
    // REWARD.
    record->clickReward = 1;
    for (const int seconds : {35, 36})
    {
        Rewards.clear();
        // Loads a new video, as the one from the round before is used up.
        Frame();
        ASSERT_TRUE(Ads().IsRewardADReady());
        Ads().ShowRewardedVideo("game_coin", record, false, false);
        Clock.AdvanceSeconds(seconds);
        Network().PressClose();
        // Exactly two signals: SHOW on opening and one result on closing.
        ASSERT_EQ(Rewards.size(), 2u) << seconds;
        EXPECT_EQ(Rewards[0].ADStatus, ADStatus::SHOW);
        EXPECT_EQ(Rewards[1].ADStatus, seconds == 35 ? ADStatus::CLOSE : ADStatus::REWARD) << seconds;
    }
}

TEST_F(ADTest, VideoWithoutRecordRewardsOnlyWhenWatched)
{
    Ads().ShowRewardedVideo("home_coin", nullptr, true, false);
    Network().PressClose();
    ASSERT_FALSE(Rewards.empty());
    EXPECT_EQ(Rewards.back().ADStatus, ADStatus::CLOSE);
    // Without this frame no new video is loaded and the next request would only raise the toast.
    Frame();
    Ads().ShowRewardedVideo("home_coin", nullptr, true, false);
    Frame(15);
    Network().PressClose();
    EXPECT_EQ(Rewards.back().ADStatus, ADStatus::REWARD);
    EXPECT_EQ(Rewards.back().PlaceID, "home_coin");
}

TEST_F(ADTest, NotReadyVideoShowsTheToast)
{
    Ads().ShowRewardedVideo("home_coin", nullptr, true, false);
    Network().PressClose();
    // No frame has run since the first video was closed, so none is loaded.
    Ads().ShowRewardedVideo("home_coin", nullptr, true, false);
    ASSERT_FALSE(Tips.empty());
    EXPECT_EQ(Tips.back().Message, "ADs Not Ready");
}

TEST_F(ADTest, AdFreeVideoGivesAdFreeTimeAndALongerCoolDownOnlyDuringIt)
{
    Get<Entity::GlobalEntity>().CurrentLevel = 30;
    LevelEnd();
    Ads().ShowGameRewardAD();
    // While ad-free time is being earned the cool-down is 480 s in place of the usual 120 s.
    EXPECT_EQ(Ads().InstADStamp(), 480);
    Frame(15); // watched to the end: the record of ad-free videos has no click rule
    Network().PressClose();
    EXPECT_EQ(Gdc->RemoveInstTime(), Now() + 480);
    EXPECT_EQ(Gdc->NextInstTime(), Now() + 480);
    EXPECT_TRUE(Ads().IsAdFreeWaitRunning());
    EXPECT_EQ(Tips.back().TipType, Signal::ETipType::EPush);
    // During ad-free time no notice and no interstitial.
    Panels.clear();
    LevelEnd();
    EXPECT_FALSE(Opened("InstTipPanel"));
    EXPECT_FALSE(Network().IsShowing());
    // The end of ad-free time is announced, and the cool-down after an interstitial is 120 s again.
    Clock.AdvanceSeconds(481);
    Frame();
    EXPECT_FALSE(Ads().IsAdFreeWaitRunning());
    EXPECT_EQ(Tips.back().TipType, Signal::ETipType::EPushCountdown);
    // Keeps both offers back, since a due one would open in place of the interstitial checked
    // below.
    NoOffers();
    Frame();
    LevelEnd();
    ASSERT_EQ(Network().ShowingKind(), Sdk::AdKind::Interstitial);
    EXPECT_EQ(Gdc->NextInstTime(), Now() + 120);
}

TEST_F(ADTest, CoinsBuyAdFreeTime)
{
    Get<Entity::GlobalEntity>().CurrentLevel = 30;
    EXPECT_FALSE(LevelEnd());
    Ads().OnGoldBuySuc();
    // The open coin or video notice held the continuation; the purchase releases it without a
    // separate close.
    EXPECT_EQ(Continued, 1);
    EXPECT_EQ(Gdc->RemoveInstTime(), Now() + 1800);
    // Coins buy 1800 s against the 480 s of a video, and the coin offer itself rests for the same
    // span.
    EXPECT_EQ(Gdc->NextInstGoldTipTime(), Now() + 1800);
}

TEST_F(ADTest, BannerOnceAboveLevel20AndGoneWithAdRemoval)
{
    Ads().RequestBanner();
    EXPECT_FALSE(Network().IsBannerVisible());
    // The first level above the limit of 20; the same request showed nothing before.
    Get<Entity::GlobalEntity>().UnlockMaxLevel = 21;
    Ads().RequestBanner();
    EXPECT_TRUE(Network().IsBannerVisible());
    Ads().HideBanner();
    EXPECT_FALSE(Network().IsBannerVisible());
    // Brings the hidden banner back without another RequestBanner.
    Ads().ShowBanner();
    EXPECT_TRUE(Network().IsBannerVisible());
    Signal::PurchaseSignal purchase;
    purchase.ShopConfigData = std::make_shared<ShopConfigData>();
    // The purchase reaches the controller over the signal bus, and this field is what marks it as
    // removing ads.
    purchase.ShopConfigData->removeads = 1;
    Bus().Fire(purchase);
    EXPECT_FALSE(Network().IsBannerVisible());
}

} // namespace
} // namespace ServicesTest
