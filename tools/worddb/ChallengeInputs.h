// Reads the committed quotation and clue selections under data/words/.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Tools::WordDb
{

// One quotation challenge: the quotation with its blanks in upper case, and the blanks.
struct QuoteInput
{
    int Number = 0;
    std::string Quote;
    std::vector<std::string> Words;
    std::string Where; // file:line, for messages
    std::string Attribution; // who said or wrote it, and where; empty when not given
    std::string Source; // the fortunes file it is taken from; empty when not given
};

// One clue challenge: a title and its answer words in the order they are found, each with the
// clue sentences the parrot reads.
struct ClueInput
{
    int Number = 0;
    std::string Title;
    std::vector<std::pair<std::string, std::vector<std::string>>> Words;
    std::string Where;
};

// The tokens of a quotation as the quotation board cuts it: at every space and every '#'.
std::vector<std::string> QuoteTokens(const std::string& quote);

// Reads "BLANK,BLANK | quotation[ | attribution[ | fortunes file]]" lines, numbered from 1 in file
// order. Throws BuildError naming
// the line when a quotation has other than 2 to 4 blanks, a blank is not upper-case letters only,
// a blank does not stand exactly once as a whole token (a blank with punctuation attached does not
// count) or also stands elsewhere in another letter case, an upper-case word of the quotation is
// not among its blanks, the quotation has surrounding or doubled spaces, or a fortunes file name
// is not a plain file name.
std::vector<QuoteInput> ReadQuotes(const std::filesystem::path& path);

// Checks that every quotation that names a fortunes file stands in that file of `fortunesDir`
// word for word (letter case, line breaks and runs of white space aside). Throws BuildError naming
// the quotation's line when the file cannot be read or does not hold it.
void CheckQuoteSources(const std::vector<QuoteInput>& quotes, const std::filesystem::path& fortunesDir);

// Reads "clue NUMBER TITLE" blocks of "word WORD | clue | clue" lines. Throws BuildError naming the
// line when numbers do not run 1, 2, 3, ..., a challenge has other than 3 to 6 words or a word
// twice, a word is not upper-case letters only, or a word has fewer than two clues or an empty one.
std::vector<ClueInput> ReadClues(const std::filesystem::path& path);

// One answer word of a numbered levels' theme.
struct ThemeWordInput
{
    std::string Word;
    std::string Where; // file:line
    std::string Theme; // the title
    std::size_t Sense = 0; // the data.noun offset of the sense the theme gives it; 0 for none
};

// The answer words of the numbered levels' themes: every "*.txt" file of `dir` ("# TITLE" opens a
// theme, lines starting with '@' name its WordNet senses and are skipped, every other line is a
// word, optionally followed by one space and the decimal data.noun offset of its sense). No words
// when `dir` does not exist. Throws BuildError naming the line when a word is not upper-case
// letters only (surrounding white space included), an offset is not digits, or a file cannot be
// read.
std::vector<ThemeWordInput> ReadThemeWords(const std::filesystem::path& dir);

// A description chosen by hand for a theme word in one theme: a WordNet gloss that fits the
// theme better than the one the builder would pick, or a short one of ours where WordNet has none
// that fits a family player.
struct DescriptionChoice
{
    std::string Word;
    std::string Theme; // the title
    std::string Text;
    std::string Where; // file:line
};

// The hand-chosen descriptions: one "WORD | THEME TITLE | description" a line; blank lines and
// lines starting with '#' are skipped. None when `path` does not exist. Throws BuildError naming
// the line when a line has not three non-empty fields, the word is not upper-case letters only, a
// word and theme are named twice, or the file cannot be read.
std::vector<DescriptionChoice> ReadDescriptionChoices(const std::filesystem::path& path);

} // namespace Tools::WordDb
