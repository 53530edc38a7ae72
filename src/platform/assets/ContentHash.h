// A 128-bit content hash (FNV-1a) that names a bundle's version and proves its bytes intact.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Assets
{

// Running 128-bit FNV-1a hash. Not a cryptographic hash: it detects damaged or stale
// bundles, not tampering. The text form is 32 lowercase hexadecimal digits.
class ContentHash
{
public:
    ContentHash();

    // Feeds more bytes; the result depends on the bytes and their order only.
    void Add(std::span<const std::uint8_t> bytes);
    void Add(std::string_view text);

    // The hash of everything added so far, as 32 lowercase hex digits.
    std::string Hex() const;

    // The hash of one buffer.
    static std::string Of(std::span<const std::uint8_t> bytes);
    static std::string Of(std::string_view text);

    // The hash of a file's bytes, or none when the file cannot be read.
    static std::optional<std::string> OfFile(const std::string& path);

private:
    std::uint64_t _high;
    std::uint64_t _low;
};

} // namespace Assets
