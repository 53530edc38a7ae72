// Tests of the text helpers and random texts.
#include "framework/Utils/StringUtil.h"

#include "framework/Utils/RandomUtil.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace
{
using Framework::Utils::RandomUtil;
using Framework::Utils::StringUtil;
using Words = std::vector<std::string>;

// The pattern has to cover the whole value. An asterisk stands for any run of characters,
// including none, while a dot is only a dot and case counts. "*c" against "abcabc" shows that the
// match may not stop at the first "c".
TEST(StringUtil, IsMatchesAsteriskPatterns)
{
    struct Case
    {
        const char* pattern;
        const char* value;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"a*c", "abc", true},  {"a*c", "ac", true},    {"a*c", "abd", false}, {"abc", "abc", true},
        {"abc", "abd", false}, {"a.c", "abc", false},  {"*", "", true},       {"a*b*c", "axxbyyc", true},
        {"A*", "abc", false},  {"*c", "abcabc", true}, {"", "", true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(StringUtil::Is(c.pattern, c.value), c.expected) << c.pattern << " " << c.value;
    }
    // With several patterns one match is enough. The number is compared as the text "12", which
    // "1*" covers; an empty list matches nothing.
    EXPECT_TRUE(StringUtil::Is(Words{"x*", "1*"}, 12));
    EXPECT_FALSE(StringUtil::Is(Words{}, 12));
}

TEST(StringUtil, AsteriskWildcardEscapesAndWidens)
{
    // Characters special to regular expressions are escaped, and the asterisk becomes a lazy "any
    // run".
    EXPECT_EQ(StringUtil::AsteriskWildcard("a.b*(c)"), "a\\.b.*?\\(c\\)");
}

TEST(StringUtil, MethodTable)
{
    // The last name in the text is returned without its brackets. A name cannot start with a
    // digit, so "123abc" gives "abc", and "x.1" gives nothing rather than falling back to "x".
    EXPECT_EQ(StringUtil::Method("Foo.Bar()"), "Bar");
    EXPECT_EQ(StringUtil::Method("123abc"), "abc");
    EXPECT_EQ(StringUtil::Method("x.1"), "");
    EXPECT_EQ(StringUtil::Method(""), "");
}

TEST(StringUtil, SplitRepeatReverse)
{
    EXPECT_EQ(StringUtil::Split("abcde", 2), (Words{"ab", "cd", "e"}));
    // A piece length of 0 is treated as 1.
    EXPECT_EQ(StringUtil::Split("abc", 0), (Words{"a", "b", "c"}));
    EXPECT_EQ(StringUtil::Repeat("ab", 3), "ababab");
    EXPECT_EQ(StringUtil::Repeat("ab", -1), "");
    EXPECT_EQ(StringUtil::Reverse("abc"), "cba");
}

TEST(StringUtil, PadTable)
{
    using Pad = StringUtil::PadType;
    // Three characters are missing: one goes to the left and two to the right, so the odd one
    // lands on the right. The filler starts afresh on each side.
    EXPECT_EQ(StringUtil::Pad(5, "ab", "xy", Pad::Both), "xabxy");
    EXPECT_EQ(StringUtil::Pad(2, "ab", "xy", Pad::Both), "ab");
    EXPECT_EQ(StringUtil::Pad(5, "ab", "xy", Pad::Left), "xyxab");
    // An empty filler is replaced by a space.
    EXPECT_EQ(StringUtil::Pad(4, "ab", "", Pad::Right), "ab  ");
    // A value outside the enum pads on the left.
    EXPECT_EQ(StringUtil::Pad(3, "ab", "-", static_cast<Pad>(9)), "-ab");
}

TEST(StringUtil, SearchAndReplace)
{
    // The cut is made at the first separator, so later ones stay in the result; without a
    // separator the whole text comes back.
    EXPECT_EQ(StringUtil::After("key=value=x", "="), "value=x");
    EXPECT_EQ(StringUtil::After("key", "="), "key");
    EXPECT_TRUE(StringUtil::Contains("hello", Words{"x", "ell"}));
    EXPECT_FALSE(StringUtil::Contains("hello", Words{}));
    // The search texts are applied one after another to the running result: replacing "a" turns
    // "aabb" into "bbbb", and replacing "bb" then gives "bb". A single pass would leave three
    // letters.
    EXPECT_EQ(StringUtil::Replace(Words{"a", "bb"}, "b", "aabb"), "bb");
    // An empty search text is an error here, whereas ReplaceFirst below simply returns the text
    // unchanged.
    EXPECT_THROW(StringUtil::Replace(Words{""}, "b", "abc"), std::invalid_argument);
    EXPECT_EQ(StringUtil::ReplaceFirst("a", "X", "banana"), "bXnana");
    EXPECT_EQ(StringUtil::ReplaceLast("a", "X", "banana"), "bananX");
    EXPECT_EQ(StringUtil::ReplaceFirst("", "X", "banana"), "banana");
}

TEST(StringUtil, SubstringCountIsNonOverlapping)
{
    // Counting goes on behind each hit, at 0 and 2; overlapping hits would make 3.
    EXPECT_EQ(StringUtil::SubstringCount("aaaa", "aa"), 2);
    EXPECT_EQ(
        StringUtil::SubstringCount("aAaA", "aa", 0, std::nullopt, StringUtil::Comparison::OrdinalIgnoreCase),
        2);
    // Start 1 and length 2 limit the search to the middle "aa".
    EXPECT_EQ(StringUtil::SubstringCount("aaaa", "aa", 1, 2), 1);
    EXPECT_EQ(StringUtil::SubstringCount("aaaa", ""), 0);
}

TEST(StringUtil, TruncateTable)
{
    const std::string ten = "abcdefghij";
    EXPECT_EQ(StringUtil::Truncate(ten, 10), ten);
    EXPECT_EQ(StringUtil::Truncate(ten, 11), ten);
    // The limit includes the ending: 9 - 3 leaves six letters.
    EXPECT_EQ(StringUtil::Truncate(ten, 9), "abcdef...");
    // The ending is never shortened, so a limit below its length gives a result longer than the
    // limit.
    EXPECT_EQ(StringUtil::Truncate(ten, 2), "...");
    EXPECT_EQ(StringUtil::Truncate(ten, 5, "", "~"), "abcd~");
}

TEST(StringUtil, TruncateAtASeparator)
{
    const std::string text = "hello world again";
    // 14 - 3 keeps "hello world", which is then cut back to the last separator inside it, the
    // space at 5.
    EXPECT_EQ(StringUtil::Truncate(text, 14, " "), "hello...");
    EXPECT_EQ(StringUtil::Truncate("hello world", 8, " "), "hello...");
    EXPECT_EQ(StringUtil::Truncate("helloworld", 8, " "), "hello...");
    // The last "o" within the kept eleven characters is at index 7, and the cut falls before it.
    EXPECT_EQ(StringUtil::Truncate(text, 14, std::regex("o")), "hello w...");
    EXPECT_EQ(StringUtil::Truncate(text, 14, std::regex("z")), "hello world...");
}

TEST(StringUtil, Levenshtein)
{
    EXPECT_EQ(StringUtil::Levenshtein("book", "back"), 2);
    EXPECT_EQ(StringUtil::Levenshtein("", "abc"), 3);
    // Either text being longer than 255 bytes gives -1; 255 itself is still measured.
    EXPECT_EQ(StringUtil::Levenshtein(std::string(256, 'a'), "a"), -1);
    EXPECT_EQ(StringUtil::Levenshtein("a", std::string(256, 'a')), -1);
    EXPECT_EQ(StringUtil::Levenshtein(std::string(255, 'a'), std::string(255, 'a')), 0);
}

TEST(StringUtil, JoinListChangesInPlace)
{
    Words words = {"a", "b", "c"};
    // Each element is joined to the finished one before it, so the third already contains the
    // first two.
    StringUtil::JoinList(words, "/");
    EXPECT_EQ(words, (Words{"a", "a/b", "a/b/c"}));
    Words chars = {"x", "y"};
    EXPECT_EQ(StringUtil::JoinList(chars, '-'), (Words{"x", "x-y"}));
}

TEST(StringUtil, RandomUsesOnlyLettersAndDigits)
{
    for (int length : {0, 1, 7, 64})
    {
        const std::string text = StringUtil::Random(length, length);
        // A length of 0 is raised to 1.
        EXPECT_EQ(text.size(), static_cast<std::size_t>(std::max(1, length)));
        // The unsigned char parameter matters: std::isalnum is undefined for negative char values.
        EXPECT_TRUE(std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalnum(c); }))
            << text;
    }
    EXPECT_EQ(StringUtil::Random(20, 5), StringUtil::Random(20, 5));
}

