// The text helpers.
#include "framework/Utils/StringUtil.h"

#include "framework/Utils/ArrayUtil.h"
#include "framework/Utils/InternalHelper.h"
#include "framework/Utils/RandomUtil.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Framework::Utils
{
namespace
{
// Builds results from read-only views and keeps no state between calls; JoinList is the exception
// that rewrites its caller's vector. SubstringCount settles its window through InternalHelper
// before searching and folds case with Lower. Random draws bytes from a RandomUtil generator and
// filters their Base64 text, while Shuffle hands its seed on to ArrayUtil. Both Truncate forms
// reserve room for the tail first and then look for a separator in what remains.
bool IsIdentifierChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::string Lower(std::string_view text)
{
    std::string lower(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string Base64(const std::vector<unsigned char>& bytes)
{
    static constexpr char Table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    std::size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs of 0 or 1 byte.
    for (; i + 2 < bytes.size(); i += 3)
    {
        const unsigned value = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += Table[(value >> 18) & 63];
        out += Table[(value >> 12) & 63];
        out += Table[(value >> 6) & 63];
        out += Table[value & 63];
    }
    // One byte left over: its 8 bits fill two characters, the second padded with four zero bits.
    // Byte 77 splits into 19 and 16, giving "TQ==".
    if (i + 1 == bytes.size())
    {
        const unsigned value = bytes[i] << 16;
        out += Table[(value >> 18) & 63];
        out += Table[(value >> 12) & 63];
        out += "==";
    }
    else if (i + 2 == bytes.size())
    {
        // Two bytes left over: 16 bits fill three characters, the last padded with two zero bits.
        const unsigned value = (bytes[i] << 16) | (bytes[i + 1] << 8);
        out += Table[(value >> 18) & 63];
        out += Table[(value >> 12) & 63];
        out += Table[(value >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string Cut(std::string_view str, std::size_t keep, const std::string& mission)
{
    return std::string(str.substr(0, keep)) + mission;
}
} // namespace

bool StringUtil::Is(std::string_view pattern, std::string_view value)
{
    if (pattern == value)
    {
        return true;
    }
    // Greedy match with one back-track point: the last '*' seen.
    std::size_t p = 0;
    std::size_t v = 0;
    // npos means no '*' has been met yet, so a mismatch is final.
    std::size_t star = std::string_view::npos;
    std::size_t resume = 0;
    while (v < value.size())
    {
        if (p < pattern.size() && pattern[p] == '*')
        {
            // The '*' first stands for nothing; resume remembers where in value its run would
            // begin.
            star = p++;
            resume = v;
        }
        else if (p < pattern.size() && pattern[p] == value[v])
        {
            ++p;
            ++v;
        }
        else if (star != std::string_view::npos)
        {
            // On a mismatch the last '*' takes in one more character and matching restarts behind
            // it. For "a*bc" against "abbc", 'c' fails at index 2, so the '*' takes the first 'b'
            // and the rest then matches.
            p = star + 1;
            v = ++resume;
        }
        else
        {
            return false;
        }
    }
    // Asterisks left at the end match the empty run, so "ab*" accepts "ab".
    while (p < pattern.size() && pattern[p] == '*')
    {
        ++p;
    }
    return p == pattern.size();
}

std::string StringUtil::AsteriskWildcard(std::string_view pattern)
{
    static constexpr std::string_view Meta = "\\^$.|?*+()[]{}";
    std::string escaped;
    for (char c : pattern)
    {
        // Must come before the Meta test, which also contains '*' and would escape it. "a.b*"
        // becomes "a\.b.*?".
        if (c == '*')
        {
            escaped += ".*?";
        }
        else
        {
            if (Meta.find(c) != std::string_view::npos)
            {
                escaped += '\\';
            }
            escaped += c;
        }
    }
    return escaped;
}

std::string StringUtil::Method(std::string_view pattern)
{
    std::size_t end = pattern.size();
    // Scans from the back: for "Foo.Bar()" this drops "()", and the next loop stops at the dot,
    // leaving "Bar".
    while (end > 0 && !IsIdentifierChar(pattern[end - 1]))
    {
        --end;
    }
    std::size_t begin = end;
    while (begin > 0 && IsIdentifierChar(pattern[begin - 1]))
    {
        --begin;
    }
    // Bounded by end, so an identifier made of digits alone gives an empty text.
    while (begin < end && pattern[begin] >= '0' && pattern[begin] <= '9')
    {
        ++begin;
    }
    return std::string(pattern.substr(begin, end - begin));
}

std::vector<std::string> StringUtil::Split(std::string_view str, int length)
{
    // A step of 0 would never advance the loop below.
    const std::size_t step = static_cast<std::size_t>(std::max(length, 1));
    std::vector<std::string> pieces;
    for (std::size_t i = 0; i < str.size(); i += step)
    {
        // substr stops at the end of str, so "abcde" with step 2 gives "ab", "cd", "e".
        pieces.emplace_back(str.substr(i, step));
    }
    return pieces;
}

std::string StringUtil::Repeat(std::string_view str, int num)
{
    std::string out;
    for (int i = 0; i < num && !str.empty(); ++i)
    {
        out += str;
    }
    return out;
}

std::string StringUtil::Shuffle(std::string_view str, std::optional<std::int32_t> seed)
{
    std::string shuffled(str);
    // Shuffles the copy, so the caller's text stays as it was.
    ArrayUtil::ShuffleInPlace(shuffled, seed);
    return shuffled;
}

int StringUtil::SubstringCount(std::string_view str, std::string_view substr, int start,
                               std::optional<int> length, Comparison comparison)
{
    // An empty substr must not reach the search loop: it is found everywhere and advances by 0, so
    // the loop would never end.
    if (str.empty() || substr.empty())
    {
        return 0;
    }
    // Afterwards start lies within str and length is present and not negative, which the casts and
    // the dereference below depend on.
    InternalHelper::NormalizationPosition(static_cast<int>(str.size()), start, length);
    std::string window(str.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(*length)));
    std::string needle(substr);
    // Both sides are folded; CurrentCulture skips this and compares bytes as Ordinal does.
    if (comparison == Comparison::OrdinalIgnoreCase)
    {
        window = Lower(window);
        needle = Lower(needle);
    }
    int count = 0;
    // Resumes behind the whole match, so "aa" is counted twice in "aaaa", not three times.
    for (std::size_t at = window.find(needle); at != std::string::npos;
         at = window.find(needle, at + needle.size()))
    {
        ++count;
    }
    return count;
}

std::string StringUtil::Reverse(std::string_view str)
{
    return std::string(str.rbegin(), str.rend());
}

std::string StringUtil::Pad(int length, std::string_view str, std::string_view padStr, PadType type)
{
    const int missing = length - static_cast<int>(str.size());
    if (missing <= 0)
    {
        return std::string(str);
    }
    int before = missing;
    int after = 0;
    if (type == PadType::Right)
    {
        before = 0;
        after = missing;
    }
    else if (type == PadType::Both)
    {
        // With 5 missing, 2 go before and 3 after.
        before = missing / 2;
        after = missing - before;
    }
    // An empty pad would never lengthen the text in the loop below.
    const std::string_view pad = padStr.empty() ? Space : padStr;
    auto side = [pad](int count)
    {
        std::string text;
        while (static_cast<int>(text.size()) < count)
        {
            text += pad;
        }
        // Cuts the overshoot of a longer pad: "ab" for count 3 grows to "abab" and ends as "aba".
        // Each side starts the pad afresh.
        text.resize(static_cast<std::size_t>(count));
        return text;
    };
    return side(before) + std::string(str) + side(after);
}

std::string StringUtil::After(std::string_view str, std::string_view search)
{
    if (search.empty())
    {
        return std::string(str);
    }
    const std::size_t at = str.find(search);
    // A match at the very end puts the offset at str.size(), which substr accepts and answers with
    // an empty text.
    return at == std::string_view::npos ? std::string(str) : std::string(str.substr(at + search.size()));
}

bool StringUtil::Contains(std::string_view str, const std::vector<std::string>& needles)
{
    // An empty needle is found in every str, even an empty one; an empty list gives false.
    return std::any_of(needles.begin(), needles.end(),
                       [str](const std::string& needle)
                       { return str.find(needle) != std::string_view::npos; });
}

std::string StringUtil::Replace(const std::vector<std::string>& matches, std::string_view replace,
                                std::string_view str)
{
    std::string text(str);
    // Returns before the matches are examined, so an empty match raises only when str has content.
    if (text.empty())
    {
        return text;
    }
    // Each match works on the result of the one before: matches "a" and "b" with replacement "bc"
    // turn "a" into "bc" and then "bcc".
    for (const std::string& match : matches)
    {
        if (match.empty())
        {
            throw std::invalid_argument("StringUtil.Replace with an empty match");
        }
        std::string out;
        std::size_t from = 0;
        for (std::size_t at = text.find(match); at != std::string::npos; at = text.find(match, from))
        {
            out.append(text, from, at - from).append(replace);
            // Continues in the old text behind the match, so the inserted replacement is not
            // searched again for the same match.
            from = at + match.size();
        }
        out.append(text, from, std::string::npos);
        text = std::move(out);
    }
    return text;
}

std::string StringUtil::ReplaceFirst(std::string_view match, std::string_view replace, std::string_view str)
{
    // find would report an empty match at 0 and insert the replacement there, so it is treated as
    // absent.
    const std::size_t at = match.empty() ? std::string_view::npos : str.find(match);
    if (at == std::string_view::npos)
    {
        return std::string(str);
    }
    return std::string(str.substr(0, at)).append(replace).append(str.substr(at + match.size()));
}

std::string StringUtil::ReplaceLast(std::string_view match, std::string_view replace, std::string_view str)
{
    // rfind would report an empty match at the end of str, so it is treated as absent here too.
    const std::size_t at = match.empty() ? std::string_view::npos : str.rfind(match);
    if (at == std::string_view::npos)
    {
        return std::string(str);
    }
    return std::string(str.substr(0, at)).append(replace).append(str.substr(at + match.size()));
}

std::string StringUtil::Random(int length, std::optional<std::int32_t> seed)
{
    const std::size_t wanted = static_cast<std::size_t>(std::max(1, length));
    std::mt19937 random = RandomUtil::MakeRandom(seed);
    // The standard does not fix how this distribution maps generator output, so a seed may give
    // other texts under another standard library.
    std::uniform_int_distribution<int> byte(0, 255);
    std::string text;
    // Usually one round is enough, since n bytes encode to more than n characters; the loop covers
    // rounds where filtering removes too many.
    while (text.size() < wanted)
    {
        std::vector<unsigned char> bytes(wanted - text.size());
        for (unsigned char& b : bytes)
        {
            b = static_cast<unsigned char>(byte(random));
        }
        std::string encoded = Base64(bytes);
        std::erase_if(encoded, [](char c) { return c == '/' || c == '+' || c == '='; });
        // Takes no more than is still needed, so text ends at exactly wanted characters.
        text += encoded.substr(0, std::min(wanted - text.size(), encoded.size()));
    }
    return text;
}

std::string StringUtil::Truncate(std::string_view str, int length, std::string_view separator,
                                 const std::optional<std::string>& mission)
{
    if (static_cast<int>(str.size()) <= length)
    {
        return std::string(str);
    }
    const std::string tail = mission.value_or("...");
    const int keep = length - static_cast<int>(tail.size());
    // No room for any of str: the whole tail comes back, even when longer than length. Length 2
    // with "..." gives three characters.
    if (keep <= 0)
    {
        return tail;
    }
    const std::size_t kept = static_cast<std::size_t>(keep);
    // The kept part already ends at a separator: "hello world" with length 8 keeps 5, the space is
    // at 5, and the result is "hello...".
    if (separator.empty() || str.find(separator) == kept)
    {
        return Cut(str, kept, tail);
    }
    const std::size_t last = str.substr(0, kept).rfind(separator);
    // With length 9 the kept part "hello " has its space at 5, giving "hello..."; with length 7 it
    // is "hell", without a space, and is used whole.
    return Cut(str, last == std::string_view::npos ? kept : last, tail);
}

std::string StringUtil::Truncate(std::string_view str, int length, const std::regex& separator,
                                 const std::optional<std::string>& mission)
{
    if (static_cast<int>(str.size()) <= length)
    {
        return std::string(str);
    }
    const std::string tail = mission.value_or("...");
    const int keep = length - static_cast<int>(tail.size());
    if (keep <= 0)
    {
        return tail;
    }
    // The regex iterators point into this string, so it has to outlive the loop; matches are
    // sought in the kept part only.
    const std::string cut(str.substr(0, static_cast<std::size_t>(keep)));
    // Stays at the full size when nothing matches, so the whole kept part is used.
    std::size_t lastStart = cut.size();
    for (auto it = std::sregex_iterator(cut.begin(), cut.end(), separator); it != std::sregex_iterator();
         ++it)
    {
        // Matches arrive from left to right, so the last one written wins.
        lastStart = static_cast<std::size_t>(it->position());
    }
    return cut.substr(0, lastStart) + tail;
}

int StringUtil::Levenshtein(std::string_view a, std::string_view b)
{
    if (a.size() >= 256 || b.size() > 255)
    {
        return -1;
    }
    // Two rows replace the full table: previous[j] is the distance from the first i - 1 characters
    // of a to the first j of b.
    std::vector<int> previous(b.size() + 1);
    std::vector<int> current(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
    {
        // Reaching j characters from an empty text takes j insertions.
        previous[j] = static_cast<int>(j);
    }
    for (std::size_t i = 1; i <= a.size(); ++i)
    {
        current[0] = previous[0] + 1;
        for (std::size_t j = 1; j <= b.size(); ++j)
        {
            const int substitution = previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            // The cheapest of deleting from a, inserting from b, and substituting, which is free
            // when the characters are equal.
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
        }
        // The finished row becomes previous, so the answer is read from there; with an empty a it
        // is still the first row, giving b's length.
        std::swap(previous, current);
    }
    return previous[b.size()];
}

std::vector<std::string>& StringUtil::JoinList(std::vector<std::string>& sources, std::string_view separator)
{
    for (std::size_t k = 1; k < sources.size(); ++k)
    {
        // Element k - 1 already holds the joined prefix, so the order must be ascending: "a", "b",
        // "c" with "/" become "a", "a/b", "a/b/c".
        sources[k] = sources[k - 1] + std::string(separator) + sources[k];
    }
    return sources;
}

std::vector<std::string>& StringUtil::JoinList(std::vector<std::string>& sources, char separator)
{
    // The view points at the parameter, which lives until the inner call returns.
    return JoinList(sources, std::string_view(&separator, 1));
}

} // namespace Framework::Utils
