// Planning a level's words: the scheduler's themes in turn, each one's freshest words picked to fit.
#include "contentlib/LevelPlanner.h"

#include "contentlib/Blocklist.h"
#include "contentlib/Difficulty.h"

#include <algorithm>
#include <cstdlib>

namespace ContentLib
{
namespace
{

// The seed of the planning's random sequence: the catalogue's salt mixed with the planner's own.
constexpr std::uint64_t LevelSalt = 0x1E7E1C0D7E47ull;
constexpr std::uint64_t PlanSalt = 0x91A4ull;

bool Contains(const std::string& outer, const std::string& inner)
{
    if (outer.find(inner) != std::string::npos)
    {
        return true;
    }
    const std::string reversed(inner.rbegin(), inner.rend());
    return outer.find(reversed) != std::string::npos;
}

const std::vector<std::string>& FirstWords()
{
    static const std::vector<std::string> words = {"PINK", "BLACK", "RED"};
    return words;
}

} // namespace

bool ReadsApart(const std::vector<std::string>& words)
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

std::vector<std::size_t> PickWords(const Theme& theme, const std::vector<int>& ids,
                                   const std::vector<std::size_t>& pool, const LevelPlan& plan, int count,
                                   const std::set<std::vector<int>>& usedSets, Random& random)
{
    std::vector<std::size_t> best;
    long bestFit = 0;
    // A pool whose shortest words already pass the letters aimed at is passed over; one no
    // larger than the count allows one pick only.
    const int ceiling = std::min(PlanLetterCap, plan.targetLetters + 3);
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
        return best;
    }
    std::vector<std::size_t> pick;
    std::vector<std::string> words;
    std::vector<int> key;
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
            key.push_back(ids[i]);
            letters += length;
            rank += static_cast<long>(std::find(pool.begin(), pool.end(), i) - pool.begin());
        }
        pick.resize(taken);
        std::sort(key.begin(), key.end());
        // Three or more words that each fill a whole row of their board lie as full rows, every
        // one readable at the start.
        std::size_t rowFillers = 0;
        for (const auto& word : words)
        {
            rowFillers += word.size() >= static_cast<std::size_t>(BoardFor(letters, 0).cols) ? 1 : 0;
        }
        if (static_cast<int>(taken) < want || letters > PlanLetterCap || !ReadsApart(words) ||
            usedSets.count(key) != 0 || (words.size() >= 3 && rowFillers == words.size()))
        {
            continue;
        }
        // Short words among them can stand down the columns of a well-filled board; words as
        // long as its sides lie only across.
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
    return best;
}

std::vector<std::size_t> PickShortest(const Theme& theme, const std::vector<int>& ids,
                                      const std::vector<std::size_t>& fresh, int count,
                                      const std::set<std::vector<int>>& usedSets)
{
    std::vector<std::size_t> shortest = fresh;
    std::stable_sort(shortest.begin(), shortest.end(),
                     [&](std::size_t a, std::size_t b)
                     { return theme.words[a].size() < theme.words[b].size(); });
    for (int want = count; want >= 3; --want)
    {
        std::vector<std::size_t> pick;
        std::vector<std::string> words;
        int letters = 0;
        for (const auto i : shortest)
        {
            if (static_cast<int>(pick.size()) < want &&
                letters + static_cast<int>(theme.words[i].size()) <= PlanLetterCap)
            {
                pick.push_back(i);
                words.push_back(theme.words[i]);
                letters += static_cast<int>(theme.words[i].size());
            }
        }
        std::vector<int> key;
        for (const auto i : pick)
        {
            key.push_back(ids[i]);
        }
        std::sort(key.begin(), key.end());
        if (static_cast<int>(pick.size()) == want && ReadsApart(words) && usedSets.count(key) == 0)
        {
            return pick;
        }
    }
    return {};
}

LevelPlanner::LevelPlanner(const std::vector<Theme>& themes)
    : _themes(themes), _index(themes, Blocklist::Builtin(), FirstWords()), _uses(_index.Size()),
      _scheduler(themes, _index), _random(MixSeed(LevelSalt, PlanSalt))
{
}

