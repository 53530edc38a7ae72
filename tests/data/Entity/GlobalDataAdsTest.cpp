// Advertising timers, limited offers and the write-back of every operation of the player state.
#include "PlayerFixture.h"
#include "docdb/Record.h"

#include <functional>

namespace PlayerTest
{
namespace
{

using GlobalDataAds = PlayerFixture;

// The level bound is strict: 20 gives no banner and 21 does. The ad removal then wins over the
// level, and its flag has to reach the database and not just the live entity.
TEST_F(GlobalDataAds, BannerShowsAboveLevelTwentyUnlessAdsAreRemoved)
{
    Start();
    // Live gives the entity the running state works on, so the level changes here without passing
    // twenty levels and without a write to the database.
    Live<GlobalEntity>().UnlockMaxLevel = 20;
    EXPECT_FALSE(Gdc->ShowBanner());
    Live<GlobalEntity>().UnlockMaxLevel = 21;
    EXPECT_TRUE(Gdc->ShowBanner());
    Gdc->SetRemoveADs(true);
    EXPECT_FALSE(Gdc->ShowBanner());
    EXPECT_TRUE(Stored<GlobalEntity>()->RemoveADs);
}

// The end is given in whole seconds while the clock counts milliseconds, hence the division by
// 1000. The end second itself still belongs to the ad-free time: with the end at T, T is not over
// and T + 1 is.
TEST_F(GlobalDataAds, AdFreeTimeIsOverOneSecondAfterItsEnd)
{
    Start();
    const std::int64_t now = Clock.UtcNowMilliseconds() / 1000;
    Gdc->SetRemoveInstTime(now);
    EXPECT_FALSE(Gdc->RemoveAdIsOverTime());
    Clock.AdvanceSeconds(1);
    EXPECT_TRUE(Gdc->RemoveAdIsOverTime());
}

// The day changes at local midnight, not at UTC midnight: with an offset of two hours, 20:00 UTC
// is 22:00 local, so two steps of 3600 seconds reach 00:00 local while UTC is still on the old
// date.
TEST_F(GlobalDataAds, CoinOfferIsShownAtMostTwicePerLocalDay)
{
    Clock.SetOffsetSeconds(2 * 3600);
    Clock.SetUtcMilliseconds(UtcMs(2026, 3, 14, 20)); // 22:00 local
    Induce->Coin.maxTimes = 2;
    Start();
    EXPECT_TRUE(Gdc->TryGoldInstTip());
    EXPECT_TRUE(Gdc->TryGoldInstTip());
    // The third call is refused by maxTimes = 2 and leaves the stored count at 2, so a refusal is
    // not counted.
    EXPECT_FALSE(Gdc->TryGoldInstTip());
    EXPECT_EQ(Stored<GlobalEntity>()->TodayGoldInstTipTimes, 2);
    Clock.AdvanceSeconds(3600); // 23:00 local, same day
    EXPECT_FALSE(Gdc->TryGoldInstTip());
    Clock.AdvanceSeconds(3600); // 00:00 local, a new day
    // With the offer closed, the call returns false, yet the count of 2 becomes 0 in the database:
    // the reset does not depend on an offer being granted.
    Induce->Coin.open = 0;
    EXPECT_FALSE(Gdc->TryGoldInstTip());
    EXPECT_EQ(Stored<GlobalEntity>()->TodayGoldInstTipTimes, 0) << "the new day's count is written";
    Induce->Coin.open = 1;
    EXPECT_TRUE(Gdc->TryGoldInstTip());
    EXPECT_TRUE(Gdc->TryGoldInstTip());
    EXPECT_FALSE(Gdc->TryGoldInstTip());
}

// Two separate timers hold the offer back and are tested one after the other. A refusal by either
// has to leave the day's count at 0, or it would use up one of the day's offers.
TEST_F(GlobalDataAds, CoinOfferNeverCountsDuringAdFreeTimeOrItsCoolDown)
{
    Start();
    const std::int64_t now = Clock.UtcNowMilliseconds() / 1000;
    Gdc->SetRemoveInstTime(now + 60);
    EXPECT_FALSE(Gdc->TryGoldInstTip());
    // An end at 0 lies far in the past, so the next refusal can come from the cool-down alone.
    Gdc->SetRemoveInstTime(0);
    // The false selects the time of the coin offer; the operation table below uses true for the
    // video one. The offer is still refused in this same second and open one second later.
    Gdc->SetInstTipTime(now, false);
    EXPECT_FALSE(Gdc->TryGoldInstTip());
    EXPECT_EQ(Stored<GlobalEntity>()->TodayGoldInstTipTimes, 0);
    Clock.AdvanceSeconds(1);
    EXPECT_TRUE(Gdc->TryGoldInstTip());
}

// Both calls depend on the remote configuration, which Start(false) leaves out, and have to answer
// false instead of falling back to an open offer.
TEST_F(GlobalDataAds, CoinOfferIsClosedWithoutTheRemoteConfiguration)
{
    Start(false);
    EXPECT_FALSE(Gdc->TryGoldInstTip());
    EXPECT_FALSE(Gdc->IsCanShowDailyUnlockTip());
}

// The first call uses up the flag. The restart runs over what was stored, so the last check would
// fail if the flag were kept in memory alone.
TEST_F(GlobalDataAds, FirstVideoOfferIsTrueOncePerInstall)
{
    Start();
    EXPECT_TRUE(Gdc->CheckIsFristShowRewardInstTip());
    EXPECT_FALSE(Gdc->CheckIsFristShowRewardInstTip());
    Stop();
    Start();
    EXPECT_FALSE(Gdc->CheckIsFristShowRewardInstTip());
}

// Saving an offer that is already stored has to merge into its record: PurchaseID and Gold
// survive, and the purchase is added under the key "1" with the time in seconds.
TEST_F(GlobalDataAds, SaveLimitGiftKeepsAStoredOffer)
{
    Start();
    LimitGiftEntity offer;
    offer.Id = 18;
    offer.PurchaseID = "mega_pack";
    offer.Gold = 900;
    offer.BuyStatus = true;
    Gdc->UpdateLimitGiftEntity(offer);
    Gdc->NewLimitGift(18);
    EXPECT_EQ(Gdc->CurShowLimitGiftId(), 18);
    Gdc->SaveLimitGift(18, true);
    const auto stored = Stored<LimitGiftEntity>(18);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->PurchaseID, "mega_pack");
    EXPECT_EQ(stored->Gold, 900);
    EXPECT_TRUE(stored->BuyStatus);
    EXPECT_EQ(stored->PuchasingRecord.at("1"), Clock.UtcNowMilliseconds() / 1000);
    // The save also closes the offer on the global record: 18 becomes the last shown id, the
    // current id returns to 0 and the interval timing is on.
    const auto global = Stored<GlobalEntity>();
    EXPECT_EQ(global->LastShowLimitGiftId, 18);
    EXPECT_EQ(global->CurShowLimitGiftId, 0);
    EXPECT_TRUE(global->IsLimitIntervalTiming);
}

// With no earlier record the save creates one. The false leaves the purchase record empty, unlike
// the true in the test above. Id 16 was not saved, so its lookup gives an empty result.
TEST_F(GlobalDataAds, SaveLimitGiftStoresABareRecordForANewType)
{
    Start();
    Gdc->SaveLimitGift(15, false);
    const auto stored = Gdc->GetLimitGiftEntityById(Game::ELimitGiftT::EProp1_SHUFFLE);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Id, 15);
    EXPECT_TRUE(stored->PuchasingRecord.empty());
    EXPECT_FALSE(Gdc->GetLimitGiftEntityById(16));
}

