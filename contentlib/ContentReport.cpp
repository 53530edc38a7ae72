// The content report's figures, gathered by generating and judging every board a player meets.
#include "contentlib/ContentReport.h"

#include "contentlib/Blocklist.h"
#include "contentlib/BoardQuality.h"
#include "contentlib/BoardService.h"
#include "contentlib/Difficulty.h"
#include "contentlib/Solver.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <set>
#include <unordered_set>

namespace ContentLib
{
namespace
{

// Writes a number with a fixed count of decimals: 3.14159 gives "3.14" by default. The text is cut
// off at 31 characters.
std::string Fixed(double value, int digits = 2)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// The 100.0 comes first to make the division a floating one: 1 of 8 gives "12.5%". An empty group
// gives "0.0%" instead of dividing by zero.
std::string Percent(int part, int whole)
{
    return Fixed(whole > 0 ? 100.0 * part / whole : 0.0, 1) + "%";
}

// What one board was judged to be.
struct Judged
{
    // False for any verdict but Solvable, so a search that stops undecided also counts against the
    // board.
    bool solvable = false;
    // Every answer reads before anything has been found.
    bool allOpen = false;
    // One of the answers is itself on the blocklist. This is separate from the screening, which
    // looks at what the boards show.
    bool blockedAnswer = false;
    Screening screening = Screening::Clean;
    // Read only when the screening is Blocked: the word seen and how many finds led to it.
    BlockedSighting sighting;
    Difficulty difficulty;
};

// Runs each check on the starting board and gathers the results for Tally::Add. The solver is the
// caller's, so one serves the whole report; the familiarity list may be empty for boards that have
// none.
Judged Judge(const Board& board, const std::vector<std::string>& words, const std::vector<int>& familiarity,
             Solver& solver, const Blocklist& blocklist)
{
    Judged judged;
    judged.solvable = solver.Solve(board, words) == Verdict::Solvable;
    judged.allOpen = ReadableAnswers(board, words) == static_cast<int>(words.size());
    for (const auto& word : words)
    {
        // Keeps an earlier hit, so one blocked word among the answers is enough.
        judged.blockedAnswer = judged.blockedAnswer || blocklist.Contains(word);
    }
    judged.screening = ScreenReachableBoards(board, words, blocklist, 200'000, &judged.sighting);
    judged.difficulty = MeasureDifficulty(board, words, familiarity);
    return judged;
}

// A board met after some order of correct finds on which no remaining answer reads, with the
// answers still to find; nothing when every order finishes.
struct Stuck
{
    Board board;
    std::vector<std::string> words;
};

// Searches depth first: take one remaining answer at one of its places, let the board settle, and
// go on with the rest, returning the first stuck board met. The set of visited states is shared by
// the whole recursion and must be empty when a new level is begun.
std::optional<Stuck> FindStuck(const Board& board, const std::vector<std::string>& words,
                               std::unordered_set<std::string>& seen)
{
    // Ends an order that has found everything, a search that has visited more than 50,000 states,
    // and a state already searched. An empty result can therefore also mean that the search
    // stopped early. The insertion stands last, so the first two cases add nothing to the set.
    if (words.empty() || seen.size() > 50'000 ||
        !seen.insert(board.Text() + "|" + std::to_string(words.size())).second)
    {
        return std::nullopt;
    }
    bool moved = false;
    for (std::size_t i = 0; i < words.size(); ++i)
    {
        // Each place where the word reads is tried, because taking another copy leaves other cells
        // behind and can lead to another outcome.
        for (const WordRun& run : board.FindRuns(words[i]))
        {
            moved = true;
            // The removal works on a copy, so the next run and the next word start again from the
            // unchanged board.
            Board next = board;
            next.Remove(run, static_cast<int>(words[i].size()));
            auto rest = words;
            // Erased by index, so only one of two equal answers counts as found.
            rest.erase(rest.begin() + static_cast<long>(i));
            if (auto stuck = FindStuck(next, rest, seen))
            {
                return stuck;
            }
        }
    }
    // Words remain but none of them reads, which is the dead end looked for.
    if (!moved)
    {
        return Stuck{board, words};
    }
    return std::nullopt;
}

// Produces the comma-separated form that PlayBoard::Read splits again. The comma goes in only once
// there is text before it, so none stands at the front.
std::string Join(const std::vector<std::string>& words)
{
    std::string text;
    for (const auto& word : words)
    {
        text += text.empty() ? "" : ",";
        text += word;
    }
    return text;
}

// Counts over a group of boards (a band of levels, the replay boards, the dailies, a challenge set).
struct Tally
{
    // Counts only the boards passed to Add. Boards that could not be had are counted in missing by
    // the caller and stay out of the percentages.
    int boards = 0;
    int unsolvable = 0;
    int allOpen = 0;
    // Boards from which a blocked word can come into view, while blockedAnswers counts boards with
    // a blocked word among their own answers. One board can be in both.
    int blocked = 0;
    int undecided = 0;
    int blockedAnswers = 0;
    int deadEnds = 0;
    int singleOrder = 0;
    int missing = 0;
    // A sum over the boards, divided by their number only when it is printed.
    double readable = 0;
    std::vector<std::string> sightings;

    // Adds one judged board to the counts; the name is used only to label a sighting.
    void Add(const Judged& judged, const std::string& name)
    {
        ++boards;
        unsolvable += judged.solvable ? 0 : 1;
        allOpen += judged.allOpen ? 1 : 0;
        blockedAnswers += judged.blockedAnswer ? 1 : 0;
        undecided += judged.screening == Screening::Undecided ? 1 : 0;
        deadEnds += judged.difficulty.HasDeadEnd() ? 1 : 0;
        singleOrder += judged.difficulty.solvingOrders == 1 ? 1 : 0;
        readable += judged.difficulty.readable;
        if (judged.screening == Screening::Blocked)
        {
            ++blocked;
            // Only the first twelve examples are kept for printing, while the count above goes on.
            if (sightings.size() < 12)
            {
                sightings.push_back(name + " " + judged.sighting.word + " after " +
                                    std::to_string(judged.sighting.finds) + " finds");
            }
        }
    }
};

struct Band
{
    // The divisor for the averages of the band. The fields below hold sums until the table is
    // printed, except that echo is divided by returns.
    int levels = 0;
    double score = 0;
    double letters = 0;
    double length = 0;
    double familiarity = 0;
    double readable = 0;
    double tightness = 0;
    double deadEndShare = 0;
    double words = 0;
    int singleOrder = 0;
    int deadEnds = 0;
    int returns = 0;
    double echo = 0;
};

// The catalogue's breadth: enough themes and distinct words that 2,000 levels rarely repeat one.
constexpr std::size_t MinThemes = 250;
constexpr std::size_t MinThemeWords = 4000;

} // namespace

// Looks only at the first description of each answer and asks two things of it: whether another
// answer of the level starts with the same text, and whether it belongs to a sense other than the
// level's theme. Levels without content and answers without a description are passed over.
DescriptionFigures CountDescriptionFigures(const LevelCatalogue& levels, const DescriptionTable& descriptions)
{
    DescriptionFigures figures;
    for (int level = 1; level <= LevelCatalogue::LevelCount; ++level)
    {
        const auto content = levels.Level(level);
        if (!content)
        {
            continue;
        }
        bool otherSense = false;
        std::map<std::string, std::string> firstOf; // first description -> the answer it was met on
        // Set at the first clash, so a level with three answers described alike still adds one to
        // sharedFirst.
        bool shared = false;
        for (const auto& word : content->words)
        {
            const auto at = descriptions.find(word);
            if (at == descriptions.end() || at->second.desc.empty())
            {
                continue;
            }
            const auto& described = at->second;
            // When the text is already present, emplace leaves the entry alone and returns it, so
            // earlier names the answer that was described that way first.
            const auto [earlier, added] = firstOf.emplace(described.desc.front(), word);
            if (!added && !shared)
            {
                shared = true;
                ++figures.sharedFirst;
                if (figures.sharedFirstSightings.size() < 12)
                {
                    figures.sharedFirstSightings.push_back("level " + std::to_string(level) + " " +
                                                           content->theme + ": " + earlier->second + " and " +
                                                           word + " as \"" + described.desc.front() + "\"");
                }
            }
            // Only an answer that its level's theme gives a sense is judged.
            const auto names = [&](const std::vector<std::string>& themes)
            { return std::find(themes.begin(), themes.end(), content->theme) != themes.end(); };
            // An answer holds one list of themes per sense. With senses {Fish} and {Tools}, a Fish
            // level adds one to answers, a Tools level adds one to answers and one to otherSense,
            // and a Music level leaves both as they are.
            if (!std::any_of(described.themes.begin(), described.themes.end(), names))
            {
                continue;
            }
            ++figures.answers;
            if (described.themes.empty() || !names(described.themes.front()))
            {
                ++figures.otherSense;
                // Remembered for the whole level, so that otherSenseLevels grows by one however
                // many of its answers are affected.
                otherSense = true;
                if (figures.otherSenseSightings.size() < 12)
                {
                    // The list of the first sense may be empty, and then no theme is named after
                    // the description.
                    const auto& other = described.themes.front();
                    figures.otherSenseSightings.push_back("level " + std::to_string(level) + " " +
                                                          content->theme + ": " + word + " first as \"" +
                                                          described.desc.front() + "\"" +
                                                          (other.empty() ? "" : " (" + other.front() + ")"));
                }
            }
        }
        figures.otherSenseLevels += otherSense ? 1 : 0;
    }
    return figures;
}

// Makes one pass over the numbered levels to judge boards and collect word uses, derives the
// figures on repetition, and then prints, followed by the dailies, the given sets and the
// descriptions. Each rule is checked where its figure is printed, so leaving out an output line
// also leaves out its rule. Returns false when any rule was broken.
bool WriteContentReport(const LevelCatalogue& levels, int dailyYear,
                        const std::vector<ChallengeSet>& challenges, std::ostream& out,
                        const Blocklist* judgedBy, const DescriptionTable* descriptions)
{
    const Blocklist& blocklist = judgedBy != nullptr ? *judgedBy : Blocklist::Builtin();
    bool ok = true;
    // Returns the mark to print and also records the result. Once false, ok stays false, so the
    // order in which the rules are checked does not matter.
    const auto rule = [&ok](bool kept)
    {
        ok = ok && kept;
        return kept ? "" : "   <- breaks the rule";
    };
    const auto sightings = [&out](const Tally& tally)
    {
        for (const auto& seen : tally.sightings)
        {
            out << "    " << seen << "\n";
        }
    };
    Solver solver;
    std::map<std::string, std::vector<int>> usesOf;
    // Keyed by the sorted answers, so two levels with the same words in another order meet under
    // one key.
    std::map<std::vector<std::string>, std::vector<int>> sets;
    std::map<std::string, int> themeLast;
    std::map<std::string, std::vector<std::string>> themeLastWords;
    std::set<std::string> themesUsed;
    // One entry more than there are levels, so a level number is its own index. A level without
    // content keeps an empty entry.
    std::vector<std::vector<std::string>> answersOf(LevelCatalogue::LevelCount + 1);
    int themeRepeats = 0;
    int rareEarly = 0;
    int returns = 0;
    double echo = 0;
    int echoMostly = 0;
    Tally levelTally;
    Tally replayTally;
    int replayEmpty = 0;
    int rebuilds = 0;
    int rebuildDeadEnds = 0;
    int rebuildFailures = 0;
    // Rounds up so that a last, partly filled hundred has its band: 250 levels would give (250 +
    // 99) / 100 = 3.
    std::vector<Band> bands(static_cast<std::size_t>((LevelCatalogue::LevelCount + 99) / 100));
    for (int level = 1; level <= LevelCatalogue::LevelCount; ++level)
    {
        const auto content = levels.Level(level);
        if (!content)
        {
            ++levelTally.missing;
            continue;
        }
        // Levels 1 to 100 go to band 0 and level 101 starts band 1, hence the subtraction.
        auto& band = bands[static_cast<std::size_t>((level - 1) / 100)];
        answersOf[static_cast<std::size_t>(level)] = content->words;
        for (const auto& word : content->words)
        {
            usesOf[word].push_back(level);
        }
        auto key = content->words;
        std::sort(key.begin(), key.end());
        sets[key].push_back(level);
        // Compares this visit of the theme with the one before. Levels 5 and 14 are 9 apart and
        // count as a repeat; 5 and 15 do not.
        if (const auto last = themeLast.find(content->theme); last != themeLast.end())
        {
            themeRepeats += level - last->second < 10 ? 1 : 0;
            const auto& before = themeLastWords[content->theme];
            int again = 0;
            for (const auto& word : content->words)
            {
                again += std::find(before.begin(), before.end(), word) != before.end() ? 1 : 0;
            }
            // The share of this level's answers that the last visit also had. With 2 of 4 the
            // share is 0.5, which is not yet more than half.
            const double share = static_cast<double>(again) / static_cast<double>(content->words.size());
            ++returns;
            echo += share;
            echoMostly += share > 0.5 ? 1 : 0;
            ++band.returns;
            band.echo += share;
        }
        // Stored only after the comparison, since the level would otherwise be compared with
        // itself.
        themeLast[content->theme] = level;
        themeLastWords[content->theme] = content->words;
        themesUsed.insert(content->theme);
        const auto familiarity = levels.FamiliarityOf(*content);
        const auto board = Board::Parse(content->mtx, content->rows, content->cols);
        const Judged judged = Judge(*board, content->words, familiarity, solver, blocklist);
        levelTally.Add(judged, "level " + std::to_string(level));
        // Only the first fifty levels are held to the familiarity limit, and each answer above it
        // counts, not each level.
        if (level <= 50)
        {
            for (const int f : familiarity)
            {
                rareEarly += f > 35 ? 1 : 0;
            }
        }
        const auto& d = judged.difficulty;
        // Adds the level to the sums of its band; the averages are taken when the table is
        // printed.
        ++band.levels;
        band.score += d.score;
        band.letters += d.letters;
        band.length += d.meanLength;
        band.familiarity += d.familiarity;
        band.readable += d.readable;
        band.tightness += d.tightness;
        band.deadEndShare += d.deadEnds;
        band.singleOrder += d.solvingOrders == 1 ? 1 : 0;
        band.deadEnds += d.HasDeadEnd() ? 1 : 0;
        band.words += static_cast<double>(content->words.size());

        // The replay board: what the first shuffle of the level's starting board gives.
        BoardService service;
        // The service is new for each level, so its shuffle counter starts over and the replay
        // board does not depend on the levels judged before.
        const auto replay = service.Shuffle(level, content->mtx, content->WordsText(), content->RcText());
        const auto replayBoard = Board::Parse(replay, content->rows, content->cols);
        // Covers both an empty answer and a text that is not a board of this size. Such a level is
        // left out of replayTally.
        if (replay.empty() || !replayBoard)
        {
            ++replayEmpty;
        }
        else
        {
            replayTally.Add(Judge(*replayBoard, content->words, familiarity, solver, blocklist),
                            "level " + std::to_string(level) + " replay");
        }

        // A dead end met: the board the rebuild gives for it must have none.
        if (d.HasDeadEnd())
        {
            std::unordered_set<std::string> seen;
            // The difficulty says only that a dead end exists; this finds an actual one to hand to
            // the rebuild. When the search ends at its limit there is nothing to test, and the
            // level does not count among the rebuilds.
            if (const auto stuck = FindStuck(*board, content->words, seen))
            {
                ++rebuilds;
                const auto answer = nlohmann::json::parse(
                    service.IsNeedRebuild(level, stuck->board.Text(), Join(stuck->words), content->RcText()));
                const auto rebuilt =
                    Board::Parse(answer.value("mtx", std::string{}), content->rows, content->cols);
                // A rebuild fails when the answer asks for none, when its board cannot be read, or
                // when the solver does not prove the board solvable for the words still to find.
                if (!answer.value("need_rebuild", false) || !rebuilt ||
                    solver.Solve(*rebuilt, stuck->words) != Verdict::Solvable)
                {
                    ++rebuildFailures;
                }
                else
                {
                    // No familiarity is passed because only the dead end is looked at. The rebuild
                    // may fall back to a board that has one, and this is where such boards are
                    // counted.
                    rebuildDeadEnds += MeasureDifficulty(*rebuilt, stuck->words, {}).HasDeadEnd() ? 1 : 0;
                }
            }
        }
    }
    int maxUses = 0;
    // No gap can reach the number of levels, so the first one found replaces this start value. It
    // stays only when no word is used twice.
    int closest = LevelCatalogue::LevelCount;
    std::string closestWord;
    std::vector<int> useCounts;
    int overUsed = 0;
    int tooClose = 0;
    int atFloor = 0;
    for (const auto& [word, uses] : usesOf)
    {
        useCounts.push_back(static_cast<int>(uses.size()));
        maxUses = std::max(maxUses, static_cast<int>(uses.size()));
        overUsed += uses.size() > 8 ? 1 : 0;
        // The levels were added in rising order, so neighbours give the gaps and the smallest is
        // among them. Uses at 10, 60 and 105 have gaps of 50 and 45: the first counts as exactly
        // at the limit, the second as too close.
        for (std::size_t i = 1; i < uses.size(); ++i)
        {
            const int gap = uses[i] - uses[i - 1];
            tooClose += gap < 50 ? 1 : 0;
            atFloor += gap == 50 ? 1 : 0;
            if (gap < closest)
            {
                closest = gap;
                closestWord = word;
            }
        }
    }
    // Sorted for the median printed below, which is the element at half the size: of 2, 3, 5 and 9
    // uses it is 5.
    std::sort(useCounts.begin(), useCounts.end());
    int repeatedSets = 0;
    for (const auto& [key, at] : sets)
    {
        // Counts the repeats beyond the first use: a set met on three levels adds 2.
        repeatedSets += at.size() > 1 ? static_cast<int>(at.size()) - 1 : 0;
    }
    // Level pairs that share three quarters of the answers of the smaller set.
    int alikePairs = 0;
    {
        // Built from the uses of each word, so only pairs of levels that share something get an
        // entry. Uses at 3, 70 and 130 add one to (3,70), (3,130) and (70,130); the rising order
        // puts the lower level first, so a pair has one key.
        std::map<std::pair<int, int>, int> shared;
        for (const auto& [word, uses] : usesOf)
        {
            for (std::size_t i = 0; i < uses.size(); ++i)
            {
                for (std::size_t j = i + 1; j < uses.size(); ++j)
                {
                    ++shared[{uses[i], uses[j]}];
                }
            }
        }
        for (const auto& [pair, count] : shared)
        {
            const auto smaller = std::min(answersOf[static_cast<std::size_t>(pair.first)].size(),
                                          answersOf[static_cast<std::size_t>(pair.second)].size());
            // Three quarters tested in whole numbers: of 4 answers 3 are enough (12 >= 12), while
            // of 5 it takes 4, since 12 < 15 but 16 >= 15.
            alikePairs += 4 * count >= 3 * static_cast<int>(smaller) ? 1 : 0;
        }
    }
    std::size_t themeWords = 0;
    std::set<std::string> catalogueWords;
    const auto& themes = levels.Themes().Themes();
    for (const auto& theme : themes)
    {
        // Counts a word once for each theme that holds it, while the set beside it counts it once
        // in all. The rule on breadth uses the set.
        themeWords += theme.words.size();
        catalogueWords.insert(theme.words.begin(), theme.words.end());
    }
    int overlappingThemes = 0;
    std::string mostOverlap;
    std::size_t mostShared = 0;
    for (std::size_t a = 0; a < themes.size(); ++a)
    {
        // Built once for each first theme and then asked for the words of all later themes, so a
        // pair of themes is compared once.
        const std::set<std::string> first(themes[a].words.begin(), themes[a].words.end());
        for (std::size_t b = a + 1; b < themes.size(); ++b)
        {
            std::size_t common = 0;
            for (const auto& word : themes[b].words)
            {
                common += first.count(word);
            }
            overlappingThemes += common >= 4 ? 1 : 0;
            // Strictly greater, so among pairs that share equally many words the first one met is
            // named.
            if (common > mostShared)
            {
                mostShared = common;
                mostOverlap = themes[a].title + " and " + themes[b].title;
            }
        }
    }

    out << "Numbered levels 1.." << LevelCatalogue::LevelCount << "\n";
    out << "  themes in the catalogue: " << themes.size() << " (" << themeWords << " words, "
        << catalogueWords.size() << " distinct; at least " << MinThemes << " themes and " << MinThemeWords
        << " distinct words)" << rule(themes.size() >= MinThemes && catalogueWords.size() >= MinThemeWords)
        << "\n";
    out << "  theme pairs sharing four words or more: " << overlappingThemes << " (most: " << mostOverlap
        << ", " << mostShared << ")\n";
    out << "  themes used: " << themesUsed.size() << "\n";
    out << "  levels without content: " << levelTally.missing << rule(levelTally.missing == 0) << "\n";
    out << "  distinct answer words: " << usesOf.size() << "\n";
    out << "  uses per word: median " << (useCounts.empty() ? 0 : useCounts[useCounts.size() / 2])
        << ", most " << maxUses << "; words used more than 8 times: " << overUsed << rule(overUsed == 0)
        << "\n";
    out << "  closest two uses of a word: " << closest << " levels apart (" << closestWord
        << "); uses less than 50 levels apart: " << tooClose << rule(tooClose == 0)
        << "; exactly 50 apart: " << atFloor << "\n";
    out << "  answer sets used more than once: " << repeatedSets << rule(repeatedSets == 0) << "\n";
    out << "  level pairs sharing three quarters of their answers: " << alikePairs << "\n";
    out << "  a theme again within 10 levels: " << themeRepeats << rule(themeRepeats == 0) << "\n";
    out << "  theme echo: of a returning theme's answers, "
        << Fixed(returns > 0 ? 100.0 * echo / returns : 0, 1) << "% were its answers on its last visit ("
        << returns << " returns; more than half again: " << echoMostly << ")\n";
    out << "  answers of levels 1..50 beyond the most common word list (scowl size 35): " << rareEarly
        << rule(rareEarly == 0) << "\n";
    out << "  levels with a blocked answer: " << levelTally.blockedAnswers
        << rule(levelTally.blockedAnswers == 0) << "\n";
    out << "  levels on which a player can reach a board showing a blocked word: " << levelTally.blocked
        << rule(levelTally.blocked == 0) << " (not fully explored: " << levelTally.undecided << ")\n";
    sightings(levelTally);
    out << "  levels the solver cannot solve: " << levelTally.unsolvable << rule(levelTally.unsolvable == 0)
        << "\n";
    out << "  levels showing every answer at the start: " << levelTally.allOpen << "\n";
    // Only reported: a dead end on a numbered level breaks no rule here, while one on a rebuilt
    // board does.
    out << "  levels with a dead end (an order of correct finds that leaves the rest unreachable): "
        << levelTally.deadEnds << " (" << Percent(levelTally.deadEnds, levelTally.boards) << ")\n";
    out << "  boards rebuilt from a dead end: " << rebuilds
        << "; with a dead end of their own: " << rebuildDeadEnds << rule(rebuildDeadEnds == 0)
        << "; not rebuilt to a solvable board: " << rebuildFailures << rule(rebuildFailures == 0) << "\n\n";

    out << "Replay boards (the first shuffle of each level's starting board)\n";
    out << "  empty or unreadable: " << replayEmpty << rule(replayEmpty == 0)
        << "; unsolvable: " << replayTally.unsolvable << rule(replayTally.unsolvable == 0)
        << "; a blocked word reachable: " << replayTally.blocked << rule(replayTally.blocked == 0)
        << " (not fully explored: " << replayTally.undecided << ")\n";
    sightings(replayTally);
    out << "  showing every answer at the start: " << replayTally.allOpen
        << "; with a dead end: " << replayTally.deadEnds << " ("
        << Percent(replayTally.deadEnds, replayTally.boards) << ")\n\n";

    out << "Difficulty by band of 100 levels (score = letters + 2 * (mean length - 3) + 1.5 * familiarity"
           " + 2 * hidden + 4 * tightness + 8 * dead-end share)\n";
    out << "  levels     score  change  words  letters  length  famil.  readable  tight  single  dead-end"
           "  share   echo\n";
    // Zero stands for no band so far, so the first band with levels is not compared with anything.
    double previous = 0;
    bool rising = true;
    bool noCliff = true;
    double largest = 0;
    std::size_t largestAt = 0;
    for (std::size_t b = 0; b < bands.size(); ++b)
    {
        const auto& band = bands[b];
        // A band without levels would divide by zero. It is left out and does not become the
        // previous one, so the next band is compared with the last that had levels.
        if (band.levels == 0)
        {
            continue;
        }
        const double n = band.levels;
        const double score = band.score / n;
        // The change in percent: a score going from 20 to 22 gives 10.
        const double change = previous > 0 ? (score / previous - 1.0) * 100.0 : 0.0;
        if (previous > 0)
        {
            // An equal score already ends the rise, while a step of exactly 15 percent is still
            // allowed.
            rising = rising && score > previous;
            noCliff = noCliff && change <= 15.0;
            if (change > largest)
            {
                largest = change;
                largestAt = b;
            }
        }
        char line[200];
        // The row is cut off if it outgrows the buffer. The text made by Fixed is a temporary that
        // lives until the end of this statement, long enough for its characters to be copied. The
        // change is left blank for the first band.
        std::snprintf(line, sizeof line,
                      "  %4zu-%-4zu %6.2f  %5s%%  %5.2f  %7.2f  %6.2f  %6.2f  %8.2f  %5.2f  %5.1f%%  %6.1f%% "
                      " %5.3f  %4.0f%%\n",
                      b * 100 + 1, b * 100 + 100, score, b == 0 ? "" : Fixed(change, 1).c_str(),
                      band.words / n, band.letters / n, band.length / n, band.familiarity / n,
                      band.readable / n, band.tightness / n, 100.0 * band.singleOrder / n,
                      100.0 * band.deadEnds / n, band.deadEndShare / n,
                      band.returns > 0 ? 100.0 * band.echo / band.returns : 0.0);
        out << line;
        previous = score;
    }
    out << "  readable: answers readable at the start; tight: 1 - ln(solving orders) / ln(words!); single: "
           "levels"
           " with one solving order; dead-end: levels with one; share: dead-end orders; echo: see above\n";
    out << "  every band above the one before: " << (rising ? "yes" : "no") << rule(rising)
        << "; no band more than 15% above the one before: " << (noCliff ? "yes" : "no") << rule(noCliff)
        << " (largest step " << Fixed(largest, 1) << "% at levels " << largestAt * 100 + 1 << "-"
        << largestAt * 100 + 100 << ")\n\n";

    Tally dailies;
    for (int month = 1; month <= 12; ++month)
    {
        // Each month is run to 31, and a date for which Daily gives nothing is passed over without
        // being counted as missing.
        for (int day = 1; day <= 31; ++day)
        {
            char date[32];
            std::snprintf(date, sizeof date, "%04d-%02d-%02d", dailyYear, month, day);
            const auto content = levels.Daily(date);
            if (!content)
            {
                continue;
            }
            const auto board = Board::Parse(content->mtx, content->rows, content->cols);
            dailies.Add(Judge(*board, content->words, levels.FamiliarityOf(*content), solver, blocklist),
                        std::string("daily ") + date);
        }
    }
    out << "Board-only daily challenges of " << dailyYear << ": " << dailies.boards << " days\n";
    // Unlike on the numbered levels, showing every answer at the start breaks a rule for the
    // dailies.
    out << "  unsolvable: " << dailies.unsolvable << rule(dailies.unsolvable == 0)
        << "; showing every answer at the start: " << dailies.allOpen << rule(dailies.allOpen == 0)
        << "; with a blocked answer: " << dailies.blockedAnswers << rule(dailies.blockedAnswers == 0)
        << "; a blocked word reachable: " << dailies.blocked << rule(dailies.blocked == 0) << "\n";
    sightings(dailies);
    out << "  with a dead end: " << dailies.deadEnds << " (" << Percent(dailies.deadEnds, dailies.boards)
        << "); answers readable at the start: "
        << Fixed(dailies.boards > 0 ? dailies.readable / dailies.boards : 0) << "\n\n";

    for (const auto& set : challenges)
    {
        // A new tally for each set, so the figures and sightings of one do not run into the next.
        Tally tally;
        for (const auto& content : set.boards)
        {
            const auto board = Board::Parse(content.mtx, content.rows, content.cols);
            // These boards are handed in by the caller, so each is checked before use. One that
            // cannot be read breaks a rule but does not stop the report.
            if (!board)
            {
                ++tally.missing;
                continue;
            }
            // No familiarity is known for these words, so an empty list is passed.
            tally.Add(Judge(*board, content.words, {}, solver, blocklist),
                      set.name + " " + std::to_string(content.levelId));
        }
        out << "Word database: " << set.boards.size() << " " << set.name << " boards\n";
        // The rule against showing every answer is called only for sets marked as hiding some. For
        // the others the number is printed and the overall result is left as it is.
        out << "  unreadable: " << tally.missing << rule(tally.missing == 0)
            << "; unsolvable: " << tally.unsolvable << rule(tally.unsolvable == 0)
            << "; showing every answer at the start: " << tally.allOpen
            << (set.hidesSome ? rule(tally.allOpen == 0) : "")
            << "; with a blocked answer: " << tally.blockedAnswers << rule(tally.blockedAnswers == 0)
            << "; a blocked word reachable: " << tally.blocked << rule(tally.blocked == 0) << "\n";
        sightings(tally);
        out << "  with a dead end: " << tally.deadEnds << " (" << Percent(tally.deadEnds, tally.boards)
            << "); answers readable at the start: "
            << Fixed(tally.boards > 0 ? tally.readable / tally.boards : 0) << "\n\n";
    }
    if (descriptions != nullptr)
    {
        // These figures are for information: none of them passes through rule, so they cannot
        // change the result.
        const auto figures = CountDescriptionFigures(levels, *descriptions);
        out << "Descriptions of the numbered levels' answers (the parrot's first)\n";
        out << "  answers first described by another theme's sense: " << figures.otherSense << " of "
            << figures.answers << " (" << Percent(figures.otherSense, figures.answers) << ") in "
            << figures.otherSenseLevels << " levels\n";
        for (const auto& seen : figures.otherSenseSightings)
        {
            out << "    " << seen << "\n";
        }
        out << "  levels with two answers of one first description: " << figures.sharedFirst << "\n";
        for (const auto& seen : figures.sharedFirstSightings)
        {
            out << "    " << seen << "\n";
        }
        out << "\n";
    }
    // Must stay after the last call of rule, since ok is final only then.
    out << (ok ? "All content rules hold.\n" : "Some content rules are broken (marked above).\n");
    return ok;
}

} // namespace ContentLib
