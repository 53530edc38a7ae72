// The id of a stored document: a 64-bit integer or a text.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace DocDb
{

// A document id. Numbered collections use integers, word-keyed collections texts; an integer
// id and a text id never match each other (1 and "1" are two different documents).
// Unsigned values above the largest int64 wrap to negative numbers.
class Id
{
public:
    template <std::integral T>
    requires(!std::same_as<T, bool>) Id(T value) : _value(static_cast<std::int64_t>(value)) {}
    Id(std::string text) : _value(std::move(text)) {}
    Id(std::string_view text) : _value(std::string(text)) {}
    Id(const char* text) : _value(std::string(text)) {}

    bool IsInteger() const { return std::holds_alternative<std::int64_t>(_value); }
    // The integer value; 0 for a text id.
    std::int64_t Integer() const { return IsInteger() ? std::get<std::int64_t>(_value) : 0; }
    // The text value; empty for an integer id.
    const std::string& Text() const;
    // The id as log text: digits for an integer, the text in double quotes otherwise.
    std::string ToString() const;

    friend bool operator==(const Id&, const Id&) = default;

private:
    std::variant<std::int64_t, std::string> _value;
};

} // namespace DocDb
