// The numbered levels and the board-only daily challenges, generated from the themes.
#pragma once

#include "contentlib/LevelContent.h"
#include "contentlib/ThemeCatalogue.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ContentLib
{

// Size and word count of a level, growing with the level number.
struct LevelShape
{
    int rows = 5;
    int cols = 5;
    int words = 3;
    int maxLength = 5;
    // How many of a theme's most familiar words the level may draw from.
    int pool = 10;
    // How many answers the board aims to let be read at once (fewer: more falls to see the next).
    int openWords = 2;
};

// Generates level content deterministically: the same level number (or date) always gives the same
// content, and the content id (level number plus a digest of the content) changes whenever the
// content does, so it never repeats across levels or versions. Early levels use few, short,
// familiar words on 5 x 5 boards; later ones up to eight words of up to seven letters on 7 x 7.
// Every board is settled, exactly rows x cols, holds exactly the words' letters and is proved
// solvable. After the tenth level no board shows every answer at the start, and from level 601 on
// the boards aim at one open answer at a time (two before), so that the later levels need more
// falls before the next answer can be read. Holds a reference to the theme catalogue, which must outlive it. Const calls are
// safe from several threads.
class LevelCatalogue
{
public:
    static constexpr int LevelCount = 2000;
    static constexpr int ChapterLevelCount = 20;

    explicit LevelCatalogue(const ThemeCatalogue& themes);

    // Content of level `levelId` (1 to LevelCount); nothing outside that range. Level 1 is the
    // game's first level (COLORS: PINK, BLACK, RED).
    std::optional<LevelContent> Level(int levelId) const;
    // The board-only daily challenge of a date given as "yyyy-MM-dd" (a real date, years 1970 to
    // 9999); nothing for any other text. Its level id is the date as the number yyyymmdd.
    std::optional<LevelContent> Daily(std::string_view date) const;

    // The shape used for a level number (1 to LevelCount).
    static LevelShape ShapeOf(int levelId);

private:
    std::optional<LevelContent> Generate(int levelId, std::uint64_t seed, const LevelShape& shape,
                                         std::size_t themeStart) const;

    const ThemeCatalogue& _themes;
    std::vector<std::size_t> _themeOrder;
};

} // namespace ContentLib
