// Level generation: a theme, familiar words that fit the level's shape, and a board built for them.
#include "contentlib/LevelCatalogue.h"

#include "contentlib/Board.h"
#include "contentlib/BoardBuilder.h"
#include "contentlib/BoardQuality.h"
#include "contentlib/Random.h"

#include <algorithm>
#include <cstdio>

namespace ContentLib
{
namespace
{

constexpr std::uint64_t LevelSalt = 0x1E7E1C0D7E47ull;
constexpr std::uint64_t DailySalt = 0xDA117C4A11ull;

struct Step
{
    int upTo;
    LevelShape shape;
    int minWords;
};

// Level ranges and their shapes: rows, cols, words (at most), longest word, familiar-word pool,
// answers open at once.
constexpr Step Steps[] = {
    {20, {5, 5, 3, 5, 10, 2}, 3},
    {60, {5, 5, 4, 5, 14, 2}, 3},
    {150, {6, 5, 4, 6, 18, 2}, 4},
    {300, {6, 6, 5, 6, 22, 2}, 4},
    {600, {7, 6, 6, 7, 26, 2}, 5},
    {1000, {7, 7, 7, 7, 32, 1}, 6},
    {LevelCatalogue::LevelCount, {7, 7, 8, 7, 99, 1}, 7},
};

std::string Hex8(std::uint64_t value)
{
    char text[9];
    std::snprintf(text, sizeof(text), "%08x", static_cast<unsigned>(value & 0xFFFFFFFFu));
    return text;
}

bool Contains(const std::string& outer, const std::string& inner)
{
    if (outer.find(inner) != std::string::npos)
    {
        return true;
    }
    const std::string reversed(inner.rbegin(), inner.rend());
    return outer.find(reversed) != std::string::npos;
}

// True when no chosen word can be read inside another one.
bool Independent(const std::vector<std::string>& words)
{
    for (std::size_t i = 0; i < words.size(); ++i)
    {
        for (std::size_t j = 0; j < words.size(); ++j)
        {
            if (i != j && words[i].size() >= words[j].size() && Contains(words[i], words[j]))
            {
                return false;
            }
        }
    }
    return true;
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

LevelShape LevelCatalogue::ShapeOf(int levelId)
{
    for (const auto& step : Steps)
    {
        if (levelId <= step.upTo)
        {
            return step.shape;
        }
    }
    return Steps[std::size(Steps) - 1].shape;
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
    LevelShape shape = ShapeOf(levelId);
    // Within a range, some levels are a little lighter.
    const std::uint64_t seed = MixSeed(LevelSalt, static_cast<std::uint64_t>(levelId));
    Random random(seed);
    const int minWords = [&]
    {
        for (const auto& step : Steps)
        {
            if (levelId <= step.upTo)
            {
                return step.minWords;
            }
        }
        return shape.words;
    }();
    shape.words = random.Range(minWords, shape.words);
    // Each pass through the themes takes them in another order.
    const std::size_t themeCount = std::max<std::size_t>(1, _themeOrder.size());
    const std::size_t pass = static_cast<std::size_t>(levelId - 2) / themeCount;
    std::vector<std::size_t> order(themeCount);
    for (std::size_t i = 0; i < themeCount; ++i)
    {
        order[i] = i;
    }
    if (pass > 0)
    {
        Random passRandom(MixSeed(LevelSalt, pass));
        passRandom.Shuffle(order);
    }
    const std::size_t themeStart = order[static_cast<std::size_t>(levelId - 2) % themeCount];
    return Generate(levelId, random.Next(), shape, themeStart);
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
    {
        LevelContent content;
        content.levelId = levelId;
        content.theme = theme.title;
        content.words = std::move(words);
        content.rows = shape.rows;
        content.cols = shape.cols;
        content.mtx = std::move(mtx);
        content.contentId = std::to_string(levelId) + "-" +
                            Hex8(HashText(content.theme + "|" + content.WordsText() + "|" + content.RcText() +
                                          "|" + content.mtx));
        return content;
    };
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
                if (static_cast<int>(theme.words[i].size()) <= longest)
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
                if (letters > letterCap || !Independent(words))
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
