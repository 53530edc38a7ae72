// Reading and checking of the quotation and clue selections.
#include "worddb/ChallengeInputs.h"

#include "worddb/WordRules.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace Tools::WordDb
{

namespace
{

// Empty fields are kept, so n separators give n + 1 parts and an empty text gives one empty part.
// ReadClues depends on both: it takes parts.front() unchecked and reports an empty clue between
// two bars.
std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true)
    {
        const auto at = text.find(separator, start);
        parts.emplace_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
        {
            return parts;
        }
        start = at + 1;
    }
}

// The letters of a token without the punctuation around them, upper-cased.
std::string Bare(const std::string& token)
{
    std::string letters;
    for (char c : token)
    {
        // Characters before the first letter are skipped whatever they are, and the listed closing
        // marks are skipped wherever they stand. "(cat)," gives CAT, while "don't" stops at the
        // apostrophe and gives an empty string.
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        {
            letters.push_back(c);
        }
        else if (!letters.empty() && c != '.' && c != ',' && c != '!' && c != '?' && c != ';' && c != ')')
        {
            return {}; // letters with something inside: not a plain word
        }
    }
    return ToUpper(letters);
}

// The two-letter minimum lets a capital "I" or "A" stand in a quotation without being listed as a
// blank.
bool IsUpperWord(const std::string& token)
{
    return token.size() >= 2 && IsStorableWord(token);
}

std::ifstream Open(const std::filesystem::path& path, const char* what)
{
    std::ifstream in(path);
    if (!in)
    {
        throw BuildError(path.string() + ": cannot read the " + what);
    }
    return in;
}

} // namespace

// Cuts at a space and at '#', so "ONE#TWO" gives two tokens. Punctuation stays attached to its
// word, which is why "TIME," does not equal the blank TIME in ReadQuotes. Two separators in a row
// give an empty token.
std::vector<std::string> QuoteTokens(const std::string& quote)
{
    std::vector<std::string> tokens;
    std::string current;
    for (char c : quote)
    {
        if (c == ' ' || c == '#')
        {
            tokens.push_back(current);
            current.clear();
            continue;
        }
        current.push_back(c);
    }
    tokens.push_back(current);
    return tokens;
}

