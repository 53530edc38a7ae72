// The word database build: reads every input, checks every stored word, writes the collections.
#include "worddb/Builder.h"

#include "worddb/DatabaseWriter.h"
#include "worddb/Lexicon.h"
#include "worddb/WordNet.h"
#include "worddb/WordRules.h"

#include <chrono>
#include <map>
#include <ostream>
#include <set>

namespace Tools::WordDb
{

namespace
{

void WriteLexicon(DatabaseWriter& db, const std::set<std::string>& lexicon)
{
    db.CreateCollection("Lexicon");
    for (const auto& word : lexicon)
    {
        RequireStorableWord(word, "Lexicon");
        db.Put("Lexicon", word, Document{{"Id", word}});
    }
}

// Descriptions of every answer word and every lexicon word that WordNet knows. An answer word
// that WordNet does not describe is reported, since the parrot would have nothing to say.
std::map<std::string, std::vector<std::string>> Describe(const WordNet& wordNet,
                                                         const std::set<std::string>& lexicon,
                                                         const std::map<std::string, std::string>& answers,
                                                         std::ostream& log)
{
    std::map<std::string, std::vector<std::string>> table;
    for (const auto& [word, source] : answers)
    {
        auto desc = wordNet.Describe(word);
        if (desc.empty())
        {
            log << "warning: " << source << ": answer word " << word << " has no WordNet description\n";
            continue;
        }
        table.emplace(word, std::move(desc));
    }
    for (const auto& word : lexicon)
    {
        if (table.count(word) != 0)
        {
            continue;
        }
        auto desc = wordNet.Describe(word);
        if (!desc.empty())
        {
            table.emplace(word, std::move(desc));
        }
    }
    return table;
}

void WriteWordTable(DatabaseWriter& db, const std::map<std::string, std::vector<std::string>>& table)
{
    db.CreateCollection("WordTable");
    for (const auto& [word, desc] : table)
    {
        RequireStorableWord(word, "WordTable");
        db.Put("WordTable", word, Document{{"Id", word}, {"Desc", desc}});
    }
}

} // namespace

void BuildWordDatabase(const BuildInputs& inputs, std::ostream& log)
{
    const auto started = std::chrono::steady_clock::now();
    const auto lexicon = ReadLexicon(inputs.WordLists);
    const WordNet wordNet(inputs.WordNetDir);

    // Every answer word with the input it came from, for messages.
    std::map<std::string, std::string> answers;

    const auto table = Describe(wordNet, lexicon, answers, log);

    DatabaseWriter db(inputs.Output);
    WriteLexicon(db, lexicon);
    WriteWordTable(db, table);
    db.Commit();

    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    log << "word database: " << lexicon.size() << " lexicon words, " << table.size() << " described words ("
        << elapsed.count() << " ms) -> " << inputs.Output.string() << "\n";
}

} // namespace Tools::WordDb
