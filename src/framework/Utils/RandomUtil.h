// Pseudo-random generators for the array and string helpers, and random texts.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>

namespace Framework::Utils
{

class RandomUtil
{
public:
    // The characters of GetRandomString: no 0, o or O.
    static constexpr const char* Alphabet = "123456789abcdefghijklmnpqrstuvwxyzABCDEFGHIJKLMNPQRSTUVWXYZ";
    static constexpr int AlphabetSize = 59;

    // A fresh seed: the millisecond tick count XOR the hash of a newly drawn 128-bit identifier.
    static std::uint32_t MakeSeed();

    // A new generator seeded with seed, or with MakeSeed() when absent; equal seeds give equal sequences.
    static std::mt19937 MakeRandom(std::optional<std::int32_t> seed = std::nullopt);

    // A text of len distinct characters of Alphabet, drawn uniformly with a fresh seed. len is cut
    // to 0..AlphabetSize (59), so the call always returns.
    static std::string GetRandomString(int len);
};

} // namespace Framework::Utils
