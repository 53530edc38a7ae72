// Level generation: a theme, familiar words that fit the level's shape, and a board built for them.
#include "contentlib/LevelCatalogue.h"

#include "contentlib/Blocklist.h"
#include "contentlib/Board.h"
#include "contentlib/BoardBuilder.h"
#include "contentlib/BoardQuality.h"
#include "contentlib/Difficulty.h"
#include "contentlib/Random.h"
#include "contentlib/Solver.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <set>
#include <unordered_map>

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

namespace
{

// The climb of the numbered levels: where level n stands between the first and the last (0 to 1).
double Progress(int levelId)
{
    return static_cast<double>(levelId - 1) / (LevelCatalogue::LevelCount - 1);
}

// Slow at first, so that the first bands do not climb steeply in proportion.
int TargetLetters(int levelId)
{
    return static_cast<int>(std::lround(12.0 + 28.0 * std::pow(Progress(levelId), 1.3) * 26.0 / 28.0));
}

int TargetWords(int levelId)
{
    const double meanLength = 3.7 + 0.7 * Progress(levelId);
    // Rounded up or down by a fraction that runs evenly over the levels, so that a band of levels
    // takes the count's fractional part into its mean instead of stepping from one count to the next.
    const double dither = std::fmod(levelId * 0.6180339887, 1.0);
    return std::clamp(static_cast<int>(std::floor(TargetLetters(levelId) / meanLength + dither)), 3, 8);
}

// Long words only once the letters fill the board they need (see BoardFor): 6 x 5 holds 22,
// 6 x 6 27.
int MaxLength(int levelId)
{
    const int letters = TargetLetters(levelId);
    return letters <= 20 ? 5 : letters <= 27 ? 6 : 7;
}

int StepFamiliarity(int levelId);

// An even-running fraction of a level number (0 to 1): levels take a rule's next step one by one
// over a stretch of levels instead of all at once.
double Dither(int levelId, double salt)
{
    return std::fmod(levelId * 0.6180339887 + salt, 1.0);
}

// The rarest familiarity a level may draw on: each step of the word lists comes in over the 200
// levels before it, a growing share of them taking it, so that rarer words never arrive at once.
int MaxFamiliarity(int levelId)
{
    return StepFamiliarity(
        std::min(LevelCatalogue::LevelCount, levelId + static_cast<int>(200.0 * Dither(levelId, 0.37))));
}

// How many answers a level's board aims to show at once: three on the first ten levels, then two,
// and from level 201 to 1,000 a growing share of the levels (all after) one, so that the hidden
// answers a player meets rise level by level.
int OpenWords(int levelId)
{
    if (levelId <= 10)
    {
        return 3;
    }
    const double oneOpen = std::clamp((levelId - 200) / 800.0, 0.0, 1.0);
    return Dither(levelId, 0.71) < oneOpen ? 1 : 2;
}

int StepFamiliarity(int levelId)
{
    struct Step
    {
        int upTo;
        int familiarity;
    };
    static constexpr Step Steps[] = {{300, 35}, {700, 40}, {1100, 50}, {1400, 55}, {1700, 60}};
    for (const auto& step : Steps)
    {
        if (levelId <= step.upTo)
        {
            return step.familiarity;
        }
    }
    return 70;
}

// The smallest board whose cells the letters fill to at most 75% (so that words can lie down as well
// as across) and whose rows hold a word of `longest`: a word as long as a column is tall stands
// only as a whole column, which nothing can hide; 7 x 7 for more.
LevelShape BoardFor(int letters, int longest)
{
    static constexpr int Sizes[][2] = {{5, 5}, {6, 5}, {6, 6}, {7, 6}, {7, 7}};
    for (const auto& size : Sizes)
    {
        if (size[0] * size[1] * 75 / 100 >= letters && size[1] >= longest)
        {
            return {size[0], size[1], 0, longest, 0, 2};
        }
    }
    return {7, 7, 0, longest, 0, 2};
}

constexpr int MaxUses = 8;
constexpr int WordGap = 50;
constexpr int ThemeGap = 10;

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

// What planning the next level needs of the levels planned before it: every word's uses, the
// answer sets taken, each theme's last level and uses, and the random sequence.
struct LevelCatalogue::Planner
{
    Planner(const std::vector<Theme>& themes, std::vector<LevelPlan>& plans);

