// A small seeded random-number generator whose output is the same on every platform and library.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace ContentLib
{

// SplitMix64 stream. Deterministic for a seed; the standard library's distributions are avoided
// on purpose because their output differs between implementations. Not thread-safe per instance.
class Random
{
public:
    explicit Random(std::uint64_t seed) : _state(seed) {}

    // The next 64 random bits.
    std::uint64_t Next()
    {
        std::uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A uniform integer in [0, bound); 0 when bound is 0. Unbiased (rejection sampling).
    std::uint64_t Below(std::uint64_t bound)
    {
        if (bound == 0)
        {
            return 0;
        }
        const std::uint64_t limit = ~std::uint64_t{0} - (~std::uint64_t{0} % bound);
        std::uint64_t value = Next();
        while (value >= limit)
        {
            value = Next();
        }
        return value % bound;
    }

    // A uniform integer in [low, high] (inclusive); low when high < low.
    int Range(int low, int high)
    {
        if (high <= low)
        {
            return low;
        }
        return low + static_cast<int>(Below(static_cast<std::uint64_t>(high - low) + 1));
    }

    // True with probability numerator / denominator.
    bool Chance(std::uint64_t numerator, std::uint64_t denominator) { return Below(denominator) < numerator; }

    // Fisher-Yates shuffle of a vector.
    template <typename T> void Shuffle(std::vector<T>& items)
    {
        for (std::size_t i = items.size(); i > 1; --i)
        {
            std::swap(items[i - 1], items[static_cast<std::size_t>(Below(i))]);
        }
    }

private:
    std::uint64_t _state;
};

// FNV-1a hash of a text, used to derive seeds and content versions from inputs.
inline std::uint64_t HashText(std::string_view text, std::uint64_t hash = 0xCBF29CE484222325ull)
{
    for (const char c : text)
    {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001B3ull;
    }
    return hash;
}

// Mixes two values into one seed.
inline std::uint64_t MixSeed(std::uint64_t a, std::uint64_t b)
{
    Random random(a ^ (b * 0x9E3779B97F4A7C15ull));
    return random.Next();
}

} // namespace ContentLib
