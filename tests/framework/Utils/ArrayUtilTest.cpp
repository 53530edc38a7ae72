// Tests of the array helpers, their position rules and the uniform shuffle.
#include "framework/Utils/ArrayUtil.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{
using Framework::Utils::ArrayUtil;
using Framework::Utils::InternalHelper;
using Words = std::vector<std::string>;

// Start and length are both rewritten in place to a range inside an array of 5. A negative start
// counts from the end and stops at 0, while a start past the end becomes 5 with length 0. A
// negative length leaves that many elements off the end: start 1 with length -1 gives 5 - 1 - 1 =
// 3, and start 4 with length -3 would give -2, so it becomes 0.
TEST(InternalHelper, NormalizationPositionTable)
{
    struct Case
    {
        int start;
        std::optional<int> length;
        int wantStart;
        int wantLength;
    };
    const std::vector<Case> cases = {
        {0, std::nullopt, 0, 5},
        {-2, std::nullopt, 3, 2},
        {-9, std::nullopt, 0, 5},
        {7, std::nullopt, 5, 0},
        {1, 2, 1, 2},
        {3, 9, 3, 2},
        {1, -1, 1, 3},
        {4, -3, 4, 0},
    };
    for (const Case& c : cases)
    {
        int start = c.start;
        std::optional<int> length = c.length;
        InternalHelper::NormalizationPosition(5, start, length);
        EXPECT_EQ(start, c.wantStart) << c.start;
        // An optional without a value never equals an int, so this also demands that a missing
        // length is filled in.
        EXPECT_EQ(length, c.wantLength) << c.start;
    }
}

TEST(ArrayUtil, MergeJoinsPresentArraysInOrder)
{
    const Words a = {"a"};
    const Words bc = {"b", "c"};
    // An empty array adds nothing to the result, and in the pointer form below a null entry is
    // skipped in the same way.
    EXPECT_EQ(ArrayUtil::Merge<std::string>({a, {}, bc}), (Words{"a", "b", "c"}));
    EXPECT_EQ(ArrayUtil::Merge<std::string>({&a, nullptr, &bc}), (Words{"a", "b", "c"}));
    EXPECT_TRUE(ArrayUtil::Merge<std::string>(std::vector<Words>{}).empty());
}

TEST(ArrayUtil, FilterKeepsElementsWhosePredicateEqualsExpected)
{
    const std::vector<int> numbers = {1, 2, 3, 4};
    auto even = [](int n) { return n % 2 == 0; };
    EXPECT_EQ(ArrayUtil::Filter(numbers, even), (std::vector<int>{2, 4}));
    // The last argument is the predicate result to keep, so false turns the filter round and
    // leaves the odd numbers.
    EXPECT_EQ(ArrayUtil::Filter(numbers, even, false), (std::vector<int>{1, 3}));
}

// The match must appear as one unbroken run. In {a, b} the run {b, c} starts at 1 but would pass
// the end, so the result is -1. An empty match also gives -1, unlike std::string::find, which
// reports 0 for empty text.
TEST(ArrayUtil, IndexOfTable)
{
    struct Case
    {
        Words source;
        Words match;
        int expected;
    };
    const std::vector<Case> cases = {
        {{"a", "b", "c"}, {"b", "c"}, 1}, {{"a", "b"}, {"b", "c"}, -1}, {{"a", "b"}, {}, -1}, {{}, {"a"}, -1},
        {{"a", "b"}, {"a", "b"}, 0},      {{"a"}, {"a", "b"}, -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ArrayUtil::IndexOf(c.source, c.match), c.expected);
    }
}

TEST(ArrayUtil, IndexOfWithNullElementsDoesNotFail)
{
    using Maybe = std::vector<std::optional<std::string>>;
    // Two empty optionals compare equal, so the run of null and "b" is found at 1.
    EXPECT_EQ(ArrayUtil::IndexOf(Maybe{"a", std::nullopt, "b"}, Maybe{std::nullopt, "b"}), 1);
    EXPECT_EQ(ArrayUtil::IndexOf(Maybe{std::nullopt}, Maybe{"a"}), -1);
    EXPECT_EQ(ArrayUtil::IndexOfAny(Maybe{"a", std::nullopt}, Maybe{std::nullopt}), 1);
}

TEST(ArrayUtil, DifferenceAndIndexOfAny)
{
    const Words words = {"a", "b", "c", "b"};
    // Both copies of "b" go, not just the first, and the order of the rest is kept.
    EXPECT_EQ(ArrayUtil::Difference(words, Words{"b"}), (Words{"a", "c"}));
    EXPECT_EQ(ArrayUtil::IndexOfAny(words, Words{"x", "c"}), 2);
    EXPECT_EQ(ArrayUtil::IndexOfAny(words, Words{}), -1);
}

