// The content report's description figures, on descriptions made up for one level's answers.
#include "contentlib/ContentReport.h"

#include <algorithm>
#include <gtest/gtest.h>

using ContentLib::LevelCatalogue;
using ContentLib::ThemeCatalogue;

TEST(ContentReport, CountsAnswersOfAnotherThemesSenseAndSharedFirstDescriptions)
{
    const LevelCatalogue catalogue(ThemeCatalogue::Builtin());
    const auto level = catalogue.Level(2);
    ASSERT_TRUE(level);
    ASSERT_GE(level->words.size(), 3u);
    const auto& words = level->words;
    const std::string other = "NO SUCH THEME";
    ContentLib::DescriptionTable table;
    // The first answer speaks of its level's sense; the second first of another theme's; the
    // third of no theme's sense at all (not judged), with the first answer's description.
    table[words[0]] = {{"first"}, {{level->theme}}};
    table[words[1]] = {{"elsewhere", "here"}, {{other}, {level->theme}}};
    table[words[2]] = {{"first"}, {{}}};
    const auto figures = ContentLib::CountDescriptionFigures(catalogue, table);
    const auto seen = [](const std::vector<std::string>& sightings, const std::string& text)
    {
        return std::any_of(sightings.begin(), sightings.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(seen(figures.otherSenseSightings, "level 2 " + level->theme + ": " + words[1] + " first as"));
    EXPECT_FALSE(seen(figures.otherSenseSightings, "level 2 " + level->theme + ": " + words[0] + " "));
    EXPECT_FALSE(seen(figures.otherSenseSightings, "level 2 " + level->theme + ": " + words[2] + " "));
    EXPECT_TRUE(seen(figures.sharedFirstSightings,
                     "level 2 " + level->theme + ": " + words[0] + " and " + words[2] + " as \"first\""));
    EXPECT_GE(figures.otherSense, 1);
    EXPECT_GE(figures.otherSenseLevels, 1);
    EXPECT_GE(figures.sharedFirst, 1);
    EXPECT_LE(figures.otherSense, figures.answers);
}