    std::vector<std::vector<int>> themeIds;
    // Per theme word: its familiarity and length, side by side for the scans below.
    std::vector<std::vector<std::pair<int, int>>> themeTraits;
    std::vector<int> useCount;
    std::vector<int> lastUse;
    std::vector<char> blocked;
    std::set<std::vector<int>> usedSets;
    std::vector<int> themeLast;
    std::vector<int> themeUses;
    // Per theme: the words (indexes into its list) of its last visit.
    std::vector<std::vector<std::size_t>> lastVisit;
    // Per theme word: how often the theme has brought it.
    std::vector<std::vector<int>> servedHere;
    Random random{MixSeed(LevelSalt, 0x91A4ull)};
    std::vector<std::size_t> eligible;
    int next = 2; // the next level to plan
};

// Plans the first level.
LevelCatalogue::Planner::Planner(const std::vector<Theme>& themes, std::vector<LevelPlan>& plans)
{
    const auto& blocklist = Blocklist::Builtin();
    // Every word gets a number, so that its uses are counted in plain arrays.
    std::unordered_map<std::string, int> ids;
    themeIds.resize(themes.size());
    themeTraits.resize(themes.size());
    std::vector<std::string> names;
    const auto idOf = [&](const std::string& word)
    {
        const auto [it, added] = ids.emplace(word, static_cast<int>(names.size()));
        if (added)
        {
            names.push_back(word);
        }
        return it->second;
    };
    for (std::size_t t = 0; t < themes.size(); ++t)
    {
        for (const auto& word : themes[t].words)
        {
            themeIds[t].push_back(idOf(word));
        }
        for (std::size_t i = 0; i < themes[t].words.size(); ++i)
        {
            themeTraits[t].push_back({themes[t].familiarity[i], static_cast<int>(themes[t].words[i].size())});
        }
    }
    for (const char* word : {"PINK", "BLACK", "RED"})
    {
        idOf(word);
    }
    useCount.assign(names.size(), 0);
    lastUse.assign(names.size(), -1000);
    blocked.assign(names.size(), 0);
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        blocked[i] = blocklist.Contains(names[i]) ? 1 : 0;
    }
    themeLast.assign(themes.size(), -1000);
    themeUses.assign(themes.size(), 0);
    lastVisit.resize(themes.size());
    servedHere.resize(themes.size());
    for (std::size_t t = 0; t < themes.size(); ++t)
    {
        servedHere[t].assign(themes[t].words.size(), 0);
    }
    // The first level is the game's own COLORS board.
    for (std::size_t t = 0; t < themes.size(); ++t)
    {
        if (themes[t].title == "COLORS")
        {
            themeLast[t] = 1;
        }
    }
    plans.reserve(LevelCount);
    LevelPlan& first = plans.emplace_back();
    first.words = {"PINK", "BLACK", "RED"};
    first.targetLetters = 12;
    std::vector<int> firstKey;
    for (const auto& word : first.words)
    {
        const int id = ids.at(word);
        useCount[static_cast<std::size_t>(id)] = 1;
        lastUse[static_cast<std::size_t>(id)] = 1;
        firstKey.push_back(id);
    }
    std::sort(firstKey.begin(), firstKey.end());
    usedSets.insert(firstKey);
}