// Each result is written to afterwards, and the arrays it was made from must not change. This
// catches a helper that hands back its input when there is nothing to do.
TEST(ArrayUtil, ResultsAreNewArrays)
{
    Words words = {"a", "b"};
    Words difference = ArrayUtil::Difference(words, Words{});
    Words one = {"z"};
    // A one-element array comes back whole even though start 5 lies past its end, so the write to
    // reversed[0] below has an element to hit.
    Words reversed = ArrayUtil::Reverse(one, 5, 3);
    Words replacement = {"x"};
    Words spliced = {"a", "b"};
    // No length means up to the end, so both words are replaced and spliced[0] is the inserted
    // "x". Changing it must not reach the replacement array.
    ArrayUtil::Splice(spliced, 0, std::nullopt, replacement);

    difference[0] = "changed";
    reversed[0] = "changed";
    spliced[0] = "changed";
    EXPECT_EQ(words, (Words{"a", "b"}));
    EXPECT_EQ(one, Words{"z"});
    EXPECT_EQ(replacement, Words{"x"});
}

TEST(ArrayUtil, SliceAndReverseUseNormalisedRanges)
{
    const Words five = {"0", "1", "2", "3", "4"};
    EXPECT_EQ(ArrayUtil::Slice(five, -2), (Words{"3", "4"}));
    // Length -1 from start 1 leaves off the last of five elements, which gives three from index 1.
    EXPECT_EQ(ArrayUtil::Slice(five, 1, -1), (Words{"1", "2", "3"}));
    // Only the chosen range is returned, reversed; "a" and "d" lie outside it and are dropped.
    EXPECT_EQ(ArrayUtil::Reverse(Words{"a", "b", "c", "d"}, 1, 2), (Words{"c", "b"}));
    EXPECT_EQ(ArrayUtil::Reverse(Words{"a"}, 3, -7), Words{"a"});
}

// Splice returns the removed elements and edits its argument, so each case checks both sides.
TEST(ArrayUtil, SpliceRemovesAndReplaces)
{
    Words all = {"a", "b", "c"};
    EXPECT_EQ(ArrayUtil::Splice(all, 0), (Words{"a", "b", "c"}));
    EXPECT_TRUE(all.empty());

    Words some = {"a", "b", "c", "d"};
    // Two elements leave at index 1 and one takes their place, so the array shrinks from four to
    // three.
    EXPECT_EQ(ArrayUtil::Splice(some, 1, 2, Words{"x"}), (Words{"b", "c"}));
    EXPECT_EQ(some, (Words{"a", "x", "d"}));

    Words none;
    // With an empty source the replacement is not inserted either.
    EXPECT_TRUE(ArrayUtil::Splice(none, 0, 1, Words{"x"}).empty());
    EXPECT_TRUE(none.empty());
}

TEST(ArrayUtil, RemoveAtCountsNegativeIndicesFromTheEnd)
{
    Words words = {"a", "b", "c"};
    EXPECT_EQ(ArrayUtil::RemoveAt(words, -1, std::string("none")), "c");
    EXPECT_EQ(words, (Words{"a", "b"}));
    // Only two words are left, so index 2 is one past the end: the fallback comes back and the
    // array stays as it was.
    EXPECT_EQ(ArrayUtil::RemoveAt(words, 2, std::string("none")), "none");
    EXPECT_EQ(words, (Words{"a", "b"}));
}

