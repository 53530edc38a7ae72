// Tests of the rule that every stored word is upper-case letters only.
#include "worddb/WordRules.h"

#include <gtest/gtest.h>

namespace Tools::WordDb
{
namespace
{

// Checks the word rule through its two entry points: IsStorableWord, which answers true or false,
// and RequireStorableWord, which throws BuildError. The refused words run as a parameterised
// suite, so both functions must agree on each of them. Accepted words and the text of the refusal
// have tests of their own.
class RefusedWord : public testing::TestWithParam<const char*>
{
};

TEST_P(RefusedWord, IsNotStorable)
{
    EXPECT_FALSE(IsStorableWord(GetParam()));
    EXPECT_THROW(RequireStorableWord(GetParam(), "quotes.txt:3"), BuildError);
}

// The hex escape in the last word ends before P, since P is no hex digit.
INSTANTIATE_TEST_SUITE_P(WordRules, RefusedWord,
                         testing::Values("", " APPLE", "APPLE ", "APPLE\t", "\nAPPLE", "apple", "Apple",
                                         "APP LE", "APPLE'S", "APPLE-PIE", "APPLE1", "\xC3\x84PFEL"));

TEST(WordRules, AcceptsUpperCaseLetters)
{
    for (const char* word : {"A", "RED", "ZEBRA", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"})
    {
        EXPECT_TRUE(IsStorableWord(word)) << word;
        EXPECT_NO_THROW(RequireStorableWord(word, "here"));
    }
}

TEST(WordRules, RefusalNamesPlaceWordAndReason)
{
    const struct
    {
        const char* Word;
        const char* Reason;
    } cases[] = {{" PEAR", "white space"}, {"Pear", "lower-case"}, {"PE4R", "A-Z"}, {"", "empty"}};
    for (const auto& c : cases)
    {
        try
        {
            RequireStorableWord(c.Word, "data/words/clues.txt:12");
            // Reached only when nothing was thrown; without it an accepted word would pass
            // unnoticed.
            ADD_FAILURE() << "accepted '" << c.Word << "'";
        }
        catch (const BuildError& error)
        {
            const std::string message = error.what();
            EXPECT_NE(message.find("data/words/clues.txt:12"), std::string::npos) << message;
            // The quotes make the empty word checkable too: the message must then contain ''.
            EXPECT_NE(message.find(std::string("'") + c.Word + "'"), std::string::npos) << message;
            EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
        }
    }
}

} // namespace
} // namespace Tools::WordDb
