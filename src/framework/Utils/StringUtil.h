// Text helpers in the manner of a scripting language's string functions.
#pragma once

#include <cstdint>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Framework::Utils
{

// Texts are byte strings and lengths count bytes (the texts these helpers see are ASCII). An
// absent text is the empty text: every operation gives the same result for both.
class StringUtil
{
public:
    // The side or sides that receive the padding.
    enum class PadType
    {
        Both = 0,
        Left = 1,
        Right = 2,
    };

    // The comparison of SubstringCount; culture-aware comparison is ordinal here.
    enum class Comparison
    {
        Ordinal,
        CurrentCulture,
        OrdinalIgnoreCase,
    };

    // The default pad text.
    static constexpr std::string_view Space = " ";

    // True when value equals pattern, or matches it as a whole where each '*' stands for any run
    // of characters (none too); case-sensitive.
    static bool Is(std::string_view pattern, std::string_view value);
    // True when Is(pattern, text form of value) holds for any of patterns, tried in order.
    template <class V> static bool Is(const std::vector<std::string>& patterns, const V& value)
    {
        std::ostringstream text;
        text << value;
        const std::string form = text.str();
        for (const std::string& pattern : patterns)
        {
            if (Is(pattern, form))
            {
                return true;
            }
        }
        return false;
    }

    // The regular expression equivalent to Is's pattern: metacharacters escaped, then every
    // escaped asterisk replaced by ".*?" (Is anchors it between "^" and "$"). Is itself matches
    // without a regular expression engine, in linear space.
    static std::string AsteriskWildcard(std::string_view pattern);

    // The last identifier (letters, digits, '_') in pattern, without its leading digits.
    static std::string Method(std::string_view pattern);

    // Consecutive pieces of length characters (below 1 counts as 1), the last one shorter.
    static std::vector<std::string> Split(std::string_view str, int length);

    // str written num times; empty for num 0 or less.
    static std::string Repeat(std::string_view str, int num);

    // The characters of str uniformly shuffled, with a generator of seed or a fresh one.
    static std::string Shuffle(std::string_view str, std::optional<std::int32_t> seed = std::nullopt);

    // The number of non-overlapping occurrences of substr in the normalised window of str.
    static int SubstringCount(std::string_view str, std::string_view substr, int start = 0,
                              std::optional<int> length = std::nullopt,
                              Comparison comparison = Comparison::Ordinal);

    // The characters of str in reverse order.
    static std::string Reverse(std::string_view str);

    // str padded to length characters with padStr (Space when empty) on the side(s) of type;
    // Both puts the odd character after; a type outside the three acts as Left.
    static std::string Pad(int length, std::string_view str, std::string_view padStr, PadType type);

    // The part of str behind the first occurrence of search; str when search is empty or absent in it.
    static std::string After(std::string_view str, std::string_view search);

    // True when str equals or contains any of needles.
    static bool Contains(std::string_view str, const std::vector<std::string>& needles);

    // str with every occurrence of each match replaced by replace, match after match; an empty
    // match raises std::invalid_argument.
    static std::string Replace(const std::vector<std::string>& matches, std::string_view replace,
                               std::string_view str);

    // str with the first (last) occurrence of match replaced; str itself when match is empty or absent.
    static std::string ReplaceFirst(std::string_view match, std::string_view replace, std::string_view str);
    static std::string ReplaceLast(std::string_view match, std::string_view replace, std::string_view str);

    // max(1, length) characters of A-Z, a-z and 0-9, from Base64 of random bytes with "/", "+", "=" removed.
    static std::string Random(int length, std::optional<std::int32_t> seed = std::nullopt);

    // str cut to length characters ending in mission ("..." when absent). A str that fits
    // (length characters or fewer) comes back unchanged. With a separator the cut ends before its
    // last occurrence inside the kept part, unless the separator's first occurrence in str starts
    // right at the cut; an empty separator is none.
    static std::string Truncate(std::string_view str, int length, std::string_view separator = {},
                                const std::optional<std::string>& mission = std::nullopt);
    // As above with a regular expression as the separator (its last match inside the kept part).
    static std::string Truncate(std::string_view str, int length, const std::regex& separator,
                                const std::optional<std::string>& mission = std::nullopt);

    // The edit distance of a and b; -1 when a has 256 characters or more or b more than 255.
    static int Levenshtein(std::string_view a, std::string_view b);

    // Changes sources in place: element k becomes elements 0 to k joined by separator.
    static std::vector<std::string>& JoinList(std::vector<std::string>& sources, std::string_view separator);
    static std::vector<std::string>& JoinList(std::vector<std::string>& sources, char separator);
};

} // namespace Framework::Utils
