// Tests of the reading of the American word lists into the lexicon.
#include "worddb/Lexicon.h"

#include "worddb/WordRules.h"

#include <fstream>
#include <gtest/gtest.h>

namespace Tools::WordDb
{
namespace
{

std::filesystem::path WriteList(const std::string& name, const std::string& text)
{
    const auto path = std::filesystem::path(testing::TempDir()) / name;
    std::ofstream(path) << text;
    return path;
}

TEST(Lexicon, KeepsPlainLowerCaseWordsUpperCased)
{
    const auto a = WriteList("lexicon_a.txt",
                             "apple\nApple\nParis\napple's\nbanana\r\n  pear  \nx\ncaf\xC3\xA9\nice-cream\n");
    const auto b = WriteList("lexicon_b.txt", "banana\nzebra\n");
    const auto words = ReadLexicon({a, b});
    EXPECT_EQ(words, (std::set<std::string>{"APPLE", "BANANA", "PEAR", "ZEBRA"}));
}

TEST(Lexicon, MissingListIsAnError)
{
    EXPECT_THROW(ReadLexicon({std::filesystem::path(testing::TempDir()) / "no_such_list.txt"}), BuildError);
}

} // namespace
} // namespace Tools::WordDb
