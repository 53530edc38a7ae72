// The parts of level planning on small theme fixtures: the word index, the theme scheduler, the
// word picks and the planner that joins them.
#include "contentlib/LevelPlanner.h"

#include "contentlib/Blocklist.h"
#include "contentlib/ThemeScheduler.h"
#include "contentlib/WordIndex.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

using ContentLib::LevelPlan;
using ContentLib::LevelPlanner;
using ContentLib::Random;
using ContentLib::ThemeCatalogue;
using ContentLib::ThemeScheduler;
using ContentLib::WordIndex;
using ContentLib::WordUses;

namespace
{

// Three themes of common words and one of rare ones; CAT serves two themes.
const ThemeCatalogue& Fixture()
{
    static const ThemeCatalogue themes =
        ThemeCatalogue::Parse("# PETS\nCAT 10\nDOG 10\nFISH 10\nHEN 20\nRAT 35\n"
                              "# TOOLS\nSAW 10\nAXE 10\nFILE 10\nRAKE 20\nHOE 35\n"
                              "# JUNGLE\nAPE 10\nCAT 20\nBOA 20\nTIGER 35\nLION 35\n"
                              "# RARE\nOKAPI 70\nZEBU 70\nKUDU 70\nGAUR 70\n");
    return themes;
}

std::size_t ThemeNamed(const std::string& title)
{
    const auto& themes = Fixture().Themes();
    for (std::size_t t = 0; t < themes.size(); ++t)
    {
        if (themes[t].title == title)
        {
            return t;
        }
    }
    return themes.size();
}

} // namespace

TEST(WordIndex, NumbersEachWordOnceAcrossThemesThenTheExtraWords)
{
    const auto blocklist = ContentLib::Blocklist::Parse("HOE\n");
    const WordIndex index(Fixture().Themes(), blocklist, {"PINK", "CAT"});
    const auto pets = ThemeNamed("PETS");
    const auto jungle = ThemeNamed("JUNGLE");
    EXPECT_EQ(index.Ids(pets)[0], index.Ids(jungle)[1]) << "CAT is one word in two themes";
    EXPECT_EQ(index.IdOf("CAT"), 0);
    EXPECT_EQ(index.IdOf("PINK"), static_cast<int>(index.Size()) - 1)
        << "extra words come last, repeats once";
    EXPECT_EQ(index.IdOf("PUMA"), -1);
    // The traits are those of the word in each theme.
    EXPECT_EQ(index.Traits(pets)[0].familiarity, 10);
    EXPECT_EQ(index.Traits(jungle)[1].familiarity, 20);
    EXPECT_EQ(index.Traits(jungle)[3].length, 5);
    EXPECT_TRUE(index.Blocked(index.IdOf("HOE")));
    EXPECT_FALSE(index.Blocked(index.IdOf("SAW")));
}

// The scheduler's order and rules, on the fixture, for a level of three words of up to five
// letters drawn from the small word list.
class ThemeSchedulerTest : public ::testing::Test
{
protected:
    ThemeSchedulerTest()
        : _index(Fixture().Themes(), ContentLib::Blocklist::Parse("")), _uses(_index.Size()),
          _scheduler(Fixture().Themes(), _index)
    {
    }

    ContentLib::ThemeSchedule Schedule(int level, int count = 3, int familiarity = 35)
    {
        Random random(7);
        return _scheduler.Schedule(level, count, 5, familiarity, _uses, random);
    }

    WordIndex _index;
    WordUses _uses;
    ThemeScheduler _scheduler;
};

TEST_F(ThemeSchedulerTest, ATakenThemeRestsAndComesBackBehindTheUnused)
{
    const auto pets = ThemeNamed("PETS");
    _scheduler.Visit(pets, 100, {0, 1, 2});
    const auto resting = Schedule(100 + ContentLib::ThemeGap - 1);
    EXPECT_EQ(std::count(resting.themes.begin(), resting.themes.end(), pets), 0);
    const auto rested = Schedule(100 + ContentLib::ThemeGap);
    ASSERT_FALSE(rested.themes.empty());
    EXPECT_EQ(rested.themes.back(), pets) << "the theme used once waits behind those never used";
    // RARE has no word in the small word list: it is not scheduled at all.
    EXPECT_EQ(std::count(rested.themes.begin(), rested.themes.end(), ThemeNamed("RARE")), 0);
    EXPECT_EQ(rested.rules.familiarity, 35);
    EXPECT_EQ(rested.rules.gap, ContentLib::WordGap);
}

