// The sandbox store's signature of a purchase's data.
#pragma once

#include <string>
#include <string_view>

namespace Sdk
{

// HMAC-SHA-256 of `data` under `key`, as 64 lowercase hex digits.
std::string HmacSha256Hex(std::string_view key, std::string_view data);

// Whether `signature` is the signature of `data` under `key` (compared in constant time).
bool SignatureMatches(std::string_view key, std::string_view data, std::string_view signature);

} // namespace Sdk
