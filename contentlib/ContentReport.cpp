// The content report's figures, gathered by generating and judging every level.
#include "contentlib/ContentReport.h"

#include "contentlib/Blocklist.h"
#include "contentlib/BoardQuality.h"
#include "contentlib/Difficulty.h"
#include "contentlib/Solver.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <ostream>
#include <set>

namespace ContentLib
{
namespace
{

std::string Fixed(double value, int digits = 2)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// What one board was judged to be.
struct Judged
{
    bool solvable = false;
    bool allOpen = false;
    bool blockedAnswer = false;
    Screening screening = Screening::Clean;
};

Judged Judge(const LevelContent& content, Solver& solver)
{
    Judged judged;
    const auto board = Board::Parse(content.mtx, content.rows, content.cols);
    if (!board)
    {
        return judged;
    }
    judged.solvable = solver.Solve(*board, content.words) == Verdict::Solvable;
    judged.allOpen = ReadableAnswers(*board, content.words) == static_cast<int>(content.words.size());
    for (const auto& word : content.words)
    {
        judged.blockedAnswer = judged.blockedAnswer || Blocklist::Builtin().Contains(word);
    }
    judged.screening = ScreenReachableBoards(*board, content.words, Blocklist::Builtin(), 200'000);
    return judged;
}

struct Band
{
    int levels = 0;
    double score = 0;
    double letters = 0;
    double length = 0;
    double familiarity = 0;
    double hidden = 0;
    double deadEnds = 0;
    double words = 0;
};

// The catalogue's breadth: enough themes and distinct words that 2,000 levels rarely repeat one.
constexpr std::size_t MinThemes = 250;
constexpr std::size_t MinThemeWords = 4000;

} // namespace

bool WriteContentReport(const LevelCatalogue& levels, int dailyYear, std::ostream& out)
{
    bool ok = true;
    const auto rule = [&ok](bool kept)
    {
        ok = ok && kept;
        return kept ? "" : "   <- breaks the rule";
    };
    Solver solver;
    std::map<std::string, std::vector<int>> usesOf;
    std::map<std::vector<std::string>, std::vector<int>> sets;
    std::map<std::string, int> themeLast;
    std::set<std::string> themesUsed;
    int themeRepeats = 0;
    int unsolvable = 0;
    int allOpen = 0;
    int allOpenAfterTen = 0;
    int blockedAnswers = 0;
    int blockedBoards = 0;
    int undecidedBoards = 0;
    int rareEarly = 0;
    int missing = 0;
    std::vector<Band> bands(static_cast<std::size_t>((LevelCatalogue::LevelCount + 99) / 100));
    for (int level = 1; level <= LevelCatalogue::LevelCount; ++level)
    {
        const auto content = levels.Level(level);
        if (!content)
        {
            ++missing;
            continue;
        }
        for (const auto& word : content->words)
        {
            usesOf[word].push_back(level);
        }
        auto key = content->words;
        std::sort(key.begin(), key.end());
        sets[key].push_back(level);
        if (const auto last = themeLast.find(content->theme);
            last != themeLast.end() && level - last->second < 10)
        {
            ++themeRepeats;
        }
        themeLast[content->theme] = level;
        themesUsed.insert(content->theme);
        const Judged judged = Judge(*content, solver);
        unsolvable += judged.solvable ? 0 : 1;
        allOpen += judged.allOpen ? 1 : 0;
        allOpenAfterTen += judged.allOpen && level > 10 ? 1 : 0;
        blockedAnswers += judged.blockedAnswer ? 1 : 0;
        blockedBoards += judged.screening == Screening::Blocked ? 1 : 0;
        undecidedBoards += judged.screening == Screening::Undecided ? 1 : 0;
        const auto familiarity = levels.FamiliarityOf(*content);
        if (level <= 50)
        {
            for (const int f : familiarity)
            {
                rareEarly += f > 35 ? 1 : 0;
            }
        }
        const auto board = Board::Parse(content->mtx, content->rows, content->cols);
        const auto d = MeasureDifficulty(*board, content->words, familiarity);
        auto& band = bands[static_cast<std::size_t>((level - 1) / 100)];
        ++band.levels;
        band.score += d.score;
        band.letters += d.letters;
        band.length += d.meanLength;
        band.familiarity += d.familiarity;
        band.hidden += d.hidden;
        band.deadEnds += d.deadEnds;
        band.words += static_cast<double>(content->words.size());
    }
    int maxUses = 0;
    int closest = LevelCatalogue::LevelCount;
    std::string closestWord;
    std::vector<int> useCounts;
    int overUsed = 0;
    int tooClose = 0;
    for (const auto& [word, uses] : usesOf)
    {
        useCounts.push_back(static_cast<int>(uses.size()));
        maxUses = std::max(maxUses, static_cast<int>(uses.size()));
        overUsed += uses.size() > 8 ? 1 : 0;
        for (std::size_t i = 1; i < uses.size(); ++i)
        {
            const int gap = uses[i] - uses[i - 1];
            tooClose += gap < 50 ? 1 : 0;
            if (gap < closest)
            {
                closest = gap;
                closestWord = word;
            }
        }
    }
    std::sort(useCounts.begin(), useCounts.end());
    int repeatedSets = 0;
    for (const auto& [key, at] : sets)
    {
        repeatedSets += at.size() > 1 ? static_cast<int>(at.size()) - 1 : 0;
    }
    std::size_t themeWords = 0;
    std::set<std::string> catalogueWords;
    for (const auto& theme : levels.Themes().Themes())
    {
        themeWords += theme.words.size();
        catalogueWords.insert(theme.words.begin(), theme.words.end());
    }

    out << "Numbered levels 1.." << LevelCatalogue::LevelCount << "\n";
    out << "  themes in the catalogue: " << levels.Themes().Themes().size() << " (" << themeWords
        << " words, " << catalogueWords.size() << " distinct; at least " << MinThemes << " themes and "
        << MinThemeWords << " distinct words)"
        << rule(levels.Themes().Themes().size() >= MinThemes && catalogueWords.size() >= MinThemeWords)
        << "\n";
    out << "  themes used: " << themesUsed.size() << "\n";
    out << "  levels without content: " << missing << rule(missing == 0) << "\n";
    out << "  distinct answer words: " << usesOf.size() << "\n";
    out << "  uses per word: median " << (useCounts.empty() ? 0 : useCounts[useCounts.size() / 2])
        << ", most " << maxUses << "; words used more than 8 times: " << overUsed << rule(overUsed == 0)
        << "\n";
    out << "  closest two uses of a word: " << closest << " levels apart (" << closestWord
        << "); uses less than 50 levels apart: " << tooClose << rule(tooClose == 0) << "\n";
    out << "  answer sets used more than once: " << repeatedSets << rule(repeatedSets == 0) << "\n";
    out << "  a theme again within 10 levels: " << themeRepeats << rule(themeRepeats == 0) << "\n";
    out << "  answers of levels 1..50 beyond the most common word list (scowl size 35): " << rareEarly
        << rule(rareEarly == 0) << "\n";
    out << "  levels with a blocked answer: " << blockedAnswers << rule(blockedAnswers == 0) << "\n";
    out << "  levels on which a player can reach a board showing a blocked word: " << blockedBoards
        << rule(blockedBoards == 0) << " (not fully explored: " << undecidedBoards << ")\n";
    out << "  levels the solver cannot solve: " << unsolvable << rule(unsolvable == 0) << "\n";
    out << "  levels showing every answer at the start: " << allOpen
        << " (after level 10: " << allOpenAfterTen << ")" << rule(allOpenAfterTen == 0) << "\n\n";

    out << "Difficulty by band of 100 levels (score = letters + 2 * (mean length - 3) + 1.5 * familiarity"
           " + hidden + 8 * dead-end share)\n";
    out << "  levels     score  change  words  letters  length  familiarity  hidden  dead-ends\n";
    double previous = 0;
    bool rising = true;
    bool noCliff = true;
    for (std::size_t b = 0; b < bands.size(); ++b)
    {
        const auto& band = bands[b];
        if (band.levels == 0)
        {
            continue;
        }
        const double n = band.levels;
        const double score = band.score / n;
        const double change = previous > 0 ? (score / previous - 1.0) * 100.0 : 0.0;
        if (previous > 0)
        {
            rising = rising && score > previous;
            noCliff = noCliff && change <= 15.0;
        }
        char line[160];
        std::snprintf(
            line, sizeof line, "  %4zu-%-4zu %6.2f  %5s%%  %5.2f  %7.2f  %6.2f  %11.2f  %6.2f  %9.3f\n",
            b * 100 + 1, b * 100 + 100, score, b == 0 ? "" : Fixed(change, 1).c_str(), band.words / n,
            band.letters / n, band.length / n, band.familiarity / n, band.hidden / n, band.deadEnds / n);
        out << line;
        previous = score;
    }
    out << "  every band above the one before: " << (rising ? "yes" : "no") << rule(rising)
        << "; no band more than 15% above the one before: " << (noCliff ? "yes" : "no") << rule(noCliff)
        << "\n\n";

    int days = 0;
    int dailyUnsolvable = 0;
    int dailyAllOpen = 0;
    int dailyBlocked = 0;
    int dailyBlockedAnswers = 0;
    for (int month = 1; month <= 12; ++month)
    {
        for (int day = 1; day <= 31; ++day)
        {
            char date[16];
            std::snprintf(date, sizeof date, "%04d-%02d-%02d", dailyYear, month, day);
            const auto content = levels.Daily(date);
            if (!content)
            {
                continue;
            }
            ++days;
            const Judged judged = Judge(*content, solver);
            dailyUnsolvable += judged.solvable ? 0 : 1;
            dailyAllOpen += judged.allOpen ? 1 : 0;
            dailyBlocked += judged.screening == Screening::Blocked ? 1 : 0;
            dailyBlockedAnswers += judged.blockedAnswer ? 1 : 0;
        }
    }
    out << "Board-only daily challenges of " << dailyYear << ": " << days << " days\n";
    out << "  unsolvable: " << dailyUnsolvable << rule(dailyUnsolvable == 0)
        << "; showing every answer at the start: " << dailyAllOpen << rule(dailyAllOpen == 0)
        << "; with a blocked answer: " << dailyBlockedAnswers << rule(dailyBlockedAnswers == 0)
        << "; a blocked word reachable: " << dailyBlocked << rule(dailyBlocked == 0) << "\n";
    out << (ok ? "All content rules hold.\n" : "Some content rules are broken (marked above).\n");
    return ok;
}

} // namespace ContentLib
