// Ranking the themes for a level from their rests, their uses and the words they have left.
#include "contentlib/ThemeScheduler.h"

#include "contentlib/LevelRules.h"

#include <algorithm>
#include <array>
#include <utility>

namespace ContentLib
{

// Ranks themes from two records: the caller's word uses, shared between themes through word
// numbers, and the scheduler's own visits per theme. Schedule changes neither; it returns the
// candidates in order with the rules they met. A theme starts to rest only when Visit or Rest is
// called, so the theme taken must be reported before the next level is scheduled. Themes and words
// are addressed by position, so the theme list and the index must describe the same lists.
ThemeScheduler::ThemeScheduler(const std::vector<Theme>& themes, const WordIndex& index)
    : _themes(themes), _index(index), _last(themes.size(), WordUses::Never), _uses(themes.size(), 0),
      _lastVisit(themes.size()), _served(themes.size())
{
    for (std::size_t t = 0; t < themes.size(); ++t)
    {
        _served[t].assign(themes[t].words.size(), 0);
    }
}

bool ThemeScheduler::IsFresh(std::size_t theme, std::size_t word, int level, const WordRules& rules,
                             const WordUses& uses) const
{
    // Uses go by word number, so a word held by two themes tires in both; its familiarity is the
    // one this theme gives it.
    const int id = _index.Ids(theme)[word];
    const auto [familiarity, length] = _index.Traits(theme)[word];
    const auto at = static_cast<std::size_t>(id);
    return familiarity <= rules.familiarity && length <= rules.maxLength && !_index.Blocked(id) &&
           uses.count[at] < MaxUses && level - uses.last[at] >= rules.gap;
}

ThemeSchedule ThemeScheduler::Schedule(int level, int count, int maxLength, int maxFamiliarity,
                                       const WordUses& uses, Random& random) const
{
    ThemeSchedule schedule;
    schedule.rules = {maxFamiliarity, WordGap, maxLength};
    // The steps of loosening: first rarer words (those of levels 400 and 800 later), then any
    // word, then shorter rests.
    constexpr int Steps = 6;
    int famLimit[Steps];
    int gapLimit[Steps];
    for (int loosen = 0; loosen < Steps; ++loosen)
    {
        // Steps 1 and 2 borrow the limit of 400 and 800 levels ahead, capped at the last level
        // with rules; steps 3 to 5 admit familiarity up to 99.
        famLimit[loosen] = loosen == 0   ? maxFamiliarity
                           : loosen <= 2 ? MaxFamiliarity(std::min(LevelRulesCount, level + 400 * loosen))
                                         : 99;
        // Step 4 asks for half the full gap and step 5 for a third.
        gapLimit[loosen] = loosen <= 3 ? WordGap : WordGap / (loosen - 2);
    }
    // Per rested theme, how many of its words each step of loosening lets in.
    std::vector<std::array<int, Steps>> counts(_themes.size());
    int loosest = Steps;
    for (std::size_t t = 0; t < _themes.size(); ++t)
    {
        auto& cumulative = counts[t];
        cumulative.fill(0);
        if (level - _last[t] < ThemeGap)
        {
            continue;
        }
        const auto& ids = _index.Ids(t);
        const auto& traits = _index.Traits(t);
        for (std::size_t i = 0; i < ids.size(); ++i)
        {
            const auto id = static_cast<std::size_t>(ids[i]);
            const auto [wordFamiliarity, length] = traits[i];
            // Length, blocklist and use count hold at every step, so such a word is never counted.
            if (length > maxLength || _index.Blocked(ids[i]) || uses.count[id] >= MaxUses)
            {
                continue;
            }
            int step = 0;
            while (step < Steps &&
                   (wordFamiliarity > famLimit[step] || level - uses.last[id] < gapLimit[step]))
            {
                ++step;
            }
            if (step < Steps)
            {
                ++cumulative[static_cast<std::size_t>(step)];
            }
        }
        // Running sums turn words entering at a step into words usable by then: 2, 1, 0, 1, 0, 0
        // becomes 2, 3, 3, 4, 4, 4.
        for (int step = 1; step < Steps; ++step)
        {
            cumulative[static_cast<std::size_t>(step)] += cumulative[static_cast<std::size_t>(step - 1)];
        }
        // Only steps below the best so far are tried, so the strictest step that suffices for some
        // theme wins.
        for (int step = 0; step < loosest; ++step)
        {
            if (cumulative[static_cast<std::size_t>(step)] >= count)
            {
                loosest = step;
                break;
            }
        }
    }
    std::vector<std::pair<long, std::size_t>> ranked;
    if (loosest < Steps)
    {
        schedule.rules.familiarity = famLimit[loosest];
        schedule.rules.gap = gapLimit[loosest];
        for (std::size_t t = 0; t < _themes.size(); ++t)
        {
            const int freshCount = counts[t][static_cast<std::size_t>(loosest)];
            if (freshCount >= count)
            {
                // A theme whose usable words are mostly those of its last visit waits behind
                // themes with words the player has not had from them.
                int echoed = 0;
                for (const auto i : _lastVisit[t])
                {
                    echoed += IsFresh(t, i, level, schedule.rules, uses) ? 1 : 0;
                }
                const int unheard = freshCount - echoed;
                // The lowest score comes first. For 6 words, a theme with 2 uses, 15 fresh words
                // and 13 of them echoed scores 200 - 120 + 100 = 180 before the random draw, which
                // is too small to outweigh one fresh word.
                ranked.push_back({100L * _uses[t] - std::min(freshCount, 2 * count) * 10L +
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
            {0, static_cast<std::size_t>(std::min_element(_last.begin(), _last.end()) - _last.begin())});
        // Familiarity and gap open fully, yet IsFresh still applies length, blocklist and MaxUses.
        schedule.rules.familiarity = 99;
        schedule.rules.gap = 0;
    }
    std::sort(ranked.begin(), ranked.end());
    for (const auto& candidate : ranked)
    {
        schedule.themes.push_back(candidate.second);
    }
    return schedule;
}

// The words of this visit replace those of the last one, while the counts per word and per theme
// keep growing.
void ThemeScheduler::Visit(std::size_t theme, int level, const std::vector<std::size_t>& words)
{
    _lastVisit[theme] = words;
    for (const auto i : words)
    {
        ++_served[theme][i];
    }
    _last[theme] = level;
    ++_uses[theme];
}

} // namespace ContentLib
