// The numbered levels and the board-only daily challenges, generated from the themes.
#pragma once

#include "contentlib/LevelContent.h"
#include "contentlib/LevelPlanner.h"
#include "contentlib/LevelRules.h"
#include "contentlib/ThemeCatalogue.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace ContentLib
{

// Generates level content deterministically: the same level number (or date) always gives the same
// content, and the content id (level number plus a digest of the content) changes whenever the
// content does, so it never repeats across levels or versions.
//
// The words of the numbered levels are planned level after level, each as it is first asked for
// with every level before it (a level's plan follows from those before it; a player's start plans
// only the levels up to the one asked for; see contentlib/README.md for the figures): the letters a level
// asks for climb steadily from 12 to 38 over the 2,000 levels, and so do the word count (3 to 8), the longest
// word (5 to 7 letters) and the rarest familiarity a word may have (only the small word list's words up to
// level 300, rarer ones as the game goes on). A level takes a theme not used in the ten levels
// before it and, from that theme, the most familiar words not yet worn out: no word comes back
// within 50 levels or more than 8 times, and no set of answers is used twice. Words on the
// blocklist are never answers. The board is the smallest of 5 x 5, 6 x 5, 6 x 6, 7 x 6 and 7 x 7
// that the letters fill to at most 75% (a larger one when the words make no fair board on it);
// every board is settled, exactly rows x cols, holds exactly the words' letters, is proved
// solvable, and no board a player can reach on it shows a blocked word. After the tenth level no
// board shows every answer at the start, and from level 601 on the boards aim at one open answer
// at a time (two before, three on levels 2 to 10). Holds a reference to the theme catalogue, which
// must outlive it. Const calls are safe from several threads.
class LevelCatalogue
{
public:
    static constexpr int LevelCount = LevelRulesCount;
    static constexpr int ChapterLevelCount = 20;

    explicit LevelCatalogue(const ThemeCatalogue& themes);
    ~LevelCatalogue();
    LevelCatalogue(const LevelCatalogue&) = delete;
    LevelCatalogue& operator=(const LevelCatalogue&) = delete;

    // Content of level `levelId` (1 to LevelCount); nothing outside that range. Level 1 is the
    // game's first level (COLORS: PINK, BLACK, RED).
    std::optional<LevelContent> Level(int levelId) const;
    // The board-only daily challenge of a date given as "yyyy-MM-dd" (a real date, years 1970 to
    // 9999); nothing for any other text. Its level id is the date as the number yyyymmdd.
    std::optional<LevelContent> Daily(std::string_view date) const;

    // The shape used for a level number (1 to LevelCount): the board for its planned letters.
    LevelShape ShapeOf(int levelId) const;
    // The plan of a level number (1 to LevelCount); level 1 is planned with its own words.
    const LevelPlan& PlanOf(int levelId) const;
    const ThemeCatalogue& Themes() const { return _themes; }
    // The familiarity (scowl list size) of each of `content`'s words, from the theme it was
    // planned with or, failing that, the first theme that holds the word; 10 when none does.
    std::vector<int> FamiliarityOf(const LevelContent& content) const;

private:
    // Plans every level up to `upTo` not planned yet.
    void PlanUpTo(int upTo) const;
    std::optional<LevelContent> Build(int levelId, const LevelPlan& plan) const;

    std::optional<LevelContent> Generate(int levelId, std::uint64_t seed, const LevelShape& shape,
                                         std::size_t themeStart) const;

    const ThemeCatalogue& _themes;
    std::vector<std::size_t> _themeOrder;
    // Index levelId - 1; reserved for LevelCount plans when the first is made.
    mutable std::vector<LevelPlan> _plans;
    mutable std::mutex _planLock;
    mutable std::unique_ptr<LevelPlanner> _planner; // while levels are left to plan
    mutable std::atomic<int> _planned{0};
};

} // namespace ContentLib
