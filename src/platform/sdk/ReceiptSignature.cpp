// SHA-256 (FIPS 180-4) and HMAC (RFC 2104) for the sandbox store's receipts.
#include "sdk/ReceiptSignature.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace Sdk
{
namespace
{

// Computes a keyed signature over data and checks a given one against it. HmacSha256Hex brings the
// key to one 64-byte block and runs two hash passes, the second over the result of the first;
// SignatureMatches computes the same text again and compares. A Sha256 object takes any number of
// Add calls and then a single Finish, after which it cannot be used for another message because
// its state is not reset.
constexpr std::array<std::uint32_t, 64> K = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// `n` must lie between 1 and 31, since shifting by 32 is undefined; the callers pass constants
// from 2 to 25.
std::uint32_t Rotr(std::uint32_t x, int n)
{
    return (x >> n) | (x << (32 - n));
}

using Digest = std::array<std::uint8_t, 32>;

// Bytes collect in `_block` and are mixed into `_h` whenever 64 are there, so how the input is
// split between Add calls does not affect the digest.
class Sha256
{
public:
    void Add(std::string_view bytes)
    {
        for (const char c : bytes)
        {
            _block[_used++] = static_cast<std::uint8_t>(c);
            ++_length;
            // Compress sets `_used` back to 0, which keeps the next write inside the block.
            if (_used == 64)
            {
                Compress();
            }
        }
    }

    Digest Finish()
    {
        // Taken before padding, because Add counts the padding bytes in `_length` too.
        const std::uint64_t bits = _length * 8;
        Add(std::string_view("\x80", 1));
        // Leaves 8 bytes for the length. A message of 3 bytes gets 0x80 and 52 zeros; one of 60
        // bytes fills its block with 3 zeros and needs 56 more in the next.
        while (_used != 56)
        {
            // The explicit length matters: without it the view would be empty and the loop would
            // not end.
            Add(std::string_view("\0", 1));
        }
        for (int i = 7; i >= 0; --i)
        {
            // The length goes in with its highest byte first: 3 bytes are 24 bits, stored as seven
            // zeros and 0x18. These writes bypass Add, so Compress is called by hand.
            _block[_used++] = static_cast<std::uint8_t>(bits >> (i * 8));
        }
        Compress();
        Digest digest{};
        for (int i = 0; i < 8; ++i)
        {
            for (int b = 0; b < 4; ++b)
            {
                digest[static_cast<std::size_t>(i * 4 + b)] =
                    static_cast<std::uint8_t>(_h[static_cast<std::size_t>(i)] >> (24 - b * 8));
            }
        }
        return digest;
    }

private:
    void Compress()
    {
        std::array<std::uint32_t, 64> w{};
        for (std::size_t i = 0; i < 16; ++i)
        {
            // The casts come before the shifts because a byte would otherwise be promoted to a
            // signed int, too small for a high byte shifted by 24.
            w[i] = static_cast<std::uint32_t>(_block[i * 4]) << 24 |
                   static_cast<std::uint32_t>(_block[i * 4 + 1]) << 16 |
                   static_cast<std::uint32_t>(_block[i * 4 + 2]) << 8 | _block[i * 4 + 3];
        }
        for (std::size_t i = 16; i < 64; ++i)
        {
            const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        auto v = _h;
        for (std::size_t i = 0; i < 64; ++i)
        {
            const std::uint32_t s1 = Rotr(v[4], 6) ^ Rotr(v[4], 11) ^ Rotr(v[4], 25);
            const std::uint32_t ch = (v[4] & v[5]) ^ (~v[4] & v[6]);
            const std::uint32_t t1 = v[7] + s1 + ch + K[i] + w[i];
            const std::uint32_t s0 = Rotr(v[0], 2) ^ Rotr(v[0], 13) ^ Rotr(v[0], 22);
            const std::uint32_t maj = (v[0] & v[1]) ^ (v[0] & v[2]) ^ (v[1] & v[2]);
            const std::uint32_t t2 = s0 + maj;
            // The right side is built completely from the old values before it is assigned.
            v = {t1 + t2, v[0], v[1], v[2], v[3] + t1, v[4], v[5], v[6]};
        }
        for (std::size_t i = 0; i < 8; ++i)
        {
            // Adding to the earlier state chains each block to all those before it.
            _h[i] += v[i];
        }
        // The old bytes may stay, since a full 64 are written before the next Compress.
        _used = 0;
    }

    std::array<std::uint32_t, 8> _h = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                       0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    std::array<std::uint8_t, 64> _block{};
    std::size_t _used = 0;
    std::uint64_t _length = 0;
};

// Returns a copy that owns its bytes, so it may outlive the digest; the explicit size keeps zero
// bytes.
std::string View(const Digest& digest)
{
    return std::string(reinterpret_cast<const char*>(digest.data()), digest.size());
}

} // namespace

std::string HmacSha256Hex(std::string_view key, std::string_view data)
{
    std::string block(64, '\0');
    // A longer key is replaced by its 32-byte digest, while one of exactly 64 bytes is used as it
    // is. The rest of the block stays zero.
    if (key.size() > 64)
    {
        Sha256 hash;
        hash.Add(key);
        const std::string shortKey = View(hash.Finish());
        std::memcpy(block.data(), shortKey.data(), shortKey.size());
    }
    else
    {
        std::memcpy(block.data(), key.data(), key.size());
    }
    std::string inner = block;
    std::string outer = block;
    for (std::size_t i = 0; i < 64; ++i)
    {
        inner[i] = static_cast<char>(inner[i] ^ 0x36);
        outer[i] = static_cast<char>(outer[i] ^ 0x5c);
    }
    Sha256 first;
    // The key block has to be hashed ahead of the data, and likewise ahead of the inner digest
    // below.
    first.Add(inner);
    first.Add(data);
    Sha256 second;
    second.Add(outer);
    second.Add(View(first.Finish()));
    const Digest mac = second.Finish();
    static constexpr char Hex[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : mac)
    {
        // High half first: 0x3f becomes "3f".
        text += Hex[byte >> 4];
        text += Hex[byte & 15];
    }
    return text;
}

bool SignatureMatches(std::string_view key, std::string_view data, std::string_view signature)
{
    const std::string expected = HmacSha256Hex(key, data);
    // The expected text has 64 lower-case digits, so the same signature in upper case does not
    // match.
    if (signature.size() != expected.size())
    {
        return false;
    }
    // Differences are collected without leaving early, so the loop's length does not depend on
    // where the first mismatch is.
    unsigned difference = 0;
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        difference |= static_cast<unsigned>(expected[i] ^ signature[i]);
    }
    return difference == 0;
}

} // namespace Sdk
