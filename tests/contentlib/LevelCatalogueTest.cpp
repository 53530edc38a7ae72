// Every numbered level is well formed and solvable; content ids never repeat; dailies are stable.
#include "contentlib/LevelCatalogue.h"

#include "contentlib/Board.h"
#include "contentlib/BoardQuality.h"
#include "contentlib/Difficulty.h"
#include "contentlib/Solver.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <map>
#include <set>
#include <thread>

using ContentLib::LevelCatalogue;
using ContentLib::ThemeCatalogue;

// Checks the built-in theme lists, and the levels and dailies that a catalogue makes from them,
// against fixed limits and a pinned digest. The parsing tests feed short texts to
// ThemeCatalogue::Parse, while the plain level tests build their own LevelCatalogue. The
// LevelSweep fixture generates levels 2 to LevelCount once, judges each start board and records a
// LevelPlay in the shared _plays, in level order. Its tests read that list without changing it,
// and those on rests and returning themes need the order, since they take the last entry seen as
// the previous visit.
TEST(ThemeCatalogue, CuratedListsHoldEnoughFamiliarWords)
{
    const auto& themes = ThemeCatalogue::Builtin().Themes();
    ASSERT_GE(themes.size(), 250u);
    std::set<std::string> distinct;
    for (const auto& theme : themes)
    {
        distinct.insert(theme.words.begin(), theme.words.end());
        EXPECT_GE(theme.words.size(), 8u) << theme.title;
        for (const auto& word : theme.words)
        {
            EXPECT_GE(word.size(), 3u);
            EXPECT_LE(word.size(), 7u);
        }
    }
    // A word may stand in several themes; the set counts it once, so copying words between lists
    // does not help reach this total.
    EXPECT_GE(distinct.size(), 4000u);
}

// Lower numbers mean more familiar words, so an ascending list opens with its best known word, and
// equal neighbours pass. The size check comes first because familiarity[i] belongs to words[i]:
// the two vectors must stay parallel.
TEST(ThemeCatalogue, BuiltinListsRunFromTheMostFamiliarWord)
{
    for (const auto& theme : ThemeCatalogue::Builtin().Themes())
    {
        ASSERT_EQ(theme.familiarity.size(), theme.words.size()) << theme.title;
        EXPECT_TRUE(std::is_sorted(theme.familiarity.begin(), theme.familiarity.end())) << theme.title;
        EXPECT_LE(theme.familiarity.front(), 35) << theme.title << " opens with a rare word";
    }
}

TEST(ThemeCatalogue, ParseReadsFamiliarityAndSkipsSenseLines)
{
    // The "@" line adds no word, and a number that cannot be read does not cost the word its
    // place: KITE is kept with 10.
    const auto catalogue = ThemeCatalogue::Parse("# BIRDS\n@ bird.1\nOWL 10\nWREN 35\nKITE x\n");
    ASSERT_EQ(catalogue.Themes().size(), 1u);
    EXPECT_EQ(catalogue.Themes()[0].words, (std::vector<std::string>{"OWL", "WREN", "KITE"}));
    EXPECT_EQ(catalogue.Themes()[0].familiarity, (std::vector<int>{10, 35, 10}));
}

TEST(ThemeCatalogue, ParseSkipsBadLinesAndRepeats)
{
    // WORD comes before any heading and has no theme to join; " owl" is indented and lower case,
    // the second OWL is a repeat, TOOLONGWORD has eleven letters and AB two. "CROW " survives with
    // its trailing space dropped. EMPTY gathers no words, so no theme is made of it.
    const auto catalogue =
        ThemeCatalogue::Parse("WORD\n# BIRDS\nOWL\n owl\nOWL\nCROW \nTOOLONGWORD\nAB\n# EMPTY\n");
    ASSERT_EQ(catalogue.Themes().size(), 1u);
    EXPECT_EQ(catalogue.Themes()[0].title, "BIRDS");
    EXPECT_EQ(catalogue.Themes()[0].words, (std::vector<std::string>{"OWL", "CROW"}));
}

