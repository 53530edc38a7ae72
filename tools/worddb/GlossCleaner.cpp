// Gloss cleaning for the word descriptions.
#include "worddb/GlossCleaner.h"

#include "worddb/WordRules.h"

#include <algorithm>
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

// The longest opening of `text` that ends at a clause boundary within `cap` characters, outside
// parentheses, and keeps at least a few words: before ", ", "; ", ": " or " (", else before a word
// that opens a clause or a phrase of its own (" that ", " which ", " who ", " where ", " or ",
// " and ", " with "). Nothing when there is none.
std::optional<std::string> CutAtClause(const std::string& text, std::size_t cap)
{
    constexpr std::size_t MinClause = 10;
    static constexpr std::string_view Openers[] = {" that ", " which ", " who ", " where ",
                                                   " or ",   " and ",   " with "};
    std::size_t best = std::string::npos;
    std::size_t fallback = std::string::npos;
    int depth = 0;
    for (std::size_t at = 0; at < text.size() && at <= cap; ++at)
    {
        const char c = text[at];
        const bool spaced = at + 1 < text.size() && text[at + 1] == ' ';
        const bool boundary = ((c == ',' || c == ';' || c == ':') && spaced) ||
                              (c == ' ' && at + 1 < text.size() && text[at + 1] == '(');
        if (depth == 0 && at >= MinClause)
        {
            if (boundary)
            {
                best = at;
            }
            for (const auto opener : Openers)
            {
                if (text.compare(at, opener.size(), opener) == 0)
                {
                    fallback = at;
                }
            }
        }
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    }
    const std::size_t cut = best != std::string::npos ? best : fallback;
    if (cut == std::string::npos)
    {
        return std::nullopt;
    }
    return text.substr(0, cut);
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
        // A usage example inside a definition part ("female of domestic cattle: "moo-cow" is a
        // child's term") goes, with the colon or comma that led to it.
        for (auto open = part.find('"'); open != std::string::npos; open = part.find('"'))
        {
            const auto close = part.find('"', open + 1);
            if (close == std::string::npos)
            {
                break;
            }
            part.erase(open, close - open + 1);
        }
        while (!part.empty() && (part.back() == ' ' || part.back() == ':' || part.back() == ','))
        {
            part.pop_back();
        }
        if (part.empty())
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
        auto cut = CutAtClause(text, cap);
        if (!cut)
        {
            return std::nullopt;
        }
        text = std::move(*cut);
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
