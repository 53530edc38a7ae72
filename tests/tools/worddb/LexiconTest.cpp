// Tests of the reading of the American word lists into the lexicon.
#include "worddb/Lexicon.h"

#include "TestFiles.h"
#include "worddb/WordRules.h"

#include <gtest/gtest.h>

namespace Tools::WordDb
{
namespace
{

TEST(Lexicon, KeepsPlainLowerCaseWordsUpperCased)
{
    const auto a = WriteTestFile(
        "lexicon_a.txt", "apple\nApple\nParis\napple's\nbanana\r\n  pear  \nx\ncaf\xC3\xA9\nice-cream\n");
    const auto b = WriteTestFile("lexicon_b.txt", "banana\nzebra\n");
    const auto words = ReadLexicon({a, b});
    EXPECT_EQ(words, (std::set<std::string>{"APPLE", "BANANA", "PEAR", "ZEBRA"}));
}

TEST(Lexicon, MissingListIsAnError)
{
    EXPECT_THROW(ReadLexicon({TestFileDir() / "no_such_list.txt"}), BuildError);
}

} // namespace
} // namespace Tools::WordDb