TEST(StringUtil, ShuffleKeepsTheCharacters)
{
    const std::string shuffled = StringUtil::Shuffle("letters", 3);
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), std::string("letters").begin()));
    EXPECT_EQ(shuffled, StringUtil::Shuffle("letters", 3));
}

TEST(RandomUtil, GetRandomStringDrawsDistinctCharacters)
{
    // Characters are drawn without repeats, so asking for as many as the alphabet holds must use
    // each one once. The order is random, hence the comparison as sets.
    const std::string full = RandomUtil::GetRandomString(59);
    EXPECT_EQ(std::set<char>(full.begin(), full.end()),
              std::set<char>(RandomUtil::Alphabet, RandomUtil::Alphabet + RandomUtil::AlphabetSize));
    EXPECT_EQ(full.size(), 59u);
    EXPECT_EQ(RandomUtil::GetRandomString(8).size(), 8u);
}

TEST(RandomUtil, GetRandomStringOverTheAlphabetIsCapped)
{
    for (int len : {60, 1000})
    {
        const std::string text = RandomUtil::GetRandomString(len);
        // With no repeats allowed the text cannot outgrow the alphabet, so longer requests stop at
        // 59.
        EXPECT_EQ(text.size(), 59u);
        EXPECT_EQ(std::set<char>(text.begin(), text.end()).size(), 59u);
    }
    EXPECT_EQ(RandomUtil::GetRandomString(-3), "");
}

} // namespace
