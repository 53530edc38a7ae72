// Array helpers in the manner of a scripting language: new arrays back, negative positions from the end.
#pragma once

#include "framework/Utils/InternalHelper.h"
#include "framework/Utils/RandomUtil.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Framework::Utils
{

// Arrays are std::vector<T>; an absent array is the empty vector (every operation gives the same
// result for both). Operations return new arrays and never hand back or keep the caller's own;
// those taking `sources&` replace the caller's array. Elements compare with T's operator==, so
// null elements of pointer or optional types compare like any other value. Positions and lengths
// that are negative count from the end (InternalHelper::NormalizationPosition).
class ArrayUtil
{
public:
    // The elements of every inner array, in order.
    template <class T> static std::vector<T> Merge(const std::vector<std::vector<T>>& arrays)
    {
        std::vector<T> merged;
        for (const auto& inner : arrays)
        {
            merged.insert(merged.end(), inner.begin(), inner.end());
        }
        return merged;
    }
    // As above, without copying the inner arrays first; null inner arrays are skipped.
    template <class T> static std::vector<T> Merge(std::initializer_list<const std::vector<T>*> arrays)
    {
        std::vector<T> merged;
        for (const std::vector<T>* inner : arrays)
        {
            if (inner != nullptr)
            {
                merged.insert(merged.end(), inner->begin(), inner->end());
            }
        }
        return merged;
    }

    // The elements whose predicate result equals expected, in order.
    template <class T, class P>
    static std::vector<T> Filter(const std::vector<T>& sequence, P predicate, bool expected = true)
    {
        std::vector<T> kept;
        for (const T& element : sequence)
        {
            if (static_cast<bool>(predicate(element)) == expected)
            {
                kept.push_back(element);
            }
        }
        return kept;
    }

    // The smallest i at which the whole of match occurs in source; -1 when either is empty or
    // there is none.
    template <class T> static int IndexOf(const std::vector<T>& source, const std::vector<T>& match)
    {
        if (source.empty() || match.empty() || match.size() > source.size())
        {
            return -1;
        }
        auto found = std::search(source.begin(), source.end(), match.begin(), match.end(),
                                 [](const T& a, const T& b) { return a == b; });
        return found == source.end() ? -1 : static_cast<int>(found - source.begin());
    }

    // The index of the first element of source equal to any element of match; -1 when none.
    template <class T> static int IndexOfAny(const std::vector<T>& source, const std::vector<T>& match)
    {
        for (std::size_t i = 0; i < source.size(); ++i)
        {
            if (Holds(match, source[i]))
            {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // A new array of the elements of sources equal to no element of matches, in order (a copy of
    // sources when matches is empty).
    template <class T>
    static std::vector<T> Difference(const std::vector<T>& sources, const std::vector<T>& matches)
    {
        std::vector<T> left;
        for (const T& element : sources)
        {
            if (!Holds(matches, element))
            {
                left.push_back(element);
            }
        }
        return left;
    }

    // function(element) for each element, in order.
    template <class T, class F> static auto Map(const std::vector<T>& sequence, F function)
    {
        std::vector<std::decay_t<std::invoke_result_t<F&, const T&>>> mapped;
        mapped.reserve(sequence.size());
        for (const T& element : sequence)
        {
            mapped.push_back(function(element));
        }
        return mapped;
    }

    // The accumulator starts at initial and becomes function(accumulator, element) for each element.
    template <class T, class F>
    static std::optional<std::string> Reduce(const std::vector<T>& sequence, F function,
                                             std::optional<std::string> initial)
    {
        std::optional<std::string> accumulator = std::move(initial);
        for (const T& element : sequence)
        {
            accumulator = function(std::as_const(accumulator), element);
        }
        return accumulator;
    }

    // True when an element satisfies the predicate; the first such element becomes match (absent
    // when none does).
    template <class T, class P>
    static bool Test(const std::vector<T>& sequence, P predicate, std::optional<T>& match)
    {
        match.reset();
        for (const T& element : sequence)
        {
            if (predicate(element))
            {
                match = element;
                return true;
            }
        }
        return false;
    }
    template <class T, class P> static bool Test(const std::vector<T>& sequence, P predicate)
    {
        std::optional<T> match;
        return Test(sequence, predicate, match);
    }

    // Consecutive pieces of size elements (below 1 counts as 1), the last holding the remainder.
    template <class T> static std::vector<std::vector<T>> Chunk(const std::vector<T>& sources, int size)
    {
        const std::size_t step = static_cast<std::size_t>(std::max(size, 1));
        std::vector<std::vector<T>> pieces;
        for (std::size_t i = 0; i < sources.size(); i += step)
        {
            const std::size_t end = std::min(i + step, sources.size());
            pieces.emplace_back(sources.begin() + static_cast<std::ptrdiff_t>(i),
                                sources.begin() + static_cast<std::ptrdiff_t>(end));
        }
        return pieces;
    }

    // The elements of the normalised range.
    template <class T>
    static std::vector<T> Slice(const std::vector<T>& sources, int start,
                                std::optional<int> length = std::nullopt)
    {
        InternalHelper::NormalizationPosition(Size(sources), start, length);
        auto first = sources.begin() + start;
        return std::vector<T>(first, first + *length);
    }

    // The normalised range in reverse order (only the range); a one-element array comes back as a
    // copy of itself whatever start and length are.
    template <class T>
    static std::vector<T> Reverse(const std::vector<T>& sources, int start,
                                  std::optional<int> length = std::nullopt)
    {
        if (sources.size() == 1)
        {
            return sources;
        }
        std::vector<T> range = Slice(sources, start, length);
        std::reverse(range.begin(), range.end());
        return range;
    }

    // A uniformly shuffled copy (Fisher-Yates) with a generator of seed, or a fresh one.
    template <class T>
    static std::vector<T> Shuffle(const std::vector<T>& sources,
                                  std::optional<std::int32_t> seed = std::nullopt)
    {
        std::vector<T> shuffled = sources;
        ShuffleInPlace(shuffled, seed);
        return shuffled;
    }

    // A shuffled copy cut to its first max(number, 1) elements, at most all of them. For an empty
    // array: number default-made elements (none when number is negative).
    template <class T> static std::vector<T> Rand(const std::vector<T>& sources, int number)
    {
        if (sources.empty())
        {
            return std::vector<T>(static_cast<std::size_t>(std::max(number, 0)));
        }
        std::vector<T> shuffled = Shuffle(sources);
        shuffled.resize(std::min(static_cast<std::size_t>(std::max(number, 1)), shuffled.size()));
        return shuffled;
    }

    // A new array: sources with length copies of value inserted at start; a start beyond the end
    // leaves default-made elements in the gap. Negative start and length count as 0.
    template <class T>
    static std::vector<T> Fill(int start, int length, const T& value, const std::vector<T>& sources)
    {
        const std::size_t from = static_cast<std::size_t>(std::max(start, 0));
        const std::size_t count = static_cast<std::size_t>(std::max(length, 0));
        const std::size_t end = from + count;
        std::vector<T> filled(std::max(count + sources.size(), end));
        const std::size_t head = std::min(sources.size(), from);
        std::copy(sources.begin(), sources.begin() + static_cast<std::ptrdiff_t>(head), filled.begin());
        std::fill(filled.begin() + static_cast<std::ptrdiff_t>(from),
                  filled.begin() + static_cast<std::ptrdiff_t>(end), value);
        if (from < sources.size())
        {
            std::copy(sources.begin() + static_cast<std::ptrdiff_t>(from), sources.end(),
                      filled.begin() + static_cast<std::ptrdiff_t>(end));
        }
        return filled;
    }

    // Removes the normalised range from sources, puts replacement in its place and returns the
    // removed elements. An empty sources stays as it is.
    template <class T>
    static std::vector<T> Splice(std::vector<T>& sources, int start, std::optional<int> length = std::nullopt,
                                 const std::vector<T>& replacement = {})
    {
        if (sources.empty())
        {
            return {};
        }
        InternalHelper::NormalizationPosition(Size(sources), start, length);
        auto first = sources.begin() + start;
        auto last = first + *length;
        std::vector<T> removed(first, last);
        std::vector<T> rest;
        rest.reserve(sources.size() - removed.size() + replacement.size());
        rest.insert(rest.end(), sources.begin(), first);
        rest.insert(rest.end(), replacement.begin(), replacement.end());
        rest.insert(rest.end(), last, sources.end());
        sources = std::move(rest);
        return removed;
    }

    // Removes and returns the element at index (negative from the end); defaultValue, with sources
    // unchanged, when sources is empty or index is at least its length.
    template <class T> static T RemoveAt(std::vector<T>& sources, int index, T defaultValue = T())
    {
        if (sources.empty() || index >= Size(sources))
        {
            return defaultValue;
        }
        return Splice(sources, index, 1).front();
    }

    // Removes every element whose predicate result equals expected (tested from the last to the
    // first) and returns them in the order they had in sources.
    template <class T, class P>
    static std::vector<T> Remove(std::vector<T>& sources, P predicate, bool expected = true)
    {
        std::vector<T> removed;
        for (int i = Size(sources) - 1; i >= 0; --i)
        {
            if (static_cast<bool>(predicate(sources[static_cast<std::size_t>(i)])) == expected)
            {
                removed.push_back(RemoveAt(sources, i));
            }
        }
        std::reverse(removed.begin(), removed.end());
        return removed;
    }

    // Removes and returns the last element; raises std::out_of_range for an empty array.
    template <class T> static T Pop(std::vector<T>& sources)
    {
        if (sources.empty())
        {
            throw std::out_of_range("ArrayUtil.Pop of an empty array");
        }
        T last = std::move(sources.back());
        sources.pop_back();
        return last;
    }

    // Removes and returns the first element; raises std::out_of_range for an empty array.
    template <class T> static T Shift(std::vector<T>& sources)
    {
        if (sources.empty())
        {
            throw std::out_of_range("ArrayUtil.Shift of an empty array");
        }
        T first = std::move(sources.front());
        sources.erase(sources.begin());
        return first;
    }

    // Appends elements; returns the new length.
    template <class T> static int Push(std::vector<T>& sources, const std::vector<T>& elements)
    {
        sources.insert(sources.end(), elements.begin(), elements.end());
        return Size(sources);
    }

    // Puts elements in front; returns the new length.
    template <class T> static int Unshift(std::vector<T>& sources, const std::vector<T>& elements)
    {
        sources.insert(sources.begin(), elements.begin(), elements.end());
        return Size(sources);
    }

    // position above 0 removes the first position elements, below 0 the last -position; the
    // array becomes empty when the magnitude is at least its length.
    template <class T> static void Cut(std::vector<T>& source, int position)
    {
        const std::size_t magnitude = static_cast<std::size_t>(
            position < 0 ? -static_cast<long long>(position) : static_cast<long long>(position));
        if (source.empty() || position == 0)
        {
            return;
        }
        if (magnitude >= source.size())
        {
            source.clear();
        }
        else if (position > 0)
        {
            source.erase(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(magnitude));
        }
        else
        {
            source.erase(source.end() - static_cast<std::ptrdiff_t>(magnitude), source.end());
        }
    }

    // Replaces the first element that satisfies the predicate with value, or appends value.
    template <class T, class P> static void Set(std::vector<T>& sources, P predicate, const T& value)
    {
        for (T& element : sources)
        {
            if (predicate(element))
            {
                element = value;
                return;
            }
        }
        sources.push_back(value);
    }

    // The uniform shuffle used by Shuffle, Rand and StringUtil::Shuffle.
    template <class Sequence> static void ShuffleInPlace(Sequence& items, std::optional<std::int32_t> seed)
    {
        if (items.size() < 2)
        {
            return;
        }
        std::mt19937 random = RandomUtil::MakeRandom(seed);
        for (std::size_t i = items.size() - 1; i > 0; --i)
        {
            std::uniform_int_distribution<std::size_t> pick(0, i);
            using std::swap;
            swap(items[i], items[pick(random)]);
        }
    }

private:
    template <class T> static int Size(const std::vector<T>& array) { return static_cast<int>(array.size()); }

    template <class T> static bool Holds(const std::vector<T>& array, const T& element)
    {
        return std::any_of(array.begin(), array.end(),
                           [&element](const T& other) { return element == other; });
    }
};

} // namespace Framework::Utils