LevelPlan LevelPlanner::PlanFirst()
{
    // The first level is the game's own COLORS board.
    for (std::size_t t = 0; t < _themes.size(); ++t)
    {
        if (_themes[t].title == "COLORS")
        {
            _scheduler.Rest(t, 1);
        }
    }
    LevelPlan first;
    first.words = FirstWords();
    first.targetLetters = 12;
    std::vector<int> key;
    for (const auto& word : first.words)
    {
        const int id = _index.IdOf(word);
        _uses.Use(id, 1);
        key.push_back(id);
    }
    std::sort(key.begin(), key.end());
    _usedSets.insert(key);
    return first;
}

LevelPlan LevelPlanner::PlanNext()
{
    const int level = _next++;
    if (level == 1)
    {
        return PlanFirst();
    }
    LevelPlan plan;
    plan.targetLetters = TargetLetters(level);
    plan.maxFamiliarity = MaxFamiliarity(level);
    plan.maxLength = MaxLength(level);
    plan.openWords = OpenWords(level);
    const int count = TargetWords(level);
    const ThemeSchedule schedule =
        _scheduler.Schedule(level, count, plan.maxLength, plan.maxFamiliarity, _uses, _random);
    std::size_t bestTheme = schedule.themes.front();
    std::vector<std::size_t> best;
    for (const std::size_t t : schedule.themes)
    {
        const Theme& theme = _themes[t];
        const auto& ids = _index.Ids(t);
        // The words: the most familiar fresh ones, the least used first, near the letters aimed
        // at. A word that has served often gives way to one a step rarer, and one this theme has
        // brought before to one up to three steps rarer: a returning theme brings mostly words
        // the player has not had from it.
        _eligible.clear();
        for (std::size_t i = 0; i < theme.words.size(); ++i)
        {
            if (_scheduler.IsFresh(t, i, level, schedule.rules, _uses))
            {
                _eligible.push_back(i);
            }
        }
        const auto wear = [&](std::size_t i)
        {
            return 2 * FamiliarityRank(theme.familiarity[i]) + _uses.count[static_cast<std::size_t>(ids[i])] +
                   6 * _scheduler.Served(t, i);
        };
        std::stable_sort(_eligible.begin(), _eligible.end(),
                         [&](std::size_t a, std::size_t b) { return wear(a) < wear(b); });
        const std::size_t poolSize = std::min(_eligible.size(), static_cast<std::size_t>(count + 6));
        const std::vector<std::size_t> pool(_eligible.begin(),
                                            _eligible.begin() + static_cast<long>(poolSize));
        best = PickWords(theme, ids, pool, plan, count, _usedSets, _random);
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
        for (const std::size_t t : schedule.themes)
        {
            std::vector<std::size_t> fresh;
            for (std::size_t i = 0; i < _themes[t].words.size(); ++i)
            {
                if (_scheduler.IsFresh(t, i, level, schedule.rules, _uses))
                {
                    fresh.push_back(i);
                }
            }
            best = PickShortest(_themes[t], _index.Ids(t), fresh, count, _usedSets);
            if (!best.empty())
            {
                bestTheme = t;
                break;
            }
        }
    }
    const Theme& theme = _themes[bestTheme];
    const auto& ids = _index.Ids(bestTheme);
    plan.theme = bestTheme;
    std::vector<int> key;
    for (const auto i : best)
    {
        plan.words.push_back(theme.words[i]);
        key.push_back(ids[i]);
        _uses.Use(ids[i], level);
    }
    _scheduler.Visit(bestTheme, level, best);
    std::sort(plan.words.begin(), plan.words.end(),
              [](const std::string& a, const std::string& b)
              { return a.size() != b.size() ? a.size() < b.size() : a < b; });
    std::sort(key.begin(), key.end());
    _usedSets.insert(key);
    return plan;
}

} // namespace ContentLib
