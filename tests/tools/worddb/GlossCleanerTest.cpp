// Tests of the cleaning of WordNet glosses into spoken descriptions.
#include "worddb/GlossCleaner.h"

#include <gtest/gtest.h>

namespace Tools::WordDb
{
namespace
{

TEST(GlossCleaner, DropsQuotedExamplesAndCapitalises)
{
    EXPECT_EQ(CleanGloss("move fast by using one's feet; \"Don't run--you'll be out of breath\"; \"The "
                         "children ran to the store\"  "),
              "Move fast by using one's feet");
}

TEST(GlossCleaner, KeepsSemicolonListWhole)
{
    EXPECT_EQ(CleanGloss("feline mammal: domestic cats; wildcats"), "Feline mammal: domestic cats; wildcats");
}

TEST(GlossCleaner, CollapsesSpaceAndPlainsBackquotes)
{
    EXPECT_EQ(CleanGloss("(often followed by `to')   a  verb"), "(Often followed by 'to') a verb");
}

TEST(GlossCleaner, NothingWhenOnlyExamplesRemain)
{
    EXPECT_FALSE(CleanGloss("\"an example\"; \"another\"").has_value());
    EXPECT_FALSE(CleanGloss("  ").has_value());
}

TEST(GlossCleaner, LongTextCutAfterWholePart)
{
    const auto text =
        CleanGloss("a short first part; a second part that is far too long to fit in the room", 30);
    EXPECT_EQ(text, "A short first part");
}

TEST(GlossCleaner, LongSinglePartCutAtWordWithEllipsis)
{
    const auto text = CleanGloss("one two three four five six seven eight nine ten eleven", 30);
    ASSERT_TRUE(text.has_value());
    EXPECT_LE(text->size(), 30u);
    EXPECT_EQ(*text, "One two three four five six...");
}

} // namespace
} // namespace Tools::WordDb
