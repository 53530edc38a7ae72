// Level progress, themes, settings, tutorial flags and the rating request.
#include "PlayerFixture.h"

namespace PlayerTest
{
namespace
{

using GlobalDataProgress = PlayerFixture;

// A fresh install stands on level 1 with none passed. Passing it moves the current and the highest
// level together, and the first-word record moves on to level 2 without the word noted for level
// 1.
TEST_F(GlobalDataProgress, PassingLevelOneOnAFreshInstall)
{
    Start();
    EXPECT_EQ(Gdc->PassLevel(), 0);
    EXPECT_EQ(Gdc->LastLevel(), 0);
    Gdc->TryAddFirstCorrectWordRecord(1, "PINK");
    Gdc->CheckIncrementLevel();
    EXPECT_EQ(Gdc->CurrentLevel(), 2);
    EXPECT_EQ(Gdc->UnlockMaxLevel(), 2);
    const auto global = Stored<GlobalEntity>();
    EXPECT_EQ(global->CurrentLevel, 2);
    EXPECT_EQ(global->UnlockMaxLevel, 2);
    const auto first = Stored<CorrectWordFirstEntity>();
    EXPECT_EQ(first->RecordLevelID, 2);
    EXPECT_TRUE(first->DicRecordWords.empty());
}

// The earlier state is stored before Start so that it is loaded like a save from a previous run.
// Passing level 3 again moves the current level to 4, while the highest stays at 7.
TEST_F(GlobalDataProgress, PassingAReplayedLevelKeepsTheHighestLevel)
{
    GlobalEntity earlier = EntityFactories::NewGlobalEntity();
    earlier.CurrentLevel = 7;
    earlier.UnlockMaxLevel = 7;
    Store(earlier);
    Start();
    Gdc->EntryLevel(3);
    EXPECT_FALSE(Gdc->RunningMaxLevel());
    EXPECT_FALSE(Gdc->IsFirstPlay());
    Gdc->CheckIncrementLevel();
    EXPECT_EQ(Gdc->CurrentLevel(), 4);
    EXPECT_EQ(Gdc->UnlockMaxLevel(), 7);
    EXPECT_EQ(Stored<GlobalEntity>()->CurrentLevel, 4);
}

// CurrentLevelRequest stands for the level already in play and is not a level number to store: the
// level stays 1 and the first-play flag stays set.
TEST_F(GlobalDataProgress, EntryOfTheCurrentLevelRequestChangesNothing)
{
    Start();
    Gdc->EntryLevel(Game::GlobalConst::CurrentLevelRequest);
    EXPECT_EQ(Gdc->CurrentLevel(), 1);
    EXPECT_TRUE(Stored<GlobalEntity>()->FirstPlay);
}

// One step of a sequence; the theme shown before it is the one the previous row left.
struct ThemeCase
{
    const char* Name;
    std::int32_t Id;
    bool IsDisplay;
    std::int32_t Shown;
    // Pairs of the last and the new theme id, in the order they are sent.
    std::vector<std::pair<int, int>> Signals;
};

// The rows build on each other: the shown theme goes 1, 1, 5, 3, 1. Theme 5 is set quietly, yet
// the next signal is (5, 3), so a quiet change still counts as the last theme.
TEST_F(GlobalDataProgress, SetThemeIdTable)
{
    const std::vector<ThemeCase> cases = {
        {"same theme quietly: nothing", 1, false, 1, {}}, {"same theme announced", 1, true, 1, {{1, 1}}},
        {"new theme quietly", 5, false, 5, {}},           {"new theme announced", 3, true, 3, {{5, 3}}},
        {"back to an owned theme", 1, true, 1, {{3, 1}}},
    };
    Start();
    for (const ThemeCase& c : cases)
    {
        SCOPED_TRACE(c.Name);
        ThemeSignals.clear();
        Gdc->SetThemeId(c.Id, c.IsDisplay);
        EXPECT_EQ(Gdc->ShowThemeId(), c.Shown);
        EXPECT_EQ(Stored<GlobalEntity>()->ShowThemeId, c.Shown);
        std::vector<std::pair<int, int>> fired;
        for (const auto& s : ThemeSignals)
        {
            fired.emplace_back(s.LastThemeId, s.CurThemeId);
        }
        EXPECT_EQ(fired, c.Signals);
    }
    // Setting a theme also makes it owned. Going back to theme 1 adds no second entry, so three
    // ids remain.
    for (int id : {1, 3, 5})
    {
        EXPECT_TRUE(Gdc->IsGainThemeId(id)) << id;
    }
    EXPECT_EQ(Stored<GlobalEntity>()->DicGainThemeId.size(), 3u);
    ThemeSignals.clear();
    // The overload with a single bool keeps the theme and sends the signal again for the one
    // shown.
    Gdc->SetThemeId(true);
    ASSERT_EQ(ThemeSignals.size(), 1u);
    EXPECT_EQ(ThemeSignals[0].CurThemeId, 1);
}

// Ids 0 and 5 lie just outside the range: setting them has to be harmless, and reading them gives
// false.
TEST_F(GlobalDataProgress, PropUnlockOnlyForPropsOneToFour)
{
    Start();
    for (int id = 0; id <= 5; ++id)
    {
        Gdc->SetUnlockProp(id, true);
    }
    EXPECT_FALSE(Gdc->GetPropUnlock(0));
    EXPECT_FALSE(Gdc->GetPropUnlock(5));
    for (int id = 1; id <= 4; ++id)
    {
        EXPECT_TRUE(Gdc->GetPropUnlock(id)) << id;
    }
    EXPECT_TRUE(Stored<NewerGuideEntity>()->HasShowProp4);
}

// The request is due from level 41 on and stays due at 42 and 60 until SetRate is called. The
// restart shows that the answer is stored.
TEST_F(GlobalDataProgress, RatingIsAskedFromLevelFortyOneOnce)
{
    Start();
    const std::vector<std::pair<int, bool>> cases = {{40, false}, {41, true}, {42, true}, {60, true}};
    for (const auto& [level, due] : cases)
    {
        Gdc->EntryLevel(level);
        EXPECT_EQ(Gdc->IsRate(), due) << level;
    }
    Gdc->SetRate();
    EXPECT_FALSE(Gdc->IsRate());
    Stop();
    Start();
    EXPECT_FALSE(Gdc->IsRate());
}

// Pictures and quotes have separate flags, so the first quotes challenge is still true after the
// picture one was used up.
TEST_F(GlobalDataProgress, FirstPictureChallengeIsTrueOnceAcrossRestarts)
{
    Start();
    EXPECT_TRUE(Gdc->TryEnterGameOfPhoto());
    EXPECT_FALSE(Gdc->TryEnterGameOfPhoto());
    Stop();
    Start();
    EXPECT_FALSE(Gdc->TryEnterGameOfPhoto());
    EXPECT_TRUE(Gdc->TryEnterGameOfQuotes());
}

// With minLevel 3 the tip is due just when the highest level is 4. Level 5 gives false, so a tip
// missed at 4 is not caught up.
TEST_F(GlobalDataProgress, DailyUnlockTipAtTheLevelAfterTheRemoteUnlockLevel)
{
    Induce->Unlock.minLevel = 3;
    Start();
    const std::vector<std::pair<int, bool>> cases = {{3, false}, {4, true}, {5, false}};
    for (const auto& [front, due] : cases)
    {
        Live<GlobalEntity>().UnlockMaxLevel = front;
        EXPECT_EQ(Gdc->IsCanShowDailyUnlockTip(), due) << front;
    }
    Live<GlobalEntity>().UnlockMaxLevel = 4;
    Induce->Unlock.showGuide = 0;
    EXPECT_FALSE(Gdc->IsCanShowDailyUnlockTip());
    // Opened again so that the last refusal can come only from the flag SetDailyUnlockTip sets.
    Induce->Unlock.showGuide = 1;
    Gdc->SetDailyUnlockTip();
    EXPECT_FALSE(Gdc->IsCanShowDailyUnlockTip());
}

// Sound is left alone and has to stay on, which shows that saving two settings does not disturb
// the third.
TEST_F(GlobalDataProgress, SettingsSurviveARestart)
{
    Start();
    Gdc->SetChangeMusic(false);
    Gdc->SetChangeNoti(true);
    Stop();
    Start();
    EXPECT_FALSE(Gdc->IsMusicOn());
    EXPECT_TRUE(Gdc->IsSoundOn());
    EXPECT_TRUE(Gdc->IsNotiOn());
}

} // namespace
} // namespace PlayerTest
