// Reading the size, board and word texts of level content.
#include "data/Net/ContentRules.h"

#include <cctype>
#include <charconv>
#include <cstdint>

namespace Game::Entity::Net
{
namespace
{

// Parses the text fields of level content: the size "R,C", the board that must match it, and the
// comma-separated words. ReadRowAndColumn cuts the size at its comma and has PositiveInt check
// each half; IsReadable compares the product with the board's length. A malformed size comes back
// as an empty optional or false.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<int> PositiveInt(std::string_view text)
{
    text = Trim(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end test rejects "5x"; a
    // number too large for int sets the error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value <= 0)
    {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<std::pair<int, int>> ContentRules::ReadRowAndColumn(std::string_view rc)
{
    const auto comma = rc.find(',');
    if (comma == std::string_view::npos)
    {
        return std::nullopt;
    }
    const auto rows = PositiveInt(rc.substr(0, comma));
    // Takes all that follows the first comma, so "3,4,5" leaves "4,5", which PositiveInt refuses.
    const auto columns = PositiveInt(rc.substr(comma + 1));
    if (!rows || !columns)
    {
        return std::nullopt;
    }
    return std::make_pair(*rows, *columns);
}

bool ContentRules::IsReadable(std::string_view rc, std::string_view mtx)
{
    const auto size = ReadRowAndColumn(rc);
    // Multiplied in 64 bits so that large sizes cannot overflow int; "3,4" needs 12 characters.
    return size &&
           static_cast<std::int64_t>(size->first) * size->second == static_cast<std::int64_t>(mtx.size());
}

// Empty parts are kept: "cat,,dog" gives "CAT", "" and "DOG", and an empty list gives one empty
// word.
std::vector<std::string> ContentRules::SplitWords(std::string_view w, bool trim)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (true)
    {
        const auto comma = w.find(',', start);
        std::string_view part =
            w.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (trim)
        {
            part = Trim(part);
        }
        std::string word(part);
        for (char& c : word)
        {
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        words.push_back(std::move(word));
        if (comma == std::string_view::npos)
        {
            break;
        }
        start = comma + 1;
    }
    return words;
}

} // namespace Game::Entity::Net