TEST(LevelCatalogue, EveryLevelIsSettledSizedAndSolvable)
{
    const LevelCatalogue catalogue(ThemeCatalogue::Builtin());
    std::set<std::string> contentIds;
    ContentLib::Solver solver;
    for (int level = 1; level <= LevelCatalogue::LevelCount; ++level)
    {
        const auto content = catalogue.Level(level);
        ASSERT_TRUE(content) << "level " << level;
        EXPECT_EQ(content->levelId, level);
        const auto board = ContentLib::Board::Parse(content->mtx, content->rows, content->cols);
        ASSERT_TRUE(board) << "level " << level << ": " << content->mtx;
        EXPECT_TRUE(board->IsSettled()) << "level " << level;
        // Equal counts mean the board holds exactly the letters of its answers: no filler letters,
        // and no letter shared by two answers.
        EXPECT_EQ(board->LetterCounts(), ContentLib::CountLetters(content->words)) << "level " << level;
        EXPECT_EQ(solver.Solve(*board, content->words), ContentLib::Verdict::Solvable) << "level " << level;
        // insert reports false in `second` when an earlier level already gave this id.
        EXPECT_TRUE(contentIds.insert(content->contentId).second) << "level " << level;
    }
}

namespace
{

// What a player meets on one level: the start board judged, and the directions of one solution.
struct LevelPlay
{
    int level = 0;
    std::string theme;
    std::vector<std::string> answers;
    double difficulty = 0;
    int words = 0;
    int cells = 0;
    // Judged before any word is removed, so `readable` leaves out answers that come into line only
    // after others have fallen.
    ContentLib::BoardQuality start;
    // These flags describe the one solution the solver returned; another order of play could use
    // other directions.
    bool across = false;
    bool down = false;
    // Leftward or downward. Rows count from the bottom, so a downward word runs against the y
    // axis.
    bool backward = false;
};

// Every numbered level after the first, generated and judged once for the sweep's tests.
class LevelSweep : public ::testing::Test
{
protected:
    // Runs once before the suite's first test, so the costly generation and solving is not
    // repeated per test. A failed ASSERT returns from here early and leaves _plays short, which
    // the size check in the first sweep test reports.
    static void SetUpTestSuite()
    {
        const LevelCatalogue catalogue(ThemeCatalogue::Builtin());
        ContentLib::Solver solver;
        for (int level = 2; level <= LevelCatalogue::LevelCount; ++level)
        {
            const auto content = catalogue.Level(level);
            ASSERT_TRUE(content) << level;
            const auto board = ContentLib::Board::Parse(content->mtx, content->rows, content->cols);
            ASSERT_TRUE(board) << level;
            LevelPlay play;
            play.level = level;
            play.theme = content->theme;
            play.answers = content->words;
            play.difficulty =
                ContentLib::MeasureDifficulty(*board, content->words, catalogue.FamiliarityOf(*content))
                    .score;
            play.words = static_cast<int>(content->words.size());
            play.cells = content->rows * content->cols;
            play.start = ContentLib::AssessBoard(*board, content->words);
            std::vector<ContentLib::SolveStep> steps;
            ASSERT_EQ(solver.Solve(*board, content->words, &steps), ContentLib::Verdict::Solvable) << level;
            for (const auto& step : steps)
            {
                const auto d = step.run.direction;
                // Each step adds to the flags and never clears one: a leftward step sets both
                // across and backward, an upward step sets down alone.
                play.across |= d == ContentLib::Direction::Rightward || d == ContentLib::Direction::Leftward;
                play.down |= d == ContentLib::Direction::Upward || d == ContentLib::Direction::Downward;
                play.backward |= d == ContentLib::Direction::Leftward || d == ContentLib::Direction::Downward;
            }
            _plays.push_back(play);
        }
    }

    // Setup appends, so entries left behind would be doubled if the suite ran again in the same
    // process, as with --gtest_repeat.
    static void TearDownTestSuite() { _plays.clear(); }