TEST(ArrayUtil, RemoveReturnsRemovedInSourceOrder)
{
    // The neighbours 4 and 6 both match. A loop that erases 4 and then steps on would skip 6.
    std::vector<int> numbers = {1, 2, 3, 4, 6};
    EXPECT_EQ(ArrayUtil::Remove(numbers, [](int n) { return n % 2 == 0; }), (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(numbers, (std::vector<int>{1, 3}));
}

TEST(ArrayUtil, RandOfAnEmptyArrayGivesEmptyElements)
{
    // An empty source still gives the requested number of elements, each default-constructed, and
    // a negative number gives none. For a filled source the number is held between 1 and the array
    // size. Only sizes are checked there, as the pick is random.
    EXPECT_EQ(ArrayUtil::Rand(Words{}, 3), (Words{"", "", ""}));
    EXPECT_TRUE(ArrayUtil::Rand(Words{}, -2).empty());
    EXPECT_EQ(ArrayUtil::Rand(Words{"a", "b", "c"}, 0).size(), 1u);
    EXPECT_EQ(ArrayUtil::Rand(Words{"a", "b", "c"}, 9).size(), 3u);
}

TEST(ArrayUtil, ChunkAndFill)
{
    const std::vector<int> five = {0, 1, 2, 3, 4};
    EXPECT_EQ(ArrayUtil::Chunk(five, 2), (std::vector<std::vector<int>>{{0, 1}, {2, 3}, {4}}));
    // A chunk size of 0 counts as 1, so five elements make five chunks.
    EXPECT_EQ(ArrayUtil::Chunk(five, 0).size(), 5u);
    // Fill takes start, count, value and source. It inserts rather than overwrites, so "b" moves
    // behind the two new elements.
    EXPECT_EQ(ArrayUtil::Fill(1, 2, std::string("x"), Words{"a", "b"}), (Words{"a", "x", "x", "b"}));
    // A start past the end is reached by padding with default elements: two empty strings fill
    // indices 0 and 1 before "x" lands at 2.
    EXPECT_EQ(ArrayUtil::Fill(2, 1, std::string("x"), Words{}), (Words{"", "", "x"}));
    EXPECT_EQ(ArrayUtil::Fill(3, 1, std::string("x"), Words{"a"}), (Words{"a", "", "", "x"}));
}

TEST(ArrayUtil, StackOperations)
{
    Words words;
    EXPECT_THROW(ArrayUtil::Pop(words), std::out_of_range);
    EXPECT_THROW(ArrayUtil::Shift(words), std::out_of_range);
    // Push and Unshift return the new element count, so pushing nothing further down reports 3
    // again.
    EXPECT_EQ(ArrayUtil::Push(words, Words{"b", "c"}), 2);
    EXPECT_EQ(ArrayUtil::Unshift(words, Words{"a"}), 3);
    EXPECT_EQ(ArrayUtil::Push(words, Words{}), 3);
    EXPECT_EQ(ArrayUtil::Pop(words), "c");
    EXPECT_EQ(ArrayUtil::Shift(words), "a");
    EXPECT_EQ(words, Words{"b"});
}

// A positive position drops that many elements from the front and a negative one from the back: -1
// turns {1, 2, 3} into {1, 2}. A size of 3 or more in either direction empties the array.
TEST(ArrayUtil, CutTable)
{
    struct Case
    {
        int position;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {0, {1, 2, 3}}, {1, {2, 3}}, {-1, {1, 2}}, {3, {}}, {-7, {}},
    };
    for (const Case& c : cases)
    {
        std::vector<int> numbers = {1, 2, 3};
        ArrayUtil::Cut(numbers, c.position);
        EXPECT_EQ(numbers, c.expected) << c.position;
    }
}

TEST(ArrayUtil, SetReplacesFirstMatchOrAppends)
{
    std::vector<int> numbers = {1, 5, 5};
    // Only the first 5 becomes 7. The second call finds no 9, so its value is appended.
    ArrayUtil::Set(
        numbers, [](int n) { return n == 5; }, 7);
    ArrayUtil::Set(
        numbers, [](int n) { return n == 9; }, 9);
    EXPECT_EQ(numbers, (std::vector<int>{1, 7, 5, 9}));
}

TEST(ArrayUtil, MapReduceAndTest)
{
    const std::vector<int> numbers = {1, 2, 3};
    EXPECT_EQ(ArrayUtil::Map(numbers, [](int n) { return std::to_string(n * 2); }), (Words{"2", "4", "6"}));
    // The accumulator starts as ">" and grows to ">1", ">12" and ">123". It is optional because a
    // reduction may start without a value, as the next check does.
    auto joined = ArrayUtil::Reduce(
        numbers,
        [](const std::optional<std::string>& acc, int n) { return acc.value_or("") + std::to_string(n); },
        std::string(">"));
    EXPECT_EQ(joined, ">123");
    EXPECT_EQ(ArrayUtil::Reduce(
                  std::vector<int>{}, [](const auto& acc, int) { return acc; }, std::nullopt),
              std::nullopt);
    std::optional<int> match;
    EXPECT_TRUE(ArrayUtil::Test(
        numbers, [](int n) { return n > 1; }, match));
    EXPECT_EQ(match, 2);
    // match still holds 2 from the call above, so this shows that a failed test clears it.
    EXPECT_FALSE(ArrayUtil::Test(
        numbers, [](int n) { return n > 5; }, match));
    EXPECT_EQ(match, std::nullopt);
}

TEST(ArrayUtil, ShuffleIsRepeatableForASeed)
{
    const std::vector<int> numbers = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<int> once = ArrayUtil::Shuffle(numbers, 42);
    // Only repeatability is fixed here, not a particular order.
    EXPECT_EQ(once, ArrayUtil::Shuffle(numbers, 42));
    EXPECT_TRUE(std::is_permutation(once.begin(), once.end(), numbers.begin()));
}

TEST(ArrayUtil, ShuffleIsUniform)
{
    // Over 6000 fixed seeds each of the six orders of three elements appears about 1000 times;
    // the biased draw from 0 to n - 2 never leaves the last element in place.
    std::map<std::vector<int>, int> counts;
    for (int seed = 0; seed < 6000; ++seed)
    {
        ++counts[ArrayUtil::Shuffle(std::vector<int>{0, 1, 2}, seed)];
    }
    // An order that never came up has no entry in the map, so the loop below could not notice it.
    // The count of orders has to be checked first.
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [order, count] : counts)
    {
        // The standard deviation of each count is about 29 (the root of 6000 * 1/6 * 5/6), so a
        // margin of 150 is roughly five deviations. The seeds are fixed, so the outcome does not
        // vary between runs.
        EXPECT_GT(count, 850) << order[0] << order[1] << order[2];
        EXPECT_LT(count, 1150) << order[0] << order[1] << order[2];
    }
}

} // namespace