// A line reads "BLANKS | quotation", optionally followed by " | attribution" and then " | source".
// The first bad line throws, so a caller gets the whole list or nothing.
std::vector<QuoteInput> ReadQuotes(const std::filesystem::path& path)
{
    auto in = Open(path, "quotation selection");
    std::vector<QuoteInput> quotes;
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo)
    {
        const std::string where = path.string() + ":" + std::to_string(lineNo);
        if (Trim(line).empty() || Trim(line).front() == '#')
        {
            continue;
        }
        // The separator includes its two spaces, so a bar without them stays part of the text.
        const auto bar = line.find(" | ");
        if (bar == std::string::npos)
        {
            throw BuildError(where + ": expected 'BLANK,BLANK | quotation'");
        }
        QuoteInput quote;
        // Numbers count the quotations accepted so far, not file lines. Comments and empty lines
        // do not shift them, but inserting a quotation renumbers all that follow.
        quote.Number = static_cast<int>(quotes.size()) + 1;
        quote.Where = where;
        quote.Quote = line.substr(bar + 3);
        // Quote first holds the whole rest of the line, and the later fields are cut off from the
        // left. Each tail must be copied out before the resize that drops it: "Q | A | S" becomes
        // Q and "A | S", then A and S.
        if (const auto attribution = quote.Quote.find(" | "); attribution != std::string::npos)
        {
            quote.Attribution = quote.Quote.substr(attribution + 3);
            quote.Quote.resize(attribution);
            if (const auto source = quote.Attribution.find(" | "); source != std::string::npos)
            {
                quote.Source = quote.Attribution.substr(source + 3);
                quote.Attribution.resize(source);
                // CheckQuoteSources appends this name to the fortunes directory, so it has to be a
                // bare file name. Refusing spaces also catches a further " | " field on the line.
                // The empty test must come first because front() needs a character.
                if (quote.Source.empty() || quote.Source.find_first_of("/\\ ") != std::string::npos ||
                    quote.Source.front() == '.')
                {
                    throw BuildError(where + ": '" + quote.Source + "' is not a fortunes file name");
                }
            }
            if (std::string(Trim(quote.Attribution)) != quote.Attribution || quote.Attribution.empty())
            {
                throw BuildError(where + ": the attribution is empty or has surrounding spaces");
            }
        }
        // Stray spaces are refused rather than repaired, so the stored text is exactly what the
        // file says. A doubled space would also give an empty token below.
        if (std::string(Trim(quote.Quote)) != quote.Quote || quote.Quote.empty() ||
            quote.Quote.find("  ") != std::string::npos)
        {
            throw BuildError(where + ": the quotation has surrounding or doubled spaces");
        }
        // The blanks are not trimmed: in "CAT, DOG" the second word keeps its leading space when
        // it is checked.
        for (const auto& word : Split(line.substr(0, bar), ','))
        {
            RequireStorableWord(word, where);
            if (std::find(quote.Words.begin(), quote.Words.end(), word) != quote.Words.end())
            {
                throw BuildError(where + ": blank " + word + " is listed twice");
            }
            quote.Words.push_back(word);
        }
        if (quote.Words.size() < 2 || quote.Words.size() > 4)
        {
            throw BuildError(where + ": " + std::to_string(quote.Words.size()) +
                             " blanks; 2 to 4 are needed");
        }
        const auto tokens = QuoteTokens(quote.Quote);
        for (const auto& word : quote.Words)
        {
            // The first count takes tokens equal to the blank, the second also takes other cases
            // and attached punctuation. For the blank TIME, "TIME flies and time, too" gives 1 and
            // 2 and is refused, because the word stands there a second time in another form.
            const auto exact = std::count(tokens.begin(), tokens.end(), word);
            const auto any =
                std::count_if(tokens.begin(), tokens.end(), [&](const auto& t) { return Bare(t) == word; });
            if (exact != 1 || any != 1)
            {
                throw BuildError(where + ": blank " + word +
                                 " must stand exactly once in the quotation as a whole " +
                                 "upper-case word with no punctuation attached (found " +
                                 std::to_string(exact) + " whole, " + std::to_string(any) + " in any form)");
            }
        }
        // The reverse of the check above: a whole upper-case token that was not listed is an
        // error, so a blank forgotten in the list does not slip through as plain text.
        for (const auto& token : tokens)
        {
            if (IsUpperWord(token) &&
                std::find(quote.Words.begin(), quote.Words.end(), token) == quote.Words.end())
            {
                throw BuildError(where + ": upper-case word " + token + " is not among the blanks");
            }
        }
        quotes.push_back(std::move(quote));
    }
    return quotes;
}