TEST_F(ThemeSchedulerTest, WordsStillRestingAreNotFresh)
{
    const auto tools = ThemeNamed("TOOLS");
    _uses.Use(_index.IdOf("SAW"), 500);
    const ContentLib::WordRules rules{35, ContentLib::WordGap, 5};
    EXPECT_FALSE(_scheduler.IsFresh(tools, 0, 500 + ContentLib::WordGap - 1, rules, _uses));
    EXPECT_TRUE(_scheduler.IsFresh(tools, 0, 500 + ContentLib::WordGap, rules, _uses));
    for (int use = 1; use < ContentLib::MaxUses; ++use)
    {
        _uses.Use(_index.IdOf("SAW"), 500);
    }
    EXPECT_FALSE(_scheduler.IsFresh(tools, 0, 2000, rules, _uses)) << "worn out after MaxUses";
    EXPECT_FALSE(_scheduler.IsFresh(ThemeNamed("JUNGLE"), 3, 2000, {35, 0, 4}, _uses)) << "TIGER is too long";
}

TEST_F(ThemeSchedulerTest, RulesLoosenOnlyWhenNoThemeHasEnoughWords)
{
    // Five words of the small list: no theme has them, rarer words are let in.
    const auto wide = Schedule(20, 5, 10);
    EXPECT_GT(wide.rules.familiarity, 10);
    EXPECT_FALSE(wide.themes.empty());
    // More words than any theme holds: the least recently used theme alone, any word.
    _scheduler.Rest(ThemeNamed("PETS"), 1);
    const auto none = Schedule(20, 6);
    ASSERT_EQ(none.themes.size(), 1u);
    EXPECT_NE(none.themes.front(), ThemeNamed("PETS"));
    EXPECT_EQ(none.rules.familiarity, 99);
    EXPECT_EQ(none.rules.gap, 0);
}

TEST_F(ThemeSchedulerTest, AThemeWhoseFreshWordsAreItsLastVisitsWaits)
{
    // PETS came once and brought all its words; TOOLS came twice but brought none of its words:
    // the theme used less waits, since it would bring the player only words had from it before.
    _scheduler.Visit(ThemeNamed("PETS"), 1, {0, 1, 2, 3, 4});
    _scheduler.Visit(ThemeNamed("TOOLS"), 1, {});
    _scheduler.Visit(ThemeNamed("TOOLS"), 2, {});
    const auto schedule = Schedule(300);
    const auto at = [&](const std::string& title)
    {
        return std::find(schedule.themes.begin(), schedule.themes.end(), ThemeNamed(title)) -
               schedule.themes.begin();
    };
    EXPECT_LT(at("TOOLS"), at("PETS"));
}

TEST(PickWords, TakesANewSetNearTheLettersAimedAtWithNoWordInsideAnother)
{
    const auto themes =
        ThemeCatalogue::Parse("# SHOP\nCAT 10\nCATS 10\nMOP 10\nPAIL 10\nBROOM 10\nDUSTER 10\n");
    const auto& theme = themes.Themes()[0];
    const WordIndex index(themes.Themes(), ContentLib::Blocklist::Parse(""));
    const std::vector<std::size_t> pool = {0, 1, 2, 3, 4, 5};
    LevelPlan plan;
    plan.targetLetters = 11;
    Random random(3);
    std::set<std::vector<int>> used;
    const auto pick = ContentLib::PickWords(theme, index.Ids(0), pool, plan, 3, used, random);
    ASSERT_FALSE(pick.empty());
    std::vector<std::string> words;
    int letters = 0;
    for (const auto i : pick)
    {
        words.push_back(theme.words[i]);
        letters += static_cast<int>(theme.words[i].size());
    }
    EXPECT_TRUE(ContentLib::ReadsApart(words)) << "CAT reads inside CATS";
    EXPECT_LE(std::abs(letters - plan.targetLetters), 1);
    // The same pick once used is never made again.
    std::vector<int> key;
    for (const auto i : pick)
    {
        key.push_back(index.Ids(0)[i]);
    }
    std::sort(key.begin(), key.end());
    used.insert(key);
    Random again(3);
    const auto next = ContentLib::PickWords(theme, index.Ids(0), pool, plan, 3, used, again);
    EXPECT_NE(next, pick);
    // A pool whose shortest words already pass the letters aimed at gives nothing.
    plan.targetLetters = 4;
    Random short_(3);
    EXPECT_TRUE(ContentLib::PickWords(theme, index.Ids(0), {4, 5, 3}, plan, 3, {}, short_).empty());
}

