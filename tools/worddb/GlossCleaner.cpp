// Gloss cleaning for the word descriptions.
#include "worddb/GlossCleaner.h"

#include "worddb/WordRules.h"

#include <vector>

namespace Tools::WordDb
{

namespace
{

// The gloss split at the semicolons that stand outside double quotes.
std::vector<std::string> SplitParts(std::string_view gloss)
{
    std::vector<std::string> parts;
    std::string current;
    bool quoted = false;
    for (char c : gloss)
    {
        if (c == '"')
        {
            quoted = !quoted;
        }
        if (c == ';' && !quoted)
        {
            parts.push_back(current);
            current.clear();
            continue;
        }
        current.push_back(c);
    }
    parts.push_back(current);
    return parts;
}

std::string Normalise(std::string_view part)
{
    std::string out;
    bool space = false;
    for (char c : Trim(part))
    {
        if (c == '`')
        {
            c = '\'';
        }
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
        {
            space = true;
            continue;
        }
        if (space && !out.empty())
        {
            out.push_back(' ');
        }
        space = false;
        out.push_back(c);
    }
    return out;
}

std::string CutAtWord(const std::string& text, std::size_t cap)
{
    const std::size_t room = cap > 3 ? cap - 3 : 0;
    std::size_t cut = text.rfind(' ', room);
    if (cut == std::string::npos || cut == 0)
    {
        cut = room;
    }
    std::string out = text.substr(0, cut);
    while (!out.empty() && (out.back() == ',' || out.back() == ';' || out.back() == ':' ||
                            out.back() == ' ' || out.back() == '(' || out.back() == '-'))
    {
        out.pop_back();
    }
    return out + "...";
}

} // namespace

std::optional<std::string> CleanGloss(std::string_view gloss, std::size_t cap)
{
    std::vector<std::string> kept;
    for (const auto& raw : SplitParts(gloss))
    {
        std::string part = Normalise(raw);
        if (part.empty() || part.front() == '"')
        {
            continue;
        }
        // An unbalanced quote left by a broken example would show as a stray mark.
        if (part.find('"') != std::string::npos)
        {
            continue;
        }
        kept.push_back(part);
    }
    if (kept.empty())
    {
        return std::nullopt;
    }

    std::string text = kept.front();
    for (std::size_t i = 1; i < kept.size(); ++i)
    {
        if (text.size() + 2 + kept[i].size() > cap)
        {
            break;
        }
        text += "; " + kept[i];
    }
    if (text.size() > cap)
    {
        text = CutAtWord(text, cap);
    }

    for (char& c : text)
    {
        if (c >= 'a' && c <= 'z')
        {
            c = static_cast<char>(c - 'a' + 'A');
            break;
        }
        if (c >= 'A' && c <= 'Z')
        {
            break;
        }
    }
    return text;
}

} // namespace Tools::WordDb