// Works as a small state machine: a "clue" line opens a challenge and the "word" lines after it
// add to the last one opened. How many words a challenge has is known only when the next one opens
// or the file ends, so that check is made there.
std::vector<ClueInput> ReadClues(const std::filesystem::path& path)
{
    auto in = Open(path, "clue selection");
    std::vector<ClueInput> clues;
    // Checks the last challenge opened and does nothing when there is none yet. The error names
    // the line of the challenge's "clue" heading, not the line being read.
    const auto finish = [&clues]()
    {
        if (!clues.empty() && (clues.back().Words.size() < 3 || clues.back().Words.size() > 6))
        {
            throw BuildError(clues.back().Where + ": clue challenge " + std::to_string(clues.back().Number) +
                             " has " + std::to_string(clues.back().Words.size()) +
                             " words; 3 to 6 are needed");
        }
    };
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo)
    {
        const std::string where = path.string() + ":" + std::to_string(lineNo);
        const auto text = std::string(Trim(line));
        if (text.empty() || text.front() == '#')
        {
            continue;
        }
        std::istringstream fields(text);
        std::string kind;
        fields >> kind;
        if (kind == "clue")
        {
            // Must run before the push_back below, while back() is still the previous challenge.
            finish();
            ClueInput clue;
            clue.Where = where;
            if (!(fields >> clue.Number))
            {
                throw BuildError(where + ": expected 'clue NUMBER TITLE'");
            }
            // Takes the rest of the line, so a title may contain spaces; the space after the
            // number is trimmed off next.
            std::getline(fields, clue.Title);
            clue.Title = std::string(Trim(clue.Title));
            if (clue.Title.empty())
            {
                throw BuildError(where + ": clue challenge without a title");
            }
            // The written number must match the position: after two challenges only 3 is accepted.
            // A removed or swapped challenge is therefore reported instead of silently renumbering
            // the rest.
            if (clue.Number != static_cast<int>(clues.size()) + 1)
            {
                throw BuildError(where + ": clue challenge " + std::to_string(clue.Number) + " follows " +
                                 std::to_string(clues.size()) + "; numbers must run 1, 2, 3, ...");
            }
            clues.push_back(std::move(clue));
        }
        else if (kind == "word")
        {
            if (clues.empty())
            {
                throw BuildError(where + ": word before the first clue challenge");
            }
            // Five is the length of "word ". "word CAT | pet | purrs" gives "CAT ", " pet " and "
            // purrs", each trimmed before use.
            const auto parts = Split(text.substr(5), '|');
            const std::string word = std::string(Trim(parts.front()));
            // The word as written between "word " and " |" must already be clean.
            const std::string written = text.substr(
                5, text.find(" |") == std::string::npos ? std::string::npos : text.find(" |") - 5);
            // Checks the untrimmed text, so spacing that Trim would hide still counts: a second
            // space before CAT leaves " CAT", and "CAT|pet" without a space before the bar keeps
            // the bar in the word.
            RequireStorableWord(written, where);
            auto& words = clues.back().Words;
            // Only the current challenge is searched; the same word may stand in another one.
            if (std::any_of(words.begin(), words.end(), [&](const auto& w) { return w.first == word; }))
            {
                throw BuildError(where + ": word " + word + " stands twice in clue challenge " +
                                 std::to_string(clues.back().Number));
            }
            std::vector<std::string> sentences;
            // Part 0 is the word itself. A bar at the end of the line leaves an empty last part,
            // which is refused here.
            for (std::size_t i = 1; i < parts.size(); ++i)
            {
                const std::string sentence = std::string(Trim(parts[i]));
                if (sentence.empty())
                {
                    throw BuildError(where + ": empty clue for " + word);
                }
                sentences.push_back(sentence);
            }
            if (sentences.size() < 2)
            {
                throw BuildError(where + ": " + word + " needs at least two clues");
            }
            words.emplace_back(word, std::move(sentences));
        }
        else
        {
            throw BuildError(where + ": unknown line kind '" + kind + "'");
        }
    }
    // No further "clue" line follows the last challenge, so it is checked here. A file without
    // challenges passes and gives an empty list.
    finish();
    return clues;
}

