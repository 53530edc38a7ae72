// The progress rules on their own, over plain records, a set clock and a counting purse.
#include "data/Entity/PlayerProgress.h"

#include "LogCapture.h"
#include "data/Entity/GlobalConst.h"

#include <gtest/gtest.h>
#include <map>

namespace
{

using Game::Entity::PlayerProgress;

// The records, clock, payments and save counts all live in the fixture, and the rules reach them
// through pointers and lambdas that capture it. A test can therefore change a record between two
// calls and read every effect from the members, and a rules object must not outlive its fixture.
class PlayerProgressRules : public testing::Test
{
protected:
    PlayerProgress Rules()
    {
        PlayerProgress::Parts parts;
        parts.global = &_global;
        parts.reward = &_reward;
        parts.guide = &_guide;
        parts.bonusWords = &_bonus;
        parts.firstWords = &_first;
        // Theme 2 alone has a row, with an unlock level of 5. Any other id gives null, which
        // stands for the end of the theme table.
        parts.themeRow = [this](std::int32_t id) -> std::shared_ptr<::ThemeConfigData>
        {
            if (id != 2)
            {
                return nullptr;
            }
            auto row = std::make_shared<::ThemeConfigData>();
            row->id = 2;
            row->unlockcond = 5;
            return row;
        };
        parts.ownTheme = [this](std::int32_t id) { _owned.push_back(id); };
        // Amounts are summed by reason, so a reward paid twice would show up as a doubled sum.
        parts.payCoins = [this](std::int64_t coin, const std::string& reason) { _paid[reason] += coin; };
        parts.now = [this] { return _now; };
        parts.saveGlobal = [this] { ++_saves["global"]; };
        parts.saveReward = [this] { ++_saves["reward"]; };
        parts.saveBonusWords = [this] { ++_saves["bonus"]; };
        parts.saveFirstWords = [this] { ++_saves["first"]; };
        return PlayerProgress(std::move(parts));
    }

    // Sets the levels directly, so no rule runs and no save is counted.
    void At(std::int32_t current, std::int32_t highest)
    {
        _global.CurrentLevel = current;
        _global.UnlockMaxLevel = highest;
    }

