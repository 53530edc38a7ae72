// The rule every word stored in the word database obeys, and the error the builder stops with.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace Tools::WordDb
{

// A fault in the builder's inputs; its message names the input and says what is wrong.
class BuildError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// True when `word` is one or more upper-case letters A to Z and nothing else (no white space,
// no lower case, no punctuation). The game uses database words untrimmed and compares them with
// upper-cased swipes, so any other word would make its challenge unwinnable.
bool IsStorableWord(std::string_view word);

// Throws BuildError naming `where` (an input file and line, or a record) when `word` breaks the
// rule of IsStorableWord; does nothing otherwise.
void RequireStorableWord(std::string_view word, const std::string& where);

// `text` with the letters a to z turned into upper case; other bytes unchanged.
std::string ToUpper(std::string_view text);

// `text` without leading and trailing spaces, tabs, carriage returns and newlines.
std::string_view Trim(std::string_view text);

} // namespace Tools::WordDb