    // Share of the levels from `first` to `last` (and of at least `cells` cells) for which `test` holds.
    template <typename Test> static double Share(int first, int last, Test test, int cells = 0)
    {
        int count = 0;
        int hits = 0;
        for (const auto& play : _plays)
        {
            // The cell filter narrows the total as well as the hits: with 49 the result is the
            // share among boards of at least 49 cells, not among all levels in the range.
            if (play.level >= first && play.level <= last && play.cells >= cells)
            {
                ++count;
                hits += test(play) ? 1 : 0;
            }
        }
        // An empty selection gives 0, which fails the lower bounds asked of a share instead of
        // dividing by zero. An upper bound would still pass.
        return count == 0 ? 0.0 : static_cast<double>(hits) / count;
    }

    // Mean share of the answers that cannot be read at the start, over levels `first` to `last`.
    static double HiddenShare(int first, int last)
    {
        double sum = 0;
        int count = 0;
        for (const auto& play : _plays)
        {
            if (play.level >= first && play.level <= last)
            {
                // With 8 answers of which 2 are readable, a level adds 1 - 2/8 = 0.75. Each level
                // weighs the same, however many answers it has.
                sum += 1.0 - static_cast<double>(play.start.readable) / play.words;
                ++count;
            }
        }
        return count == 0 ? 0.0 : sum / count;
    }

    static std::vector<LevelPlay> _plays;
};

// GoogleTest makes a new fixture object for every test, so the sweep has to live in a static
// member to be shared.
std::vector<LevelPlay> LevelSweep::_plays;

constexpr int Last = LevelCatalogue::LevelCount;

} // namespace

TEST_F(LevelSweep, NoLevelAfterTheTenthShowsEveryAnswerAtTheStart)
{
    // Levels 2 to Last make Last - 1 entries. Without this check a sweep cut short would pass the
    // loop below with little or nothing examined.
    ASSERT_EQ(_plays.size(), static_cast<std::size_t>(Last - 1));
    for (const auto& play : _plays)
    {
        if (play.level > 10)
        {
            EXPECT_LT(play.start.readable, play.words) << "level " << play.level;
        }
    }
}

TEST_F(LevelSweep, MostLevelsShowOneOrTwoAnswersAtTheStart)
{
    const auto fewOpen = [](const LevelPlay& play) { return play.start.readable <= 2; };
    EXPECT_GE(Share(11, Last, fewOpen), 0.95);
    // 49 cells is a 7 by 7 board; the larger boards are held to a stricter share.
    EXPECT_GE(Share(11, Last, fewOpen, 49), 0.99);
}

TEST_F(LevelSweep, NoRowOrColumnHoldsTwoAnswersEndToEnd)
{
    for (const auto& play : _plays)
    {
        EXPECT_FALSE(play.start.joinedAnswers) << "level " << play.level;
    }
}

TEST_F(LevelSweep, AccidentalCopiesOfAnswersAreRare)
{
    EXPECT_LE(Share(2, Last, [](const LevelPlay& play) { return play.start.extraReadings > 0; }), 0.02);
}

TEST_F(LevelSweep, AnswersLieAcrossAndDownAndBothWays)
{
    const auto mixed = [](const LevelPlay& play) { return play.across && play.down; };
    EXPECT_GE(Share(11, Last, mixed), 0.85);
    EXPECT_GE(Share(11, Last, mixed, 49), 0.9);
    EXPECT_GE(Share(2, Last, [](const LevelPlay& play) { return play.backward; }), 0.95);
}

TEST_F(LevelSweep, LaterLevelsHideMoreAnswersAtTheStart)
{
    // Levels 301 to 600 are left out, so the middle and late means are taken from stretches well
    // apart.
    const double early = HiddenShare(2, 10);
    const double middle = HiddenShare(11, 300);
    const double late = HiddenShare(601, Last);
    EXPECT_GT(early, 0.2);
    EXPECT_LT(early, middle);
    EXPECT_LT(middle, late);
    EXPECT_GT(late, 0.75);
}

TEST(LevelCatalogue, LevelsGrowFromThreeWordsOnFiveByFiveToEightOnSevenBySeven)
{
    const LevelCatalogue catalogue(ThemeCatalogue::Builtin());
    const auto early = catalogue.Level(2);
    const auto late = catalogue.Level(LevelCatalogue::LevelCount);
    ASSERT_TRUE(early && late);
    EXPECT_EQ(early->RcText(), "5,5");
    EXPECT_EQ(early->words.size(), 3u);
    EXPECT_EQ(late->RcText(), "7,7");
    EXPECT_GE(late->words.size(), 7u);
    for (const auto& word : early->words)
    {
        EXPECT_LE(word.size(), 5u);
    }
}

