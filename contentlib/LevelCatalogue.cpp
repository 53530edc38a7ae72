// Level generation: a theme, familiar words that fit the level's shape, and a board built for them.
#include "contentlib/LevelCatalogue.h"

#include "contentlib/Blocklist.h"
#include "contentlib/Board.h"
#include "contentlib/BoardBuilder.h"
#include "contentlib/BoardQuality.h"
#include "contentlib/Difficulty.h"
#include "contentlib/LevelPlanner.h"
#include "contentlib/Random.h"
#include "contentlib/Solver.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace ContentLib
{
namespace
{

constexpr std::uint64_t LevelSalt = 0x1E7E1C0D7E47ull;
constexpr std::uint64_t DailySalt = 0xDA117C4A11ull;

std::string Hex8(std::uint64_t value)
{
    char text[9];
    std::snprintf(text, sizeof(text), "%08x", static_cast<unsigned>(value & 0xFFFFFFFFu));
    return text;
}

// True when one way of solving `board` finds some answers across and some down.
bool LiesAcrossAndDown(const Board& board, const std::vector<std::string>& words)
{
    Solver solver(50'000);
    std::vector<SolveStep> steps;
    if (solver.Solve(board, words, &steps) != Verdict::Solvable)
    {
        return false;
    }
    bool across = false;
    bool down = false;
    for (const auto& step : steps)
    {
        const bool horizontal =
            step.run.direction == Direction::Rightward || step.run.direction == Direction::Leftward;
        across = across || horizontal;
        down = down || !horizontal;
    }
    return across && down;
}

// A level's content with its content id: the level number and a digest of all the rest.
LevelContent MakeContent(int levelId, const std::string& theme, std::vector<std::string> words, int rows,
                         int cols, std::string mtx)
{
    LevelContent content;
    content.levelId = levelId;
    content.theme = theme;
    content.words = std::move(words);
    content.rows = rows;
    content.cols = cols;
    content.mtx = std::move(mtx);
    content.contentId = std::to_string(levelId) + "-" +
                        Hex8(HashText(content.theme + "|" + content.WordsText() + "|" + content.RcText() +
                                      "|" + content.mtx));
    return content;
}

std::optional<int> Digits(std::string_view text)
{
    int value = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
        {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

LevelCatalogue::LevelCatalogue(const ThemeCatalogue& themes) : _themes(themes)
{
    for (std::size_t i = 0; i < _themes.Themes().size(); ++i)
    {
        _themeOrder.push_back(i);
    }
    Random random(LevelSalt);
    random.Shuffle(_themeOrder);
}

LevelCatalogue::~LevelCatalogue() = default;

void LevelCatalogue::PlanUpTo(int upTo) const
{
    const std::lock_guard lock(_planLock);
    if (_planned.load(std::memory_order_relaxed) >= upTo)
    {
        return;
    }
    if (_planner == nullptr)
    {
        _planner = std::make_unique<LevelPlanner>(_themes.Themes());
        // Every plan has its place from the start, so that a plan once given never moves.
        _plans.reserve(LevelCount);
    }
    while (_planner->Next() <= upTo)
    {
        _plans.push_back(_planner->PlanNext());
    }
    _planned.store(static_cast<int>(_plans.size()), std::memory_order_release);
    if (_planner->Next() > LevelCount)
    {
        _planner.reset();
    }
}

const LevelPlan& LevelCatalogue::PlanOf(int levelId) const
{
    const int level = std::clamp(levelId, 1, LevelCount);
    if (_planned.load(std::memory_order_acquire) < level)
    {
        PlanUpTo(level);
    }
    // The plans are reserved for every level at once: a plan added later never moves this one.
    return _plans[static_cast<std::size_t>(level - 1)];
}

std::vector<int> LevelCatalogue::FamiliarityOf(const LevelContent& content) const
{
    const auto& themes = _themes.Themes();
    const auto lookup = [](const Theme& theme, const std::string& word) -> int
    {
        const auto at = std::find(theme.words.begin(), theme.words.end(), word);
        return at == theme.words.end()
                   ? 0
                   : theme.familiarity[static_cast<std::size_t>(at - theme.words.begin())];
    };
    std::vector<int> familiarity;
    for (const auto& word : content.words)
    {
        int value = 0;
        if (content.levelId >= 1 && content.levelId <= LevelCount && !themes.empty())
        {
            value = lookup(themes[PlanOf(content.levelId).theme], word);
        }
        for (std::size_t t = 0; t < themes.size() && value == 0; ++t)
        {
            value = lookup(themes[t], word);
        }
        familiarity.push_back(value == 0 ? 10 : value);
    }
    return familiarity;
}

LevelShape LevelCatalogue::ShapeOf(int levelId) const
{
    const auto& plan = PlanOf(levelId);
    int letters = 0;
    int longest = 0;
    for (const auto& word : plan.words)
    {
        letters += static_cast<int>(word.size());
        longest = std::max(longest, static_cast<int>(word.size()));
    }
    LevelShape shape = BoardFor(letters, longest);
    shape.words = static_cast<int>(plan.words.size());
    shape.openWords = plan.openWords;
    shape.pool = 40;
    return shape;
}

std::optional<LevelContent> LevelCatalogue::Level(int levelId) const
{
    if (levelId < 1 || levelId > LevelCount)
    {
        return std::nullopt;
    }
    if (levelId == 1)
    {
        LevelContent first;
        first.levelId = 1;
        first.theme = "COLORS";
        first.words = {"PINK", "BLACK", "RED"};
        first.rows = 5;
        first.cols = 5;
        first.mtx = "0C0000P0000I0000NREDKKALB";
        first.contentId = "1-" + Hex8(HashText(first.theme + "|" + first.WordsText() + "|" + first.mtx));
        return first;
    }
    return Build(levelId, PlanOf(levelId));
}

std::optional<LevelContent> LevelCatalogue::Build(int levelId, const LevelPlan& plan) const
{
    const LevelShape shape = ShapeOf(levelId);
    const std::uint64_t seed = MixSeed(LevelSalt, static_cast<std::uint64_t>(levelId));
    Random random(seed);
    BoardGoal goal;
    goal.openWords = plan.openWords;
    const int count = static_cast<int>(plan.words.size());
    const auto& title = _themes.Themes()[plan.theme].title;
    const auto make = [&](std::string mtx)
    { return MakeContent(levelId, title, plan.words, shape.rows, shape.cols, std::move(mtx)); };
    std::optional<LevelContent> fair;
    int fairReadable = 0;
    // Once a fair board is in hand, only a few more tries for one that lies both ways: a set whose
    // boards never do would otherwise spend every try, and those levels made the slowest percent
    // take ten times the median.
    constexpr int Tries = 10;
    constexpr int TriesAfterFair = 4;
    int fairAt = Tries;
    for (int attempt = 0; attempt < Tries && attempt <= fairAt + TriesAfterFair; ++attempt)
    {
        // A board free of dead ends is sought first; once a fair board is in hand that lies only one
        // way, the words both across and down weigh more than a dead end.
        goal.deadEnds = DeadEnds::Avoided;
        const auto mtx = BuildBoard(plan.words, shape.rows, shape.cols, random.Next(), goal);
        if (!mtx)
        {
            continue;
        }
        const auto quality = AssessBoard(*Board::Parse(*mtx, shape.rows, shape.cols), plan.words);
        const bool someHidden = count < 3 || quality.readable < count;
        if (!someHidden || quality.joinedAnswers)
        {
            continue;
        }
        // A board whose answers lie both across and down and that shows few is kept at once;
        // otherwise the one showing fewest, then lying both ways, then showing fewest in all.
        const bool mixed =
            count < 3 || LiesAcrossAndDown(*Board::Parse(*mtx, shape.rows, shape.cols), plan.words);
        const int rank =
            (quality.readable > std::max(2, goal.openWords) ? 100 : 0) + (mixed ? 0 : 10) + quality.readable;
        if (mixed && quality.readable <= std::max(2, goal.openWords))
        {
            return make(*mtx);
        }
        if (!fair || rank < fairReadable)
        {
            fair = make(*mtx);
            fairReadable = rank;
        }
        fairAt = std::min(fairAt, attempt);
    }
    if (fair)
    {
        return fair;
    }
    // The planned words make no fair board of their size: the same words on a larger board.
    static constexpr int Larger[][2] = {{6, 5}, {6, 6}, {7, 6}, {7, 7}};
    for (const auto& size : Larger)
    {
        if (size[0] * size[1] <= shape.rows * shape.cols)
        {
            continue;
        }
        for (int attempt = 0; attempt < 6; ++attempt)
        {
            const auto mtx = BuildBoard(plan.words, size[0], size[1], random.Next(), goal);
            if (!mtx)
            {
                continue;
            }
            const auto quality = AssessBoard(*Board::Parse(*mtx, size[0], size[1]), plan.words);
            if ((count < 3 || quality.readable < count) && !quality.joinedAnswers &&
                quality.readable <= std::max(2, goal.openWords))
            {
                return MakeContent(levelId, title, plan.words, size[0], size[1], *mtx);
            }
        }
    }
    // Still none: the same words but one, which keeps the plan's rules.
    if (count > 3)
    {
        for (std::size_t drop = plan.words.size(); drop-- > 0;)
        {
            LevelPlan fewer = plan;
            fewer.words.erase(fewer.words.begin() + static_cast<long>(drop));
            for (int attempt = 0; attempt < 4; ++attempt)
            {
                const auto mtx = BuildBoard(fewer.words, shape.rows, shape.cols, random.Next(), goal);
                if (!mtx)
                {
                    continue;
                }
                const auto quality = AssessBoard(*Board::Parse(*mtx, shape.rows, shape.cols), fewer.words);
                if (quality.readable < count - 1 && !quality.joinedAnswers &&
                    quality.readable <= std::max(2, goal.openWords))
                {
                    return MakeContent(levelId, title, fewer.words, shape.rows, shape.cols, *mtx);
                }
            }
        }
    }
    // Still none: another set from the theme, as the dailies are made.
    const auto at = std::find(_themeOrder.begin(), _themeOrder.end(), plan.theme);
    return Generate(levelId, seed, shape, static_cast<std::size_t>(at - _themeOrder.begin()));
}

std::optional<LevelContent> LevelCatalogue::Daily(std::string_view date) const
{
    if (date.size() != 10 || date[4] != '-' || date[7] != '-')
    {
        return std::nullopt;
    }
    const auto year = Digits(date.substr(0, 4));
    const auto month = Digits(date.substr(5, 2));
    const auto day = Digits(date.substr(8, 2));
    if (!year || !month || !day || *year < 1970 || *month < 1 || *month > 12 || *day < 1)
    {
        return std::nullopt;
    }
    static constexpr int MonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (*year % 4 == 0 && *year % 100 != 0) || *year % 400 == 0;
    const int days = MonthDays[*month - 1] + (*month == 2 && leap ? 1 : 0);
    if (*day > days)
    {
        return std::nullopt;
    }
    const int levelId = *year * 10000 + *month * 100 + *day;
    Random random(MixSeed(DailySalt, static_cast<std::uint64_t>(levelId)));
    // Dailies take the middle shapes, a different one from day to day.
    static constexpr LevelShape DailyShapes[] = {{6, 5, 4, 6, 20}, {6, 6, 5, 6, 24}, {7, 6, 6, 7, 26}};
    const LevelShape shape = DailyShapes[random.Below(std::size(DailyShapes))];
    const std::size_t themeStart =
        static_cast<std::size_t>(random.Below(std::max<std::size_t>(1, _themeOrder.size())));
    auto content = Generate(levelId, random.Next(), shape, themeStart);
    if (content)
    {
        content->contentId = "d" + content->contentId;
    }
    return content;
}

std::optional<LevelContent> LevelCatalogue::Generate(int levelId, std::uint64_t seed, const LevelShape& shape,
                                                     std::size_t themeStart) const
{
    Random random(seed);
    const int cells = shape.rows * shape.cols;
    const int letterCap = cells * 85 / 100;
    const int longest = std::min(shape.maxLength, std::max(shape.rows, shape.cols));
    BoardGoal goal;
    goal.openWords = shape.openWords;
    const auto make = [&](const Theme& theme, std::vector<std::string> words, std::string mtx)
    { return MakeContent(levelId, theme.title, std::move(words), shape.rows, shape.cols, std::move(mtx)); };
    // Some word sets make poor puzzles on any board of the size (three five-letter words on 5 x 5
    // lie as three full rows): such a set is passed over for another one when that gives a board
    // that keeps some answers hidden at the start.
    std::optional<LevelContent> lastResort;
    for (int count = shape.words; count >= 1; --count)
    {
        for (std::size_t t = 0; t < _themeOrder.size(); ++t)
        {
            const Theme& theme = _themes.Themes()[_themeOrder[(themeStart + t) % _themeOrder.size()]];
            std::vector<std::string> pool;
            for (std::size_t i = 0; i < theme.words.size() && static_cast<int>(i) < shape.pool; ++i)
            {
                if (static_cast<int>(theme.words[i].size()) <= longest &&
                    !Blocklist::Builtin().Contains(theme.words[i]))
                {
                    pool.push_back(theme.words[i]);
                }
            }
            if (static_cast<int>(pool.size()) < count)
            {
                continue;
            }
            std::optional<LevelContent> fair;
            int fairReadable = 0;
            int built = 0;
            for (int attempt = 0; attempt < 12; ++attempt)
            {
                std::vector<std::string> words = pool;
                random.Shuffle(words);
                words.resize(static_cast<std::size_t>(count));
                int letters = 0;
                for (const auto& word : words)
                {
                    letters += static_cast<int>(word.size());
                }
                if (letters > letterCap || !ReadsApart(words))
                {
                    continue;
                }
                std::sort(words.begin(), words.end(),
                          [](const std::string& a, const std::string& b)
                          { return a.size() != b.size() ? a.size() < b.size() : a < b; });
                auto mtx = BuildBoard(words, shape.rows, shape.cols, random.Next(), goal);
                if (!mtx)
                {
                    continue;
                }
                ++built;
                const auto quality = AssessBoard(*Board::Parse(*mtx, shape.rows, shape.cols), words);
                const bool someHidden = count < 3 || quality.readable < count;
                if (someHidden && !quality.joinedAnswers && quality.readable <= std::max(2, goal.openWords))
                {
                    return make(theme, std::move(words), std::move(*mtx));
                }
                if (someHidden && !quality.joinedAnswers)
                {
                    if (!fair || quality.readable < fairReadable)
                    {
                        fair = make(theme, std::move(words), std::move(*mtx));
                        fairReadable = quality.readable;
                    }
                }
                else if (!lastResort)
                {
                    lastResort = make(theme, std::move(words), std::move(*mtx));
                }
                if (fair && built >= 3)
                {
                    break;
                }
            }
            if (fair)
            {
                return fair;
            }
        }
    }
    return lastResort;
}

} // namespace ContentLib
