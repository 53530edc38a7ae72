// Tests of the cleaning of WordNet glosses into spoken descriptions.
#include "worddb/GlossCleaner.h"

#include <gtest/gtest.h>

namespace Tools::WordDb
{
namespace
{

TEST(GlossCleaner, DropsQuotedExamplesAndCapitalises)
{
    // The example itself holds an apostrophe, dashes and a semicolon after it, yet the whole
    // quoted stretch must go, along with the separators and spaces left at the end.
    EXPECT_EQ(CleanGloss("move fast by using one's feet; \"Don't run--you'll be out of breath\"; \"The "
                         "children ran to the store\"  "),
              "Move fast by using one's feet");
}

TEST(GlossCleaner, KeepsSemicolonListWhole)
{
    // A semicolon alone does not mark an example; parts without double quotes are kept as they
    // stand.
    EXPECT_EQ(CleanGloss("feline mammal: domestic cats; wildcats"), "Feline mammal: domestic cats; wildcats");
}

TEST(GlossCleaner, DropsAnExampleInsideADefinitionPart)
{
    // Here the example follows a colon, not a semicolon. The colon must go with it, or the
    // description would end in a dangling mark.
    EXPECT_EQ(CleanGloss("female of domestic cattle: \"`moo-cow' is a child's term\"  "),
              "Female of domestic cattle");
}

TEST(GlossCleaner, CollapsesSpaceAndPlainsBackquotes)
{
    // The first letter is capitalised even when a parenthesis comes before it.
    EXPECT_EQ(CleanGloss("(often followed by `to')   a  verb"), "(Often followed by 'to') a verb");
}

TEST(GlossCleaner, NothingWhenOnlyExamplesRemain)
{
    // The result is an empty optional, not an empty string, so callers can tell that there is
    // nothing to describe the word with.
    EXPECT_FALSE(CleanGloss("\"an example\"; \"another\"").has_value());
    EXPECT_FALSE(CleanGloss("  ").has_value());
}

TEST(GlossCleaner, LongTextCutAfterWholePart)
{
    // The first part has 18 characters and fits the limit of 30, while both parts together do not,
    // so the cut falls at the semicolon.
    const auto text =
        CleanGloss("a short first part; a second part that is far too long to fit in the room", 30);
    EXPECT_EQ(text, "A short first part");
}

TEST(GlossCleaner, LongSinglePartCutAtAClauseBoundaryNeverInsideAClause)
{
    struct Case
    {
        const char* gloss;
        const char* cleaned;
    };
    // Every gloss is a single part longer than 30 characters. "The case indicating the agent" has
    // 29, so the cut before "or" just fits. In the bowl case the comma after "deep" is also within
    // the limit, but it is passed over for the parenthesis that opens before it.
    const Case cases[] = {
        {"a large bird of prey, with a hooked beak and broad wings", "A large bird of prey"},
        {"a tool for driving nails: a heavy head set crosswise on a handle", "A tool for driving nails"},
        {"a small boat (propelled by oars) used for fishing near the shore", "A small boat"},
        // Failing punctuation, before a word that opens a clause.
        {"the case indicating the agent or the instrument of the action", "The case indicating the agent"},
        // Not at a comma inside parentheses, which would leave one open.
        {"a wide bowl (deep, round and glazed inside) for serving soup", "A wide bowl"},
    };
    for (const auto& c : cases)
    {
        const auto text = CleanGloss(c.gloss, 30);
        // Must stop this test on an empty result, because the next lines dereference it.
        ASSERT_TRUE(text.has_value()) << c.gloss;
        EXPECT_EQ(*text, c.cleaned);
        EXPECT_EQ(text->find("..."), std::string::npos);
    }
    EXPECT_FALSE(CleanGloss("one two three four five six seven eight nine ten eleven", 30))
        << "no boundary within the room: no description rather than a cut inside a clause";
}

} // namespace
} // namespace Tools::WordDb
