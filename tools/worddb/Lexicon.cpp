// Word-list reading for the lexicon.
#include "worddb/Lexicon.h"

#include "worddb/WordRules.h"

#include <fstream>

namespace Tools::WordDb
{

namespace
{

// The comparison works on bytes, so one accented UTF-8 letter rejects the whole entry, as in
// "café". Blank lines and single letters fail the length test.
bool IsLowerWord(std::string_view entry)
{
    if (entry.size() < 2)
    {
        return false;
    }
    for (char c : entry)
    {
        if (c < 'a' || c > 'z')
        {
            return false;
        }
    }
    return true;
}

} // namespace

// All lists feed one set, so a word found in several lists is kept once. One unreadable list
// aborts the whole read.
std::set<std::string> ReadLexicon(const std::vector<std::filesystem::path>& paths)
{
    std::set<std::string> words;
    for (const auto& path : paths)
    {
        std::ifstream in(path);
        if (!in)
        {
            throw BuildError(path.string() + ": cannot read the word list");
        }
        std::string line;
        while (std::getline(in, line))
        {
            const auto entry = Trim(line);
            if (IsLowerWord(entry))
            {
                words.insert(ToUpper(entry));
            }
        }
    }
    return words;
}

} // namespace Tools::WordDb