// One operation of the player state and whether it is expected to change the stored state.
struct Operation
{
    // Goes into SCOPED_TRACE, so a failure inside the loop names the operation.
    const char* Name;
    // Takes the controller as an argument because the table is built before Start. Results are
    // dropped; the test judges by the stored state.
    std::function<void(GlobalDataController&)> Run;
};

// The operations run in table order on one state, so an entry may rely on what earlier ones left.
// Moving or removing one can make a later entry change nothing and fail.
TEST_F(GlobalDataAds, EveryChangeIsStoredWhenTheOperationReturns)
{
    // The row's last value is the level that wins the theme. CheckIncrementLevel passes level 1
    // before CheckRewardTheme runs, so the theme is due by then.
    Themes->dataArray.push_back(std::make_shared<ThemeConfigData>(ThemeConfigData{2, "Sea", 0, 1}));
    using G = GlobalDataController;
    // Order matters here: 500 coins are added before 50 are spent, two of each prop before one is
    // used, words of level 2 are gained before the check for level 9 clears them, and a leave time
    // is set before CheckRegress consumes it. The ad times 13 and 14 are seconds long past, so
    // they do not hold back TryGoldInstTip.
    const std::vector<Operation> operations = {
        {"AddGold", [](G& g) { g.AddGold(500, "购买金币", false); }},
        {"TrySubGold", [](G& g) { g.TrySubGold(50, "道具重新布局", true); }},
        {"AddProp1", [](G& g) { g.AddProp1(2); }},
        {"AddProp2", [](G& g) { g.AddProp2(2); }},
        {"AddProp3", [](G& g) { g.AddProp3(2); }},
        {"AddProp4", [](G& g) { g.AddProp4(2); }},
        {"TryUseProp1", [](G& g) { g.TryUseProp1(); }},
        {"TryUseProp2", [](G& g) { g.TryUseProp2(); }},
        {"TryUseProp3", [](G& g) { g.TryUseProp3(); }},
        {"TryUseProp4", [](G& g) { g.TryUseProp4(); }},
        {"CheckIncrementLevel", [](G& g) { g.CheckIncrementLevel(); }},
        {"CheckRewardTheme",
         [](G& g)
         {
             bool gain = false;
             std::shared_ptr<ThemeConfigData> row;
             g.CheckRewardTheme(gain, row);
         }},
        {"GainBonusToEntity", [](G& g) { g.GainBonusToEntity(2, {"TEA"}); }},
        {"CheckBonusWordClear",
         [](G& g)
         {
             std::vector<std::string> words;
             g.CheckBonusWordClear(9, words);
         }},
        {"SetLastLeaveGameTime", [](G& g) { g.SetLastLeaveGameTime(1000); }},
        {"CheckRegress",
         [](G& g)
         {
             std::int32_t reward = 0;
             g.CheckRegress(reward);
         }},
        {"FifthRewadGoldGain", [](G& g) { g.FifthRewadGoldGain(10); }},
        {"GainReward", [](G& g) { g.GainReward(); }},
        {"SetLastGiftTime", [](G& g) { g.SetLastGiftTime(77); }},
        {"EntryLevel", [](G& g) { g.EntryLevel(1); }},
        {"TryAddFirstCorrectWordRecord", [](G& g) { g.TryAddFirstCorrectWordRecord(2, "PINK"); }},
        {"ClearCorrectWordRecord", [](G& g) { g.ClearCorrectWordRecord(4); }},
        {"SetThemeId", [](G& g) { g.SetThemeId(7, true); }},
        {"SetChangeMusic", [](G& g) { g.SetChangeMusic(false); }},
        {"SetChangeSound", [](G& g) { g.SetChangeSound(false); }},
        {"SetChangeNoti", [](G& g) { g.SetChangeNoti(true); }},
        {"SetFirstTutorial", [](G& g) { g.SetFirstTutorial(); }},
        {"SetGainBonusTutorial", [](G& g) { g.SetGainBonusTutorial(); }},
        {"SetInstTutorial", [](G& g) { g.SetInstTutorial(); }},
        {"SetDailyTutorial", [](G& g) { g.SetDailyTutorial(); }},
        {"SetUnlockProp", [](G& g) { g.SetUnlockProp(2, true); }},
        {"SetDailyUnlockTip", [](G& g) { g.SetDailyUnlockTip(); }},
        {"TryEnterGameOfPhoto", [](G& g) { g.TryEnterGameOfPhoto(); }},
        {"TryEnterGameOfQuotes", [](G& g) { g.TryEnterGameOfQuotes(); }},
        {"SetFacebookLogin", [](G& g) { g.SetFacebookLogin(true); }},
        {"SetRate", [](G& g) { g.SetRate(); }},
        {"SetRemoveADs", [](G& g) { g.SetRemoveADs(true); }},
        {"SetInstTime", [](G& g) { g.SetInstTime(11); }},
        {"SetInstTipTime video", [](G& g) { g.SetInstTipTime(12, true); }},
        {"SetInstTipTime coins", [](G& g) { g.SetInstTipTime(13, false); }},
        {"SetRemoveInstTime", [](G& g) { g.SetRemoveInstTime(14); }},
        {"SetLastActiveTime", [](G& g) { g.SetLastActiveTime(); }},
        {"SetLastDaily", [](G& g) { g.SetLastDaily(15); }},
        {"TryGoldInstTip", [](G& g) { g.TryGoldInstTip(); }},
        {"CheckIsFristShowRewardInstTip", [](G& g) { g.CheckIsFristShowRewardInstTip(); }},
        {"UpdatePopGiftTime", [](G& g) { g.UpdatePopGiftTime(); }},
        {"SaveLimitGift", [](G& g) { g.SaveLimitGift(17, true); }},
        {"NewLimitGift", [](G& g) { g.NewLimitGift(16); }},
        {"ChangeIntervalState", [](G& g) { g.ChangeIntervalState(false); }},
        {"SetNotification1800ID", [](G& g) { g.SetNotification1800ID(18); }},
        {"SetNotification1200ID", [](G& g) { g.SetNotification1200ID(19); }},
    };
    Start();
    // Live and stored list the same six entities in the same order, because the two vectors are
    // compared element by element. An entity added to one has to be added to the other at the same
    // place.
    auto live = [this]
    {
        return std::vector<DocDb::Document>{
            DocDb::ToDocument(Live<GlobalEntity>()),    DocDb::ToDocument(Live<RewardEntity>()),
            DocDb::ToDocument(Live<SettingEntity>()),   DocDb::ToDocument(Live<NewerGuideEntity>()),
            DocDb::ToDocument(Live<BonusWordEntity>()), DocDb::ToDocument(Live<CorrectWordFirstEntity>())};
    };
    auto stored = [this]
    {
        // Each result is dereferenced without a check, so all six records have to exist in the
        // database once Start has returned.
        return std::vector<DocDb::Document>{DocDb::ToDocument(*Stored<GlobalEntity>()),
                                            DocDb::ToDocument(*Stored<RewardEntity>()),
                                            DocDb::ToDocument(*Stored<SettingEntity>()),
                                            DocDb::ToDocument(*Stored<NewerGuideEntity>()),
                                            DocDb::ToDocument(*Stored<BonusWordEntity>()),
                                            DocDb::ToDocument(*Stored<CorrectWordFirstEntity>())};
    };
    for (const Operation& operation : operations)
    {
        SCOPED_TRACE(operation.Name);
        // Taken anew for each operation, so a change is measured against the state the previous
        // operation left.
        const auto before = stored();
        // Limited offers are one record per id and are not among the six documents, so they are
        // watched by their number.
        const auto offersBefore = StoredAll<LimitGiftEntity>().size();
        // Five days pass before each operation, which gives time-based ones a new time to write
        // and is longer than the three days CheckRegress needs.
        Clock.AdvanceSeconds(5 * 86400);
        operation.Run(*Gdc);
        const auto after = stored();
        // Equality with the live entities shows that nothing is left waiting in memory for a later
        // save.
        EXPECT_EQ(after, live());
        EXPECT_TRUE(after != before || StoredAll<LimitGiftEntity>().size() != offersBefore)
            << "the operation changed nothing";
    }
}

} // namespace
} // namespace PlayerTest
