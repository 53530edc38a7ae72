// The stored-word rule of the word database builder.
#include "worddb/WordRules.h"

namespace Tools::WordDb
{

// Accepts only non-empty words made of the letters A to Z, and explains a refusal. IsStorableWord
// alone decides; RequireStorableWord uses Trim and ToUpper just to choose the wording of its
// BuildError.
bool IsStorableWord(std::string_view word)
{
    if (word.empty())
    {
        return false;
    }
    for (char c : word)
    {
        if (c < 'A' || c > 'Z')
        {
            return false;
        }
    }
    return true;
}

void RequireStorableWord(std::string_view word, const std::string& where)
{
    if (IsStorableWord(word))
    {
        return;
    }
    // Stays in place when no closer reason fits, as for "CAT1". White space is tested before case,
    // so " cat" is reported for its space.
    std::string reason = "must be upper-case letters A-Z only";
    if (word.empty())
    {
        reason = "is empty";
    }
    else if (Trim(word).size() != word.size())
    {
        reason = "has surrounding white space";
    }
    else if (ToUpper(word) != word)
    {
        reason = "has lower-case letters";
    }
    throw BuildError(where + ": word '" + std::string(word) + "' " + reason +
                     " (stored words must be upper-case letters A-Z, no spaces)");
}

std::string ToUpper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
    {
        if (c >= 'a' && c <= 'z')
        {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

// Returns a view into the argument, which must outlive it.
std::string_view Trim(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
    {
        return {};
    }
    const auto last = text.find_last_not_of(blanks);
    // For " CAT " first is 1 and last is 3, giving a length of 3.
    return text.substr(first, last - first + 1);
}

} // namespace Tools::WordDb
