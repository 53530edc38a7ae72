// WordNet file reading for the word descriptions.
#include "worddb/WordNet.h"

#include "worddb/GlossCleaner.h"
#include "worddb/WordRules.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <sstream>
#include <utility>

namespace Tools::WordDb
{

namespace
{

// Loads WordNet's files for four parts of speech into memory and answers questions about words and
// senses from there. An index entry leads from a lemma to byte offsets, and each offset is where a
// synset's line starts in the Data text of the same part. Describe follows that path, filters the
// raw glosses through Gloss and CleanGloss and then chooses among them; DescribeInflected tries
// base forms through it. The noun sense methods start from an offset instead and read part 0. The
// order of these names therefore fixes the meaning of the positions in _parts and kSuffixRules.
constexpr std::array<const char*, 4> kPartNames = {"noun", "verb", "adj", "adv"};

// WordNet's detachment rules (suffix, replacement) per part of speech.
const std::vector<std::pair<std::string, std::string>> kSuffixRules[4] = {
    {{"s", ""},
     {"ses", "s"},
     {"xes", "x"},
     {"zes", "z"},
     {"ches", "ch"},
     {"shes", "sh"},
     {"men", "man"},
     {"ies", "y"}},
    {{"s", ""}, {"ies", "y"}, {"es", "e"}, {"es", ""}, {"ed", "e"}, {"ed", ""}, {"ing", "e"}, {"ing", ""}},
    {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}},
    {},
};

std::string ReadWhole(const std::filesystem::path& path)
{
    // Binary mode keeps every byte, because the index addresses synsets by byte offset; translated
    // line ends would shift them.
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        throw BuildError(path.string() + ": cannot read the WordNet file");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// False for empty text and for lemmas with a digit, hyphen or underscore, which keeps multi-word
// entries out of the index.
bool IsLowerLetters(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Changes A to Z only and leaves other bytes alone, whatever the locale.
std::string ToLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
    {
        if (c >= 'A' && c <= 'Z')
        {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

// Whether `gloss` names the word it describes as a whole word, which would give the answer away
// when the parrot speaks it as a hint.
bool NamesWord(std::string_view gloss, std::string_view lemma)
{
    const std::string lower = ToLower(gloss);
    // A hit inside a longer word does not end the search. For "cat" in "category of cat" the hit
    // at 0 fails because "e" follows, and the one at 12 counts.
    for (std::size_t at = lower.find(lemma); at != std::string::npos; at = lower.find(lemma, at + 1))
    {
        const std::size_t after = at + lemma.size();
        // Anything but a lower-case letter is a word boundary, including digits, hyphens and the
        // ends of the text.
        const bool startsWord = at == 0 || lower[at - 1] < 'a' || lower[at - 1] > 'z';
        const bool endsWord = after >= lower.size() || lower[after] < 'a' || lower[after] > 'z';
        if (startsWord && endsWord)
        {
            return true;
        }
    }
    return false;
}

// True when a gloss says itself that its sense insults or is coarse ("an offensive term for",
// "a large unpleasant woman").
bool InsultingGloss(std::string_view gloss)
{
    std::string lower(gloss);
    for (char& c : lower)
    {
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    for (const char* marker : {"offensive term", "offensive name", "offensive word", "derogatory",
                               "disparaging", "contemptuous term", "insulting", "slur", "obscene", "vulgar",
                               "unpleasant woman", "unpleasant man", "unpleasant person"})
    {
        // A plain substring test, so a marker also matches as part of a longer word.
        if (lower.find(marker) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

// Usage domains that mark a sense as offensive: derogation, ethnic slur, obscenity (vulgarism),
// insult, profanity.
bool OffensiveUsage(std::string_view head)
{
    // The pointer symbol is part of the search text, so the same offset under another kind of
    // pointer does not count. Callers pass only the part before the gloss.
    for (const char* domain : {";u 06717170", ";u 06718862", ";u 07124340", ";u 06715223", ";u 07128527"})
    {
        if (head.find(domain) != std::string_view::npos)
        {
            return true;
        }
    }
    return false;
}

} // namespace

// Reads each part's data, exception and index files in turn. The data and index files are
// required, while a missing exception list just leaves that part's Exceptions empty.
WordNet::WordNet(const std::filesystem::path& dir)
{
    for (std::size_t p = 0; p < kPartNames.size(); ++p)
    {
        auto& part = _parts[p];
        part.Data = ReadWhole(dir / (std::string("data.") + kPartNames[p]));
        const auto exceptions = dir / (std::string(kPartNames[p]) + ".exc");
        if (std::filesystem::exists(exceptions))
        {
            std::istringstream lines(ReadWhole(exceptions));
            std::string exceptionLine;
            while (std::getline(lines, exceptionLine))
            {
                std::istringstream forms(exceptionLine);
                std::string inflected, base;
                forms >> inflected;
                // A line may give several base forms for one inflected form; they are kept in file
                // order, which is the order DescribeInflected tries them in.
                while (forms >> base)
                {
                    part.Exceptions[inflected].push_back(base);
                }
            }
        }
        std::istringstream index(ReadWhole(dir / (std::string("index.") + kPartNames[p])));
        std::string line;
        while (std::getline(index, line))
        {
            if (line.empty() || line[0] == ' ')
            {
                continue; // licence header
            }
            // lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset...
            std::istringstream fields(line);
            std::string lemma, pos;
            int synsets = 0, pointers = 0;
            fields >> lemma >> pos >> synsets >> pointers;
            if (!IsLowerLetters(lemma))
            {
                continue;
            }
            std::string skip;
            // The number of pointer symbols varies by line, so exactly that many are skipped to
            // reach the counts. With a p_cnt of 2, "@ ~" is passed over and the next two fields
            // are sense_cnt and tagsense_cnt.
            for (int i = 0; i < pointers; ++i)
            {
                fields >> skip;
            }
            int senses = 0;
            IndexEntry entry;
            fields >> senses >> entry.TaggedSenses;
            std::size_t offset = 0;
            // Offsets are zero-padded decimals, so 00001740 is read as 1740. Their order in the
            // line is kept, and NounSenseRank and Describe rely on it.
            while (fields >> offset)
            {
                entry.Offsets.push_back(offset);
            }
            part.Index.emplace(std::move(lemma), std::move(entry));
        }
    }
}

// Returns a view into pos.Data, so nothing is copied and the result must not outlive this WordNet.
std::string_view WordNet::Gloss(const PartOfSpeech& pos, std::size_t offset, std::string_view lemma,
                                bool properSenses) const
{
    if (offset >= pos.Data.size())
    {
        return {};
    }
    const auto end = pos.Data.find('\n', offset);
    const std::string_view line = std::string_view(pos.Data).substr(
        offset, end == std::string::npos ? std::string::npos : end - offset);
    // The first bar separates the synset's fields from its gloss; the usage check looks at the
    // left side and the insult check at the right.
    const auto bar = line.find(" | ");
    if (bar == std::string_view::npos || OffensiveUsage(line.substr(0, bar)) ||
        InsultingGloss(line.substr(bar + 3)))
    {
        return {};
    }
    // offset lex_filenum ss_type w_cnt(hex) word lex_id ...
    std::istringstream fields{std::string(line.substr(0, bar))};
    std::string skip, count;
    fields >> skip >> skip >> skip >> count;
    // The word count is hexadecimal: "0a" means ten words.
    const int words = std::stoi(count, nullptr, 16);
    bool common = false;
    for (int i = 0; i < words; ++i)
    {
        std::string form, lexId;
        fields >> form >> lexId;
        // Without a marker, find gives npos and the whole form is kept.
        form = form.substr(0, form.find('(')); // adjective markers such as "(a)"
        // Without properSenses the synset must spell the word in lower case. For the lemma
        // "turkey", a synset that lists only "Turkey" is dropped, while one that lists "turkey" is
        // kept.
        if (ToLower(form) == lemma && (properSenses || form == ToLower(form)))
        {
            common = true;
        }
    }
    return common ? line.substr(bar + 3) : std::string_view{};
}

std::optional<std::string> WordNet::DescribeNounSense(std::size_t offset) const
{
    const auto& data = _parts[0].Data;
    // The offset comes from the caller and not from the index, so it must be the start of a line:
    // either 0 or just after a line break. One in the middle of a synset gives nothing.
    if (offset >= data.size() || (offset > 0 && data[offset - 1] != '\n'))
    {
        return std::nullopt;
    }
    const auto end = data.find('\n', offset);
    const std::string_view line =
        std::string_view(data).substr(offset, end == std::string::npos ? std::string::npos : end - offset);
    const auto bar = line.find(" | ");
    if (bar == std::string_view::npos || OffensiveUsage(line.substr(0, bar)) ||
        InsultingGloss(line.substr(bar + 3)))
    {
        return std::nullopt;
    }
    // CleanGloss may also give nothing, and that is passed on.
    return CleanGloss(line.substr(bar + 3));
}

std::vector<std::string> WordNet::DescribeNounSenseParts(std::size_t offset) const
{
    std::vector<std::string> parts;
    const auto& data = _parts[0].Data;
    if (offset >= data.size() || (offset > 0 && data[offset - 1] != '\n'))
    {
        return parts;
    }
    const auto end = data.find('\n', offset);
    const std::string_view line =
        std::string_view(data).substr(offset, end == std::string::npos ? std::string::npos : end - offset);
    const auto bar = line.find(" | ");
    if (bar == std::string_view::npos || OffensiveUsage(line.substr(0, bar)) ||
        InsultingGloss(line.substr(bar + 3)))
    {
        return parts;
    }
    std::string_view gloss = line.substr(bar + 3);
    // Each round cleans the text before the next "; " and then removes it with the two separator
    // characters. From "a; b" the first round takes "a" and leaves "b"; with no separator left,
    // the whole rest is taken and the loop ends.
    while (!gloss.empty())
    {
        const auto cut = gloss.find("; ");
        if (auto part = CleanGloss(gloss.substr(0, cut)))
        {
            parts.push_back(std::move(*part));
        }
        gloss.remove_prefix(cut == std::string_view::npos ? gloss.size() : cut + 2);
    }
    return parts;
}

// Walks the synset's fields in order, since the pointers can be found only by counting past the
// words before them. The result is again a data.noun offset, so calls can be chained to climb to
// broader senses.
std::optional<std::size_t> WordNet::NounHypernym(std::size_t offset) const
{
    const auto& data = _parts[0].Data;
    if (offset >= data.size() || (offset > 0 && data[offset - 1] != '\n'))
    {
        return std::nullopt;
    }
    const auto end = data.find('\n', offset);
    const std::string_view line =
        std::string_view(data).substr(offset, end == std::string::npos ? std::string::npos : end - offset);
    // offset lex_filenum ss_type w_cnt(hex) [word lex_id]... p_cnt [symbol offset pos source/target]...
    std::istringstream fields{std::string(line.substr(0, line.find(" | ")))};
    std::string skip, count;
    fields >> skip >> skip >> skip >> count;
    int words = 0;
    try
    {
        // stoi throws when the count is missing or not a number; that is turned into an empty
        // result.
        words = std::stoi(count, nullptr, 16);
    }
    catch (const std::exception&)
    {
        return std::nullopt;
    }
    // Each word takes two fields, the word and its lex_id, so three words mean six fields to skip.
    for (int i = 0; i < 2 * words; ++i)
    {
        fields >> skip;
    }
    int pointers = 0;
    fields >> pointers;
    for (int i = 0; i < pointers; ++i)
    {
        std::string symbol, target, pos, sourceTarget;
        // A line that ends before its stated number of pointers stops the search.
        if (!(fields >> symbol >> target >> pos >> sourceTarget))
        {
            break;
        }
        // "@" marks a hypernym and "@i" the class an instance belongs to. The digit test keeps
        // stoull from meeting text that is not a number.
        if ((symbol == "@" || symbol == "@i") && pos == "n" && !target.empty() &&
            target.find_first_not_of("0123456789") == std::string::npos)
        {
            return static_cast<std::size_t>(std::stoull(target));
        }
    }
    return std::nullopt;
}

std::size_t WordNet::NounSenseRank(std::string_view word, std::size_t offset) const
{
    const auto found = _parts[0].Index.find(ToLower(Trim(word)));
    if (found == _parts[0].Index.end())
    {
        // A word without a noun entry has no senses, so its count of senses is 0, the same value
        // as a top rank.
        return 0;
    }
    const auto& offsets = found->second.Offsets;
    // When the offset is absent, find returns the end and the distance is the number of senses.
    // With offsets 10, 20, 30, the offset 20 gives 1 and 99 gives 3.
    return static_cast<std::size_t>(std::find(offsets.begin(), offsets.end(), offset) - offsets.begin());
}

// Tries the word as it stands, then base forms for each part of speech in turn, and capitalised
// senses last. The first attempt that yields a description wins, so the order decides which
// meaning is given.
std::vector<std::string> WordNet::DescribeInflected(std::string_view word) const
{
    auto desc = Describe(word);
    if (!desc.empty())
    {
        return desc;
    }
    const std::string lemma = ToLower(Trim(word));
    for (std::size_t p = 0; p < _parts.size(); ++p)
    {
        std::vector<std::string> bases;
        if (const auto found = _parts[p].Exceptions.find(lemma); found != _parts[p].Exceptions.end())
        {
            // Irregular forms go first, ahead of those made by the suffix rules.
            bases = found->second;
        }
        for (const auto& [suffix, replacement] : kSuffixRules[p])
        {
            // At least two letters must remain before the replacement is added, so "is" does not
            // lose its "s".
            if (lemma.size() > suffix.size() + 1 &&
                lemma.compare(lemma.size() - suffix.size(), suffix.size(), suffix) == 0)
            {
                // Candidates need not be real words: "boxes" gives "boxe" by the first noun rule
                // and "box" by the "xes" rule.
                bases.push_back(lemma.substr(0, lemma.size() - suffix.size()) + replacement);
            }
        }
        for (const auto& base : bases)
        {
            // Rejects made-up candidates and those belonging to another part of speech. Describe
            // then looks the accepted base up in every part, not just this one.
            if (_parts[p].Index.count(base) != 0)
            {
                desc = Describe(base);
                if (!desc.empty())
                {
                    return desc;
                }
            }
        }
    }
    return Describe(word, true);
}

// Collects the usable glosses of each part of speech, orders the parts by use and then picks from
// them in two rounds. Both the filter for glosses naming the word and the limit are applied while
// picking.
std::vector<std::string> WordNet::Describe(std::string_view word, bool properSenses) const
{
    const std::string lemma = ToLower(Trim(word));
    struct Senses
    {
        int Tagged = 0;
        std::vector<std::string> Glosses;
    };
    std::vector<Senses> byPart;
    for (const auto& part : _parts)
    {
        const auto found = part.Index.find(lemma);
        if (found == part.Index.end())
        {
            continue;
        }
        Senses senses{found->second.TaggedSenses, {}};
        for (auto offset : found->second.Offsets)
        {
            const auto raw = Gloss(part, offset, lemma, properSenses);
            if (raw.empty())
            {
                continue;
            }
            if (auto clean = CleanGloss(raw))
            {
                senses.Glosses.push_back(std::move(*clean));
            }
        }
        // Parts without a usable gloss are left out, so position 0 after sorting is the most used
        // part that has something to say.
        if (!senses.Glosses.empty())
        {
            byPart.push_back(std::move(senses));
        }
    }
    // A stable sort keeps the order noun, verb, adjective, adverb between parts with equal tag
    // counts.
    std::stable_sort(byPart.begin(), byPart.end(),
                     [](const Senses& a, const Senses& b) { return a.Tagged > b.Tagged; });

    // Glosses that name the word itself are used only when nothing else describes it.
    bool anyHidesWord = false;
    // Must look at all glosses before picking starts, since one gloss that hides the word is
    // enough to rule out those that name it.
    for (const auto& senses : byPart)
    {
        for (const auto& gloss : senses.Glosses)
        {
            anyHidesWord = anyHidesWord || !NamesWord(gloss, lemma);
        }
    }
    std::vector<std::string> out;
    const auto take = [&](const std::string& gloss)
    {
        if (out.size() < kMaxDescriptions && std::find(out.begin(), out.end(), gloss) == out.end() &&
            !(anyHidesWord && NamesWord(gloss, lemma)))
        {
            out.push_back(gloss);
        }
    };
    // One position per part, shared by both rounds, so the second continues where the first
    // stopped.
    std::vector<std::size_t> next(byPart.size(), 0);
    for (std::size_t p = 0; p < byPart.size(); ++p)
    {
        // With two noun glosses and two verb glosses, nouns leading, this round offers both nouns
        // and the first verb, which fills the limit of three. With one noun and three verbs it
        // offers one of each, and the second round adds another verb.
        const std::size_t first = p == 0 ? 2 : 1;
        // The position moves on even when take refuses a gloss, so a refused one still uses up its
        // part's turn.
        for (; next[p] < std::min(first, byPart[p].Glosses.size()); ++next[p])
        {
            take(byPart[p].Glosses[next[p]]);
        }
    }
    for (std::size_t p = 0; p < byPart.size(); ++p)
    {
        for (; next[p] < byPart[p].Glosses.size(); ++next[p])
        {
            take(byPart[p].Glosses[next[p]]);
        }
    }
    return out;
}

} // namespace Tools::WordDb
