// Picks distinct random elements of an array (the hint prop picks its words with it).
#pragma once

#include <algorithm>
#include <random>
#include <vector>

namespace Game::Helpers
{

class ArrayHelper
{
public:
    // `count` distinct elements of `array` in random order, drawn from `random` (the caller's seeded
    // engine, so a pick can be replayed). A count of at least the array's length gives the array
    // itself; 0 or less gives the empty array. When fewer distinct elements exist than asked for,
    // every distinct element is given, shuffled.
    template <typename T, typename Random>
    static std::vector<T> Rand(const std::vector<T>& array, int count, Random& random)
    {
        if (count <= 0)
        {
            return {};
        }
        if (static_cast<std::size_t>(count) >= array.size())
        {
            return array;
        }
        std::vector<T> distinct;
        for (const T& element : array)
        {
            if (std::find(distinct.begin(), distinct.end(), element) == distinct.end())
            {
                distinct.push_back(element);
            }
        }
        // A partial Fisher-Yates shuffle: the first `count` places are a uniform pick.
        const std::size_t take = std::min(distinct.size(), static_cast<std::size_t>(count));
        for (std::size_t i = 0; i < take; ++i)
        {
            std::uniform_int_distribution<std::size_t> pick(i, distinct.size() - 1);
            std::swap(distinct[i], distinct[pick(random)]);
        }
        distinct.resize(take);
        return distinct;
    }
};

} // namespace Game::Helpers
