// Builds the word database from the word lists, WordNet and the curated inputs under data/.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace Tools::WordDb
{

// One numbered level's theme title and answer words.
struct LevelAnswers
{
    std::string Theme;
    std::vector<std::string> Words;
};

// Where the builder reads and writes.
struct BuildInputs
{
    std::vector<std::filesystem::path> WordLists; // the American word lists
    std::filesystem::path WordNetDir; // WordNet's index.* and data.* files
    std::filesystem::path WordsDir; // data/words: curated challenge inputs and hand-chosen descriptions
    std::filesystem::path ThemesDir; // data/themes: answer words of the numbered levels
    std::filesystem::path FortunesDir; // the fortunes files the quotations are checked against
    std::filesystem::path Output; // the database file to write
    // The numbered levels: each one's theme title and answers. A word of several themes is
    // first described by the sense that the most of its levels mean, and two answers of one
    // level are first described alike only where no other order of their descriptions does
    // better over their levels; empty, WordNet's most used sense comes first.
    std::vector<LevelAnswers> Levels;
    // When set, a JSON file naming per theme word the themes whose sense each of its
    // descriptions describes (what `wordproxy-cli report --desc-themes` reads).
    std::filesystem::path DescThemesOutput;
};

// Writes the collections Lexicon, WordTable, PhotoDailyEntity, QuotesDailyEntity and
// CluesDailyEntity to `inputs.Output`, replacing the file only when everything succeeded.
// Progress and warnings go to `log`. Throws BuildError, naming the input and the fault, when an
// input is unreadable, a stored word is not upper-case letters only, an answer word is on the
// blocklist, or a quotation does not stand word for word in the fortunes file it names.
void BuildWordDatabase(const BuildInputs& inputs, std::ostream& log);

} // namespace Tools::WordDb