TEST(PickWords, TheLastResortTakesTheShortestWordsThatMakeANewSet)
{
    const auto themes = ThemeCatalogue::Parse("# SHOP\nBROOM 10\nMOP 10\nPAIL 10\nRAG 10\nCAT 10\nCATS 10\n");
    const auto& theme = themes.Themes()[0];
    const WordIndex index(themes.Themes(), ContentLib::Blocklist::Parse(""));
    const auto pick = ContentLib::PickShortest(theme, index.Ids(0), {0, 1, 2, 3}, 3, {});
    EXPECT_EQ(pick, (std::vector<std::size_t>{1, 3, 2})) << "MOP, RAG, PAIL";
    // CAT and CATS read one inside the other: no set of three from them and MOP.
    EXPECT_TRUE(ContentLib::PickShortest(theme, index.Ids(0), {4, 5, 1}, 3, {}).empty());
}

TEST(LevelPlanner, PlansTheGamesFirstLevelThenRestedThemesAndNewSets)
{
    // Enough small themes that every rule can hold for the first levels.
    std::string text = "# COLORS\nPINK 10\nBLACK 10\nRED 10\nBLUE 10\n";
    const char* letters = "ABCDEFGHIJKLMNOP";
    for (int t = 0; t < 16; ++t)
    {
        text += std::string("# THEME ") + letters[t] + "\n";
        for (int w = 0; w < 8; ++w)
        {
            text += std::string(1, letters[t]) + static_cast<char>('A' + w) + "Q" +
                    static_cast<char>('R' + w % 5) + " 10\n";
        }
    }
    const auto themes = ThemeCatalogue::Parse(text);
    LevelPlanner planner(themes.Themes());
    EXPECT_EQ(planner.Next(), 1);
    const auto first = planner.PlanNext();
    EXPECT_EQ(first.words, (std::vector<std::string>{"PINK", "BLACK", "RED"}));
    std::map<std::size_t, int> lastOfTheme;
    std::set<std::set<std::string>> sets;
    for (int level = 2; level <= 60; ++level)
    {
        ASSERT_EQ(planner.Next(), level);
        const auto plan = planner.PlanNext();
        ASSERT_GE(plan.words.size(), 3u) << level;
        if (level < 1 + ContentLib::ThemeGap)
        {
            EXPECT_NE(themes.Themes()[plan.theme].title, "COLORS") << "COLORS rests after level 1: " << level;
        }
        if (lastOfTheme.count(plan.theme) != 0)
        {
            EXPECT_GE(level - lastOfTheme[plan.theme], ContentLib::ThemeGap) << level;
        }
        lastOfTheme[plan.theme] = level;
        EXPECT_TRUE(sets.insert({plan.words.begin(), plan.words.end()}).second)
            << "set used twice at " << level;
        EXPECT_TRUE(std::is_sorted(plan.words.begin(), plan.words.end(),
                                   [](const auto& a, const auto& b)
                                   { return a.size() != b.size() ? a.size() < b.size() : a < b; }));
        EXPECT_EQ(plan.targetLetters, ContentLib::TargetLetters(level));
        EXPECT_EQ(plan.openWords, ContentLib::OpenWords(level));
    }
}
