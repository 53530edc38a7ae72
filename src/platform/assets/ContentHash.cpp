// 128-bit FNV-1a over bytes, with the 128-bit multiply done by the compiler's wide integer.
#include "assets/ContentHash.h"

#include <array>
#include <fstream>
#include <vector>

namespace Assets
{
namespace
{
// Computes a running hash whose 128-bit state is kept as two 64-bit halves, joined into one wide
// integer only while bytes are added. The static helpers make a fresh hash, feed it through Add
// and return Hex, so hashing a buffer, a text or a file with the same bytes gives the same digits.
__extension__ using U128 = unsigned __int128;

// Both constants are assembled from halves because the language has no 128-bit literals.
constexpr U128 OffsetBasis = (static_cast<U128>(0x6c62272e07bb0142ULL) << 64) | 0x62b821756295c58dULL;
constexpr U128 Prime = (static_cast<U128>(0x0000000001000000ULL) << 64) | 0x000000000000013bULL;
} // namespace

ContentHash::ContentHash()
    : _high(static_cast<std::uint64_t>(OffsetBasis >> 64)), _low(static_cast<std::uint64_t>(OffsetBasis))
{
}

// Each byte is mixed in before the multiply, which is what makes this the 1a variant; swapping the
// two steps changes every hash. The product wraps modulo 2^128. Splits between calls leave no
// trace: "ab" then "c" equals "a" then "bc".
void ContentHash::Add(std::span<const std::uint8_t> bytes)
{
    U128 state = (static_cast<U128>(_high) << 64) | _low;
    for (std::uint8_t byte : bytes)
    {
        state ^= byte;
        state *= Prime;
    }
    _high = static_cast<std::uint64_t>(state >> 64);
    _low = static_cast<std::uint64_t>(state);
}

void ContentHash::Add(std::string_view text)
{
    Add(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string ContentHash::Hex() const
{
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text(32, '0');
    for (int i = 0; i < 16; ++i)
    {
        const std::uint64_t word = i < 8 ? _high : _low;
        // Takes the most significant byte first whatever the host's byte order: i = 0 shifts _high
        // by 56, i = 7 by 0, and i = 8 starts again with _low at 56.
        const int shift = (7 - (i % 8)) * 8;
        const auto byte = static_cast<std::uint8_t>(word >> shift);
        text[static_cast<std::size_t>(i) * 2] = Digits[byte >> 4];
        text[static_cast<std::size_t>(i) * 2 + 1] = Digits[byte & 0x0f];
    }
    return text;
}

std::string ContentHash::Of(std::span<const std::uint8_t> bytes)
{
    ContentHash hash;
    hash.Add(bytes);
    return hash.Hex();
}

std::string ContentHash::Of(std::string_view text)
{
    ContentHash hash;
    hash.Add(text);
    return hash.Hex();
}

std::optional<std::string> ContentHash::OfFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        return std::nullopt;
    }
    ContentHash hash;
    std::array<char, 64 * 1024> buffer{};
    while (file)
    {
        file.read(buffer.data(), buffer.size());
        // The last read usually comes up short and sets the fail state, yet its bytes count, so
        // they are added before the loop tests the stream again.
        const auto count = static_cast<std::size_t>(file.gcount());
        hash.Add(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(buffer.data()), count));
    }
    // Reaching the end also sets the fail bit, so only bad() tells a real read error from a normal
    // finish.
    if (file.bad())
    {
        return std::nullopt;
    }
    return hash.Hex();
}

} // namespace Assets