TEST(LevelCatalogue, TheFirstLevelIsTheGamesOwn)
{
    const LevelCatalogue catalogue(ThemeCatalogue::Builtin());
    const auto first = catalogue.Level(1);
    ASSERT_TRUE(first);
    // rfind with position 0 can match only at the start, so a result of 0 means the JSON begins
    // with this text. The rest of the content id is left open.
    EXPECT_EQ(first->ToJson().rfind(R"({"level_id":1,"content_id":"1-)", 0), 0u);
    EXPECT_EQ(first->WordsText(), "PINK,BLACK,RED");
    // Rows run from the top, five cells each. PINK reads down the second column; removing it drops
    // the C above into the bottom row, which then reads BLACK leftward. Once that is gone, RED
    // falls and reads rightward.
    EXPECT_EQ(first->mtx, "0C0000P0000I0000NREDKKALB");
}

TEST(LevelCatalogue, IsDeterministicAndBounded)
{
    // Two separate catalogues, so agreement cannot come from one of them handing back a plan it
    // had kept.
    const LevelCatalogue a(ThemeCatalogue::Builtin());
    const LevelCatalogue b(ThemeCatalogue::Builtin());
    for (const int level : {2, 99, 1234, LevelCatalogue::LevelCount})
    {
        EXPECT_EQ(a.Level(level)->ToJson(), b.Level(level)->ToJson());
    }
    // The smallest int is included because arithmetic such as level - 1 would overflow on it; the
    // range has to be checked first.
    for (const int level : {0, -1, LevelCatalogue::LevelCount + 1, std::numeric_limits<int>::min()})
    {
        EXPECT_FALSE(a.Level(level)) << level;
    }
}

TEST(LevelCatalogue, DailyIsDeterministicPerDate)
{
    const LevelCatalogue catalogue(ThemeCatalogue::Builtin());
    const auto day = catalogue.Daily("2024-02-29");
    ASSERT_TRUE(day);
    // A daily's level id is its date written as one number, year, month and day.
    EXPECT_EQ(day->levelId, 20240229);
    EXPECT_EQ(day->ToJson(), catalogue.Daily("2024-02-29")->ToJson());
    EXPECT_NE(day->contentId, catalogue.Daily("2024-03-01")->contentId);
    EXPECT_TRUE(ContentLib::IsSolvable(day->mtx, day->rows, day->cols, day->words));
    // Among these are a leap day in a common year, a month 13, a day 32, a month of one digit, a
    // year of two and the wrong separator: both the shape and the calendar must be checked.
    for (const char* bad :
         {"2023-02-29", "2024-13-01", "2024-1-01", "24-01-01", "2024-01-32", "", "2024/01/01"})
    {
        EXPECT_FALSE(catalogue.Daily(bad)) << bad;
    }
}

// The content the catalogue gives, pinned: levels 1 to 300 and every tenth after, and the dailies
// of January 2027, digested together. A change to how levels are planned or built that is meant
// to leave the content alone must leave this digest alone; a change of the content itself (the
// theme lists, the rules) changes every content id the players' saves hold, and this digest with
// it, on purpose.
TEST(LevelCatalogue, ContentIsPinnedByItsDigest)
{
    const LevelCatalogue catalogue(ThemeCatalogue::Builtin());
    std::uint64_t digest = 0xCBF29CE484222325ull;
    const auto add = [&digest](const std::string& text)
    {
        // The newline marks where each text ends, so moving characters from one text to the next
        // changes the digest.
        for (const char c : text + "\n")
        {
            // Unsigned 64-bit multiplication wraps by definition, and the cast keeps a signed char
            // from extending its sign into the high bits, so platforms agree. Order matters too:
            // swapping two texts gives another digest.
            digest = (digest ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
        }
    };
    // The step is taken from the current level: 299 goes to 300, then 300 goes to 310, 320 and so
    // on.
    for (int level = 1; level <= LevelCatalogue::LevelCount; level += level < 300 ? 1 : 10)
    {
        const auto content = catalogue.Level(level);
        ASSERT_TRUE(content) << level;
        add(content->ToJson());
    }
    for (int day = 1; day <= 31; ++day)
    {
        // Days below 10 need the leading zero, since Daily refuses a date with a one-digit part.
        const auto content =
            catalogue.Daily("2027-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day));
        ASSERT_TRUE(content) << day;
        add(content->ToJson());
    }
    // On failure the new digest is printed in hex, ready to replace this one when the content was
    // changed on purpose.
    EXPECT_EQ(digest, 0xB2AF3045FD0AB1F0ull) << std::hex << "0x" << digest;
}

TEST_F(LevelSweep, NoAnswerSetComesTwice)
{
    std::map<std::vector<std::string>, int> seen;
    for (const auto& play : _plays)
    {
        // Sorted in a copy, so the same answers in another order count as a repeat while the
        // shared _plays stays as it was.
        auto key = play.answers;
        std::sort(key.begin(), key.end());
        // emplace leaves an existing entry alone, so `at` still names the earlier level when the
        // key is already there.
        const auto [at, added] = seen.emplace(key, play.level);
        EXPECT_TRUE(added) << "level " << play.level << " repeats the answers of level " << at->second;
    }
}

// A theme that comes back brings mostly words the player has not had from it on its last visit,
// and no two themes of the catalogue share four words (they would come back as each other).
TEST_F(LevelSweep, AReturningThemeBringsMostlyFreshWords)
{
    std::map<std::string, std::vector<std::string>> lastVisit;
    double echo = 0;
    int returns = 0;
    int mostlyOld = 0;
    for (const auto& play : _plays)
    {
        if (const auto last = lastVisit.find(play.theme); last != lastVisit.end())
        {
            int again = 0;
            for (const auto& word : play.answers)
            {
                again += std::count(last->second.begin(), last->second.end(), word) > 0 ? 1 : 0;
            }
            // Two old words among five answers give 0.4, which adds to the mean but not to
            // mostlyOld; exactly half does not count as mostly old either.
            const double share = static_cast<double>(again) / static_cast<double>(play.answers.size());
            echo += share;
            mostlyOld += share > 0.5 ? 1 : 0;
            ++returns;
        }
        // Stored after the comparison, or the visit would be compared with itself. It replaces the
        // older visit, so words from two visits back count as fresh.
        lastVisit[play.theme] = play.answers;
    }
    // Makes sure the two averages rest on many returns, and keeps the divisions below from
    // dividing by zero.
    ASSERT_GT(returns, 1000);
    EXPECT_LT(echo / returns, 0.42);
    EXPECT_LT(static_cast<double>(mostlyOld) / returns, 0.3);
    const auto& themes = ThemeCatalogue::Builtin().Themes();
    for (std::size_t a = 0; a < themes.size(); ++a)
    {
        // Starting after `a` compares each pair once and no theme with itself.
        for (std::size_t b = a + 1; b < themes.size(); ++b)
        {
            int shared = 0;
            for (const auto& word : themes[b].words)
            {
                shared += std::count(themes[a].words.begin(), themes[a].words.end(), word) > 0 ? 1 : 0;
            }
            EXPECT_LT(shared, 4) << themes[a].title << " and " << themes[b].title;
        }
    }
}

TEST_F(LevelSweep, WordsAndThemesRest)
{
    std::map<std::string, std::vector<int>> uses;
    std::map<std::string, int> themeLast;
    for (const auto& play : _plays)
    {
        for (const auto& word : play.answers)
        {
            auto& list = uses[word];
            if (!list.empty())
            {
                // Levels arrive in ascending order, so checking against the latest use covers the
                // earlier ones as well. A word used at level 100 may come back at 150, not at 149.
                EXPECT_GE(play.level - list.back(), 50) << word << " at level " << play.level;
            }
            list.push_back(play.level);
        }
        if (const auto last = themeLast.find(play.theme); last != themeLast.end())
        {
            EXPECT_GE(play.level - last->second, 10) << play.theme << " at level " << play.level;
        }
        themeLast[play.theme] = play.level;
    }
    for (const auto& [word, list] : uses)
    {
        // Counts uses from level 2 on, as the sweep does not hold level 1.
        EXPECT_LE(list.size(), 8u) << word;
    }
}

TEST_F(LevelSweep, DifficultyClimbsBandAfterBandWithoutACliff)
{
    // Bands of 100 levels; the first band starts at level 2 (level 1 is the game's own).
    std::vector<double> sums(LevelCatalogue::LevelCount / 100, 0.0);
    std::vector<int> counts(sums.size(), 0);
    for (const auto& play : _plays)
    {
        // Levels 2 to 100 go to band 0 and 101 to 200 to band 1. LevelCount has to be a multiple
        // of 100: with 250 levels there would be two sums, and level 201 would index a third.
        const auto band = static_cast<std::size_t>((play.level - 1) / 100);
        sums[band] += play.difficulty;
        ++counts[band];
    }
    for (std::size_t band = 1; band < sums.size(); ++band)
    {
        const double before = sums[band - 1] / counts[band - 1];
        const double now = sums[band] / counts[band];
        EXPECT_GT(now, before) << "band " << band + 1;
        // Each band is measured against the one just before it: after a mean of 20 the next must
        // be above 20 and at most 23.
        EXPECT_LE(now, before * 1.15) << "band " << band + 1;
    }
}

// Levels are planned as they are first asked for, each after every level before it: asked for
// out of order, from several threads at once, every plan is the one of planning all in a row.
TEST(LevelCatalogue, PlansAskedForOutOfOrderAndAtOnceMatchPlanningInARow)
{
    const LevelCatalogue inRow(ThemeCatalogue::Builtin());
    for (int level = 1; level <= LevelCatalogue::LevelCount; ++level)
    {
        // Called for its effect alone: asking in ascending order plans one level at a time and
        // makes the reference for the comparison below.
        inRow.PlanOf(level);
    }
    const LevelCatalogue asked(ThemeCatalogue::Builtin());
    EXPECT_EQ(asked.PlanOf(1).words, (std::vector<std::string>{"PINK", "BLACK", "RED"}));
    std::vector<std::thread> threads;
    // Sized before the threads start, so each writes its own element and the vector never
    // reallocates under them; no lock is needed here.
    std::vector<const ContentLib::LevelPlan*> seen(4);
    const int levels[] = {LevelCatalogue::LevelCount, 17, 1200, 601};
    for (std::size_t i = 0; i < seen.size(); ++i)
    {
        // `i` is captured by value because the loop moves on while the thread runs. The rest is
        // captured by reference and outlives the threads, which are joined below.
        threads.emplace_back([&, i] { seen[i] = &asked.PlanOf(levels[i]); });
    }
    for (auto& thread : threads)
    {
        // Joining makes the writes to `seen` visible to this thread, and a std::thread destroyed
        // while still joinable would end the program.
        thread.join();
    }
    for (std::size_t i = 0; i < seen.size(); ++i)
    {
        // Compares addresses, not contents: PlanOf hands out references that callers may keep, so
        // its storage must not move plans as it grows, as a plain vector of plans would.
        EXPECT_EQ(seen[i], &asked.PlanOf(levels[i])) << "a plan moved once later levels were planned";
    }
    for (int level = 1; level <= LevelCatalogue::LevelCount; ++level)
    {
        const auto& a = asked.PlanOf(level);
        const auto& b = inRow.PlanOf(level);
        // ASSERT stops at the first difference, since later plans depend on the earlier ones and
        // would likely differ in turn.
        ASSERT_EQ(a.words, b.words) << "level " << level;
        ASSERT_EQ(a.theme, b.theme) << "level " << level;
        ASSERT_EQ(a.targetLetters, b.targetLetters) << "level " << level;
    }
    // Out of range asks for the nearest level.
    EXPECT_EQ(&asked.PlanOf(0), &asked.PlanOf(1));
    EXPECT_EQ(&asked.PlanOf(LevelCatalogue::LevelCount + 5), &asked.PlanOf(LevelCatalogue::LevelCount));
}