    TestSupport::LogCapture _log;
    Game::Entity::GlobalEntity _global;
    Game::Entity::RewardEntity _reward;
    Game::Entity::NewerGuideEntity _guide;
    Game::Entity::BonusWordEntity _bonus;
    Game::Entity::CorrectWordFirstEntity _first;
    std::int64_t _now = 1'700'000'000;
    std::vector<std::int32_t> _owned;
    std::map<std::string, std::int64_t> _paid;
    std::map<std::string, int> _saves;
};

// A find counts only for the level the record stands at, and only once: level 3 is refused while
// the record is at 4, and the second PINK is refused as a repeat.
TEST_F(PlayerProgressRules, ANewHighestLevelRestartsTheFirstFindRecordAndWritesBoth)
{
    At(4, 4);
    _first.RecordLevelID = 4;
    PlayerProgress rules = Rules();
    EXPECT_FALSE(rules.TryAddFirstCorrectWordRecord(3, "PINK"));
    EXPECT_TRUE(rules.TryAddFirstCorrectWordRecord(4, "PINK"));
    EXPECT_FALSE(rules.TryAddFirstCorrectWordRecord(4, "PINK"));
    rules.CheckIncrementLevel();
    EXPECT_EQ(_global.CurrentLevel, 5);
    EXPECT_EQ(_global.UnlockMaxLevel, 5);
    EXPECT_EQ(_first.RecordLevelID, 5);
    EXPECT_TRUE(_first.DicRecordWords.empty());
    // The first-find record is written twice, once for PINK and once for the restart at level 5.
    // The whole map is compared before any lookup by key, because operator[] would add a zero
    // entry.
    EXPECT_EQ(_saves, (std::map<std::string, int>{{"first", 2}, {"global", 1}}));

    // Replaying an old level moves the current level from 2 to 3 but leaves the highest at 5, so
    // the first-find record is neither restarted nor written.
    rules.EntryLevel(2);
    rules.CheckIncrementLevel();
    EXPECT_EQ(_global.CurrentLevel, 3);
    EXPECT_EQ(_global.UnlockMaxLevel, 5);
    EXPECT_EQ(_saves["first"], 2);
}

// Each check is called twice: the first call pays and moves the record on, which is what makes the
// second return false. At level 11 the coin reward due at 10 is reached, and the next one becomes
// 10 + 10 = 20.
TEST_F(PlayerProgressRules, RewardsArePaidThroughThePurseOnceEach)
{
    _reward.NextRewardGoldLevel = 10;
    _reward.RRESULT_GOLD_LEVEL = 10;
    _reward.NextRewardThemeId = 2;
    At(11, 11);
    PlayerProgress rules = Rules();
    bool isGain = false;
    std::int32_t next = 0;
    EXPECT_TRUE(rules.CheckRewardGold(isGain, next));
    EXPECT_TRUE(isGain);
    EXPECT_EQ(next, 10);
    EXPECT_FALSE(rules.CheckRewardGold(isGain, next));
    EXPECT_EQ(_reward.NextRewardGoldLevel, 20);

    std::shared_ptr<::ThemeConfigData> row;
    EXPECT_TRUE(rules.CheckRewardTheme(isGain, row));
    EXPECT_TRUE(isGain);
    EXPECT_EQ(_owned, (std::vector<std::int32_t>{2}));
    EXPECT_FALSE(rules.CheckRewardTheme(isGain, row));
    ASSERT_NE(row, nullptr);
    // The lookup has no row for theme 3, yet the caller still gets a row carrying that id, so it
    // can read the next theme without a null check.
    EXPECT_EQ(row->id, 3);

    _bonus.HasCollectCount = Game::GlobalConst::BounsRewardWordCount;
    std::int32_t gold = 0;
    EXPECT_TRUE(rules.CheckBonusWordReward(gold));
    EXPECT_FALSE(rules.CheckBonusWordReward(gold));
    EXPECT_EQ(_paid,
              (std::map<std::string, std::int64_t>{{"关卡完成", Game::GlobalConst::GAME_LEVELPASS_COIN},
                                                   {"额外单词收集", Game::GlobalConst::BounsRewardGoldNum}}));
    EXPECT_EQ(_saves["reward"], 2);
}

// One day away earns nothing, but the leave time is still cleared and saved. Starting reward at -1
// shows that it is written even when the answer is false.
TEST_F(PlayerProgressRules, AnAbsenceIsSettledOnceWhetherPaidOrNot)
{
    PlayerProgress rules = Rules();
    std::int32_t reward = -1;
    _global.LastLeaveGameTime = _now - Game::GlobalConst::SecPerDay;
    EXPECT_FALSE(rules.CheckRegress(reward));
    EXPECT_EQ(reward, 0);
    EXPECT_EQ(_global.LastLeaveGameTime, 0);
    EXPECT_EQ(_saves["global"], 1);

    // Thirty days are paid only up to the RegressMaxDay limit. The call after that finds a leave
    // time of 0, which means no absence is open, so it neither pays nor saves.
    _global.LastLeaveGameTime = _now - 30 * Game::GlobalConst::SecPerDay;
    EXPECT_TRUE(rules.CheckRegress(reward));
    const std::int64_t most = Game::GlobalConst::RegressMaxDay * Game::GlobalConst::RegressRewardNumPerDay;
    EXPECT_EQ(reward, most);
    EXPECT_FALSE(rules.CheckRegress(reward));
    EXPECT_EQ(_paid["回归奖励"], most);
    EXPECT_EQ(_saves["global"], 2);
}

} // namespace