namespace
{

// Lower case, every run of white space one space.
std::string Flatten(std::string_view text)
{
    std::string out;
    bool space = false;
    for (const char c : text)
    {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
        {
            // A space is only noted here and written before the next visible character. White
            // space at the start and end therefore vanishes: "  The\n Cat " becomes "the cat".
            space = !out.empty();
            continue;
        }
        if (space)
        {
            out += ' ';
            space = false;
        }
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}

} // namespace

// Both sides go through Flatten, so line breaks in the source and the upper-case blanks in the
// quotation do not matter, while punctuation must match. The attribution is not looked up.
void CheckQuoteSources(const std::vector<QuoteInput>& quotes, const std::filesystem::path& fortunesDir)
{
    // Flattened text by source name, so a file that several quotations share is read once.
    std::map<std::string, std::string> files;
    for (const auto& quote : quotes)
    {
        // The source field is optional; a quotation without one is accepted unchecked.
        if (quote.Source.empty())
        {
            continue;
        }
        auto found = files.find(quote.Source);
        if (found == files.end())
        {
            std::ifstream in(fortunesDir / quote.Source, std::ios::binary);
            if (!in)
            {
                throw BuildError(quote.Where + ": cannot read the quotation's source " +
                                 (fortunesDir / quote.Source).string());
            }
            std::ostringstream text;
            text << in.rdbuf();
            found = files.emplace(quote.Source, Flatten(text.str())).first;
        }
        if (found->second.find(Flatten(quote.Quote)) == std::string::npos)
        {
            throw BuildError(quote.Where + ": the quotation does not stand word for word in " +
                             (fortunesDir / quote.Source).string());
        }
    }
}

// A missing directory is not an error and gives an empty list; the error_code form of is_directory
// reports failure without throwing. Subdirectories are not entered.
std::vector<ThemeWordInput> ReadThemeWords(const std::filesystem::path& dir)
{
    std::vector<ThemeWordInput> words;
    std::error_code error;
    if (dir.empty() || !std::filesystem::is_directory(dir, error))
    {
        return words;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
    {
        if (entry.is_regular_file() && entry.path().extension() == ".txt")
        {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order; sorting keeps the order of the words the same from
    // run to run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files)
    {
        auto in = Open(file, "theme list");
        std::string line;
        // Declared per file, so a theme title does not carry over into the next file.
        std::string title;
        for (int lineNo = 1; std::getline(in, line); ++lineNo)
        {
            // The word and offset are cut from the untrimmed line, so a carriage return left by
            // Windows line ends would become part of them.
            if (!line.empty() && line.back() == '\r')
            {
                line.pop_back();
            }
            // Unlike in the other inputs, a '#' line is data here: it sets the theme of the words
            // below it until the next such line. A remark written this way would rename the theme.
            if (!Trim(line).empty() && Trim(line).front() == '#')
            {
                title = std::string(Trim(Trim(line).substr(1)));
                continue;
            }
            if (Trim(line).empty() || Trim(line).front() == '@')
            {
                continue;
            }
            const std::string where = file.string() + ":" + std::to_string(lineNo);
            ThemeWordInput input;
            input.Where = where;
            input.Theme = title;
            // A line is "WORD" or "WORD OFFSET", split at the first space. A trailing space gives
            // an empty offset and a second space lands inside it; both are refused below.
            const auto space = line.find(' ');
            input.Word = line.substr(0, space);
            if (space != std::string::npos)
            {
                const std::string offset = line.substr(space + 1);
                // Nine digits are at most 999999999, which fits even a 32-bit unsigned long, so
                // std::stoul below cannot overflow or meet a non-digit. Leading zeros are
                // harmless, as it reads base 10.
                if (offset.empty() || offset.size() > 9 ||
                    offset.find_first_not_of("0123456789") != std::string::npos)
                {
                    throw BuildError(where + ": '" + offset + "' is not a WordNet offset");
                }
                input.Sense = std::stoul(offset);
            }
            RequireStorableWord(input.Word, where);
            words.push_back(std::move(input));
        }
    }
    return words;
}

// The file is optional: an empty path or a missing file gives no choices, but a file that exists
// and cannot be opened throws.
std::vector<DescriptionChoice> ReadDescriptionChoices(const std::filesystem::path& path)
{
    std::vector<DescriptionChoice> choices;
    std::error_code error;
    if (path.empty() || !std::filesystem::exists(path, error))
    {
        return choices;
    }
    auto in = Open(path, "description choices");
    // Pairs of word and theme already seen. A word may be described once for each of several
    // themes.
    std::set<std::pair<std::string, std::string>> named;
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo)
    {
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        if (Trim(line).empty() || Trim(line).front() == '#')
        {
            continue;
        }
        const std::string where = path.string() + ":" + std::to_string(lineNo);
        const auto first = line.find('|');
        // With no first bar this is npos too, so the test below covers both cases. Exactly two
        // bars are required, which means a description cannot contain one.
        const auto second = first == std::string::npos ? first : line.find('|', first + 1);
        if (second == std::string::npos || line.find('|', second + 1) != std::string::npos)
        {
            throw BuildError(where + ": expected WORD | THEME | description");
        }
        // In "CAT | PETS | purrs" the bars are at 4 and 11, so the middle field is the 6
        // characters from 5, " PETS ", trimmed to PETS.
        DescriptionChoice choice{
            std::string(Trim(std::string_view(line).substr(0, first))),
            std::string(Trim(std::string_view(line).substr(first + 1, second - first - 1))),
            std::string(Trim(std::string_view(line).substr(second + 1))), where};
        // The empty test is needed because find_first_not_of finds nothing wrong in an empty
        // string.
        if (choice.Word.empty() ||
            choice.Word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos)
        {
            throw BuildError(where + ": '" + choice.Word + "' is not an upper-case word");
        }
        if (choice.Theme.empty() || choice.Text.empty())
        {
            throw BuildError(where + ": expected WORD | THEME | description");
        }
        // emplace reports false when the pair is already there, so one call both checks and
        // records it.
        if (!named.emplace(choice.Word, choice.Theme).second)
        {
            throw BuildError(where + ": " + choice.Word + " in " + choice.Theme + " is already described");
        }
        choices.push_back(std::move(choice));
    }
    return choices;
}

} // namespace Tools::WordDb