void LevelCatalogue::PlanUpTo(int upTo) const
{
    const std::lock_guard lock(_planLock);
    if (_planned.load(std::memory_order_relaxed) >= upTo)
    {
        return;
    }
    const auto& themes = _themes.Themes();
    if (_planner == nullptr)
    {
        _planner = std::make_unique<Planner>(themes, _plans);
    }
    Planner& planner = *_planner;
    auto& themeIds = planner.themeIds;
    auto& themeTraits = planner.themeTraits;
    auto& useCount = planner.useCount;
    auto& lastUse = planner.lastUse;
    auto& blocked = planner.blocked;
    auto& usedSets = planner.usedSets;
    auto& themeLast = planner.themeLast;
    auto& themeUses = planner.themeUses;
    auto& random = planner.random;
    auto& eligible = planner.eligible;
    auto& lastVisit = planner.lastVisit;
    auto& servedHere = planner.servedHere;
    for (int level = planner.next; level <= upTo; ++level)
    {
        LevelPlan& plan = _plans.emplace_back();
        plan.targetLetters = TargetLetters(level);
        plan.maxFamiliarity = MaxFamiliarity(level);
        plan.maxLength = MaxLength(level);
        plan.openWords = OpenWords(level);
        const int count = TargetWords(level);
        const int letterCap = 7 * 7 * 85 / 100;
        // The rules a word must keep, loosened step by step only when no theme has enough words
        // under them: first rarer words, then a shorter rest between uses.
        int familiarity = plan.maxFamiliarity;
        int gap = WordGap;
        const auto fresh = [&](std::size_t t, std::size_t i)
        {
            const auto id = static_cast<std::size_t>(themeIds[t][i]);
            const auto [wordFamiliarity, length] = themeTraits[t][i];
            return wordFamiliarity <= familiarity && length <= plan.maxLength && blocked[id] == 0 &&
                   useCount[id] < MaxUses && level - lastUse[id] >= gap;
        };
        // The themes that may be taken: rested for ThemeGap levels, with enough fresh words; the
        // least used first.
        std::vector<std::pair<long, std::size_t>> ranked;
        constexpr int Steps = 6;
        int famLimit[Steps];
        int gapLimit[Steps];
        for (int loosen = 0; loosen < Steps; ++loosen)
        {
            famLimit[loosen] = loosen == 0   ? plan.maxFamiliarity
                               : loosen <= 2 ? MaxFamiliarity(std::min(LevelCount, level + 400 * loosen))
                                             : 99;
            gapLimit[loosen] = loosen <= 3 ? WordGap : WordGap / (loosen - 2);
        }
        // Per rested theme, how many of its words each step of loosening lets in.
        std::vector<std::array<int, Steps>> counts(themes.size());
        int loosest = Steps;
        for (std::size_t t = 0; t < themes.size(); ++t)
        {
            auto& cumulative = counts[t];
            cumulative.fill(0);
            if (level - themeLast[t] < ThemeGap)
            {
                continue;
            }
            for (std::size_t i = 0; i < themeIds[t].size(); ++i)
            {
                const auto id = static_cast<std::size_t>(themeIds[t][i]);
                const auto [wordFamiliarity, length] = themeTraits[t][i];
                if (length > plan.maxLength || blocked[id] != 0 || useCount[id] >= MaxUses)
                {
                    continue;
                }
                int step = 0;
                while (step < Steps &&
                       (wordFamiliarity > famLimit[step] || level - lastUse[id] < gapLimit[step]))
                {
                    ++step;
                }
                if (step < Steps)
                {
                    ++cumulative[static_cast<std::size_t>(step)];
                }
            }
            for (int step = 1; step < Steps; ++step)
            {
                cumulative[static_cast<std::size_t>(step)] += cumulative[static_cast<std::size_t>(step - 1)];
            }
            for (int step = 0; step < loosest; ++step)
            {
                if (cumulative[static_cast<std::size_t>(step)] >= count)
                {
                    loosest = step;
                    break;
                }
            }
        }
        if (loosest < Steps)
        {
            familiarity = famLimit[loosest];
            gap = gapLimit[loosest];
            for (std::size_t t = 0; t < themes.size(); ++t)
            {
                const int freshCount = counts[t][static_cast<std::size_t>(loosest)];
                if (freshCount >= count)
                {
                    // A theme whose usable words are mostly those of its last visit waits behind
                    // themes with words the player has not had from them.
                    int echoed = 0;
                    for (const auto i : lastVisit[t])
                    {
                        echoed += fresh(t, i) ? 1 : 0;
                    }
                    const int unheard = freshCount - echoed;
                    ranked.push_back({100L * themeUses[t] - std::min(freshCount, 2 * count) * 10L +
                                          100L * std::max(0, (count + 1) / 2 - unheard) +
                                          static_cast<long>(random.Below(8)),
                                      t});
                }
            }
        }
        if (ranked.empty())
        {
            // Nothing fresh enough anywhere: the least recently used theme, whatever its words.
            ranked.push_back(
                {0, static_cast<std::size_t>(std::min_element(themeLast.begin(), themeLast.end()) -
                                             themeLast.begin())});
            familiarity = 99;
            gap = 0;
        }
        std::sort(ranked.begin(), ranked.end());
        std::size_t bestTheme = ranked.front().second;
        std::vector<std::size_t> best;
        std::vector<int> key;
        for (const auto& candidate : ranked)
        {

            const std::size_t t = candidate.second;
            const Theme& theme = themes[t];
            const auto& wordIds = themeIds[t];
            // The words: the most familiar fresh ones, the least used first, near the letters aimed at.
            eligible.clear();
            for (std::size_t i = 0; i < theme.words.size(); ++i)
            {
                if (fresh(t, i))
                {
                    eligible.push_back(i);
                }
            }
            // The most familiar first, a word that has served often giving way to one a step rarer,
            // and one this theme has brought before to one up to three steps rarer: a returning
            // theme brings mostly words the player has not had from it.
            const auto wear = [&](std::size_t i)
            {
                return 2 * FamiliarityRank(theme.familiarity[i]) +
                       useCount[static_cast<std::size_t>(wordIds[i])] + 6 * servedHere[t][i];
            };
            std::stable_sort(eligible.begin(), eligible.end(),
                             [&](std::size_t a, std::size_t b) { return wear(a) < wear(b); });
            const std::size_t poolSize = std::min(eligible.size(), static_cast<std::size_t>(count + 6));
            const std::vector<std::size_t> pool(eligible.begin(),
                                                eligible.begin() + static_cast<long>(poolSize));
            long bestFit = 0;
            std::vector<std::size_t> pick;
            std::vector<std::string> words;
            // A pool whose shortest words already pass the letters aimed at is passed over; one no
            // larger than the count allows one pick only.
            const int ceiling = std::min(letterCap, plan.targetLetters + 3);
            std::vector<int> lengths;
            for (const auto i : pool)
            {
                lengths.push_back(static_cast<int>(theme.words[i].size()));
            }
            std::sort(lengths.begin(), lengths.end());
            // Long words may come one fewer, so that the letters stay near the aim.
            const int fewest = count > 3 ? count - 1 : count;
            int shortest = 0;
            for (std::size_t k = 0; k < lengths.size() && k < static_cast<std::size_t>(fewest); ++k)
            {
                shortest += lengths[k];
            }
            if (pool.size() < static_cast<std::size_t>(fewest) || shortest > ceiling)
            {
                continue;
            }
            const int attempts = pool.size() == static_cast<std::size_t>(fewest) ? 1 : 24;
            for (int attempt = 0; attempt < attempts && !pool.empty(); ++attempt)
            {
                const int want = attempt % 2 == 1 ? fewest : count;
                pick = pool;
                if (attempt > 1)
                {
                    random.Shuffle(pick);
                }
                // Words in this order, each taken while the letters stay near the aim and in the cap.
                words.clear();
                key.clear();
                int letters = 0;
                long rank = 0;
                std::size_t taken = 0;
                for (std::size_t k = 0; k < pick.size() && static_cast<int>(taken) < want; ++k)
                {
                    const auto i = pick[k];
                    const int length = static_cast<int>(theme.words[i].size());
                    const int stillToTake = want - static_cast<int>(taken) - 1;
                    if (letters + length + 3 * stillToTake > ceiling &&
                        k + 1 + static_cast<std::size_t>(stillToTake) < pick.size())
                    {
                        continue;
                    }
                    pick[taken++] = i;
                    words.push_back(theme.words[i]);
                    key.push_back(wordIds[i]);
                    letters += length;
                    rank += static_cast<long>(std::find(pool.begin(), pool.end(), i) - pool.begin());
                }
                pick.resize(taken);
                std::sort(key.begin(), key.end());
                // Three or more words that each fill a whole row of their board lie as full rows,
                // every one readable at the start.
                std::size_t rowFillers = 0;
                for (const auto& word : words)
                {
                    rowFillers += word.size() >= static_cast<std::size_t>(BoardFor(letters, 0).cols) ? 1 : 0;
                }
                if (static_cast<int>(taken) < want || letters > letterCap || !Independent(words) ||
                    usedSets.count(key) != 0 || (words.size() >= 3 && rowFillers == words.size()))
                {
                    continue;
                }
                // Short words among them can stand down the columns of a well-filled board; words
                // as long as its sides lie only across.
                std::size_t shortestWord = 99;
                std::size_t longestWord = 0;
                for (const auto& word : words)
                {
                    shortestWord = std::min(shortestWord, word.size());
                    longestWord = std::max(longestWord, word.size());
                }
                const LevelShape board = BoardFor(letters, static_cast<int>(longestWord));
                int tall = 0;
                for (const auto& word : words)
                {
                    tall += static_cast<int>(word.size()) >= board.rows - 1 ? 1 : 0;
                }
                const long fit = 6L * std::abs(letters - plan.targetLetters) + rank + 30L * (count - want) +
                                 20L * std::max(0, static_cast<int>(shortestWord) - 3) +
                                 12L * std::max(0, tall - want / 2);
                if (best.empty() || fit < bestFit)
                {
                    best = pick;
                    bestFit = fit;
                }
            }
            if (!best.empty())
            {
                bestTheme = t;
                break;
            }
        }
        if (best.empty())
        {
            // Every pick of every theme was taken or clashed: the shortest fresh words of the first
            // theme that give a new set within the letters a board holds, as few as that needs.
            for (const auto& candidate : ranked)
            {
                const std::size_t t = candidate.second;
                std::vector<std::size_t> shortest;
                for (std::size_t i = 0; i < themes[t].words.size(); ++i)
                {
                    if (fresh(t, i))
                    {
                        shortest.push_back(i);
                    }
                }
                std::stable_sort(shortest.begin(), shortest.end(),
                                 [&](std::size_t a, std::size_t b)
                                 { return themes[t].words[a].size() < themes[t].words[b].size(); });
                for (int want = count; want >= 3 && best.empty(); --want)
                {
                    std::vector<std::size_t> pick;
                    std::vector<std::string> words;
                    int letters = 0;
                    for (const auto i : shortest)
                    {
                        if (static_cast<int>(pick.size()) < want &&
                            letters + static_cast<int>(themes[t].words[i].size()) <= letterCap)
                        {
                            pick.push_back(i);
                            words.push_back(themes[t].words[i]);
                            letters += static_cast<int>(themes[t].words[i].size());
                        }
                    }
                    key.clear();
                    for (const auto i : pick)
                    {
                        key.push_back(themeIds[t][i]);
                    }
                    std::sort(key.begin(), key.end());
                    if (static_cast<int>(pick.size()) == want && Independent(words) &&
                        usedSets.count(key) == 0)
                    {
                        best = pick;
                        bestTheme = t;
                    }
                }
                if (!best.empty())
                {
                    break;
                }
            }
        }
        const Theme& theme = themes[bestTheme];
        const auto& wordIds = themeIds[bestTheme];
        plan.theme = bestTheme;
        plan.words.clear();
        key.clear();
        lastVisit[bestTheme] = best;
        for (const auto i : best)
        {
            plan.words.push_back(theme.words[i]);
            const auto id = static_cast<std::size_t>(wordIds[i]);
            key.push_back(wordIds[i]);
            ++useCount[id];
            ++servedHere[bestTheme][i];
            lastUse[id] = level;
        }
        std::sort(plan.words.begin(), plan.words.end(),
                  [](const std::string& a, const std::string& b)
                  { return a.size() != b.size() ? a.size() < b.size() : a < b; });
        std::sort(key.begin(), key.end());
        usedSets.insert(key);
        themeLast[bestTheme] = level;
        ++themeUses[bestTheme];
    }
    planner.next = std::max(planner.next, upTo + 1);
    _planned.store(static_cast<int>(_plans.size()), std::memory_order_release);
    if (planner.next > LevelCount)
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
    {
        LevelContent content;
        content.levelId = levelId;
        content.theme = title;
        content.words = plan.words;
        content.rows = shape.rows;
        content.cols = shape.cols;
        content.mtx = std::move(mtx);
        content.contentId = std::to_string(levelId) + "-" +
                            Hex8(HashText(content.theme + "|" + content.WordsText() + "|" + content.RcText() +
                                          "|" + content.mtx));
        return content;
    };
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
                LevelContent content = make(*mtx);
                content.rows = size[0];
                content.cols = size[1];
                content.contentId = std::to_string(levelId) + "-" +
                                    Hex8(HashText(content.theme + "|" + content.WordsText() + "|" +
                                                  content.RcText() + "|" + content.mtx));
                return content;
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
                    LevelContent content = make(*mtx);
                    content.words = fewer.words;
                    content.contentId = std::to_string(levelId) + "-" +
                                        Hex8(HashText(content.theme + "|" + content.WordsText() + "|" +
                                                      content.RcText() + "|" + content.mtx));
                    return content;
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
