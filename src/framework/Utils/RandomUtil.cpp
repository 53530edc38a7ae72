// Seeds, generators and random texts.
#include "framework/Utils/RandomUtil.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <string_view>

namespace Framework::Utils
{

// Turns clock ticks and random_device output into seeds, seeds into generators, and a generator
// into a text without repeated characters. GetRandomString passes no seed to MakeRandom, which
// then calls MakeSeed, so callers cannot reproduce its texts.
std::uint32_t RandomUtil::MakeSeed()
{
    const auto ticks = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now().time_since_epoch())
                           .count();
    std::random_device device;
    std::string identifier;
    for (int i = 0; i < 4; ++i)
    {
        const std::uint32_t part = device();
        identifier.append(reinterpret_cast<const char*>(&part), sizeof(part));
    }
    const auto hash = static_cast<std::uint32_t>(std::hash<std::string>{}(identifier));
    return static_cast<std::uint32_t>(ticks) ^ hash;
}

std::mt19937 RandomUtil::MakeRandom(std::optional<std::int32_t> seed)
{
    // A negative seed wraps modulo 2^32, so -1 seeds with 4294967295.
    return std::mt19937(seed.has_value() ? static_cast<std::uint32_t>(*seed) : MakeSeed());
}

std::string RandomUtil::GetRandomString(int len)
{
    const int wanted = std::clamp(len, 0, AlphabetSize);
    const std::string_view alphabet(Alphabet, AlphabetSize);
    std::mt19937 random = MakeRandom();
    std::uniform_int_distribution<int> pick(0, AlphabetSize - 1);
    std::string text;
    while (static_cast<int>(text.size()) < wanted)
    {
        const char c = alphabet[static_cast<std::size_t>(pick(random))];
        // A character already used is dropped and drawn again. The clamp to AlphabetSize leaves an
        // unused one whenever the loop runs; without it a larger len would loop forever.
        if (text.find(c) == std::string::npos)
        {
            text.push_back(c);
        }
    }
    return text;
}

} // namespace Framework::Utils
