// plindor-worddb: builds the game's word database (WordDB/Word.db) at build time.
#include "contentlib/LevelCatalogue.h"
#include "worddb/Builder.h"
#include "worddb/WordRules.h"

#include <iostream>
#include <string>
#include <vector>

namespace
{

// Returns 2 so that main can end with `return Usage()`, keeping a bad command line distinct from a
// failed build, which exits with 1.
int Usage()
{
    std::cerr << "usage: plindor-worddb --out FILE --wordnet DIR --words DIR [--themes DIR] [--fortunes DIR] "
                 "[--desc-themes FILE] --dict FILE...\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    Tools::WordDb::BuildInputs inputs;
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        // Every option takes a value, so a last argument standing alone is rejected before its
        // name is even looked at.
        if (i + 1 >= argc)
        {
            return Usage();
        }
        // Steps past the value, so each pass uses two arguments; in `--out --dict a.txt`, `--dict`
        // becomes the output and `a.txt` is left without a value.
        const std::string value = argv[++i];
        if (option == "--out")
        {
            inputs.Output = value;
        }
        else if (option == "--wordnet")
        {
            inputs.WordNetDir = value;
        }
        else if (option == "--words")
        {
            inputs.WordsDir = value;
        }
        else if (option == "--themes")
        {
            inputs.ThemesDir = value;
        }
        else if (option == "--fortunes")
        {
            inputs.FortunesDir = value;
        }
        else if (option == "--dict")
        {
            // Repeats add up in command-line order, whereas for the other options the last value
            // replaces earlier ones.
            inputs.WordLists.emplace_back(value);
        }
        else if (option == "--desc-themes")
        {
            inputs.DescThemesOutput = value;
        }
        else
        {
            return Usage();
        }
    }
    // An empty value counts as missing here; themes, fortunes and desc-themes may stay unset.
    if (inputs.Output.empty() || inputs.WordNetDir.empty() || inputs.WordsDir.empty() ||
        inputs.WordLists.empty())
    {
        return Usage();
    }
    // The numbered levels say which theme brings each word most often.
    const ContentLib::LevelCatalogue levels(ContentLib::ThemeCatalogue::Builtin());
    for (int level = 1; level <= ContentLib::LevelCatalogue::LevelCount; ++level)
    {
        const auto content = levels.Level(level);
        // Levels without content are skipped, so an index in `inputs.Levels` need not match a
        // level number.
        if (content)
        {
            inputs.Levels.push_back({content->theme, content->words});
        }
    }
    try
    {
        Tools::WordDb::BuildWordDatabase(inputs, std::cout);
    }
    catch (const std::exception& error)
    {
        // BuildError arrives here too, through std::runtime_error.
        std::cerr << "plindor-worddb: error: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
