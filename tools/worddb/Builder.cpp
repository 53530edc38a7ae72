// The word database build: reads every input, checks every stored word, writes the collections.
#include "worddb/Builder.h"

#include "contentlib/Blocklist.h"
#include "worddb/ChallengeBoard.h"
#include "worddb/ChallengeInputs.h"
#include "worddb/DatabaseWriter.h"
#include "worddb/Lexicon.h"
#include "worddb/PhotoPlan.h"
#include "worddb/WordNet.h"
#include "worddb/WordRules.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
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

// Where an answer word comes from, for messages; `Required` answers must have a description.
// `Senses` are the WordNet noun senses its themes give it, described in place of its commoner
// senses.
struct AnswerSource
{
    std::string Where;
    bool Required = false;
    std::vector<std::size_t> Senses;
    // Per sense: the themes that give it, and how many numbered levels take the word from them.
    std::map<std::size_t, std::vector<std::string>> SenseThemes;
    std::map<std::size_t, int> SenseLevels;
};

// A word's descriptions, in the order the parrot speaks them, and per description the themes
// whose sense it describes (none for a description of no theme's sense).
struct Described
{
    std::vector<std::string> Desc;
    std::vector<std::vector<std::string>> Themes;
    // How many of the first descriptions were chosen by hand: the first is one of them.
    std::size_t Chosen = 0;
};

// The descriptions that name no blocked word.
std::vector<std::string> Clean(std::vector<std::string> descriptions)
{
    std::erase_if(descriptions, [](const std::string& text)
                  { return !ContentLib::Blocklist::Builtin().FindInText(text).empty(); });
    return descriptions;
}

// True when `text` holds `word` (upper-case A-Z) as a whole word, in any case, or with an "s".
bool NamesWord(const std::string& text, const std::string& word)
{
    std::string run;
    for (std::size_t i = 0; i <= text.size(); ++i)
    {
        const char c = i < text.size() ? text[i] : ' ';
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
        {
            run += static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
            continue;
        }
        if (run == word || run == word + "S" || run == word + "ES")
        {
            return true;
        }
        run.clear();
    }
    return false;
}

// True when `text` ends on a word that leads into more: an article, a preposition, a conjunction.
bool EndsMidClause(const std::string& text)
{
    static const std::set<std::string> Leading = {"A",  "AN",   "THE",   "OF",   "TO",     "FOR", "IN",
                                                  "ON", "AT",   "BY",    "WITH", "FROM",   "AND", "OR",
                                                  "AS", "THAT", "WHICH", "WHO",  "HAVING", "IS",  "ARE"};
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == '.' || text[end - 1] == ' '))
    {
        --end;
    }
    std::size_t begin = end;
    while (begin > 0 && text[begin - 1] != ' ')
    {
        --begin;
    }
    std::string last = text.substr(begin, end - begin);
    for (char& c : last)
    {
        c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return Leading.count(last) != 0;
}

// A description that names no blocked word, else nothing.
std::optional<std::string> Shown(std::optional<std::string> text)
{
    if (text && !ContentLib::Blocklist::Builtin().FindInText(*text).empty())
    {
        return std::nullopt;
    }
    return text;
}

// Descriptions of every answer word (by its base form when WordNet lists only that) and every
// lexicon word that WordNet knows. A challenge word without a description stops the build, since
// the parrot and the definition popup would have nothing to say; a level theme word is reported.
// The longest description the parrot's bubble and the definition popup hold.
constexpr std::size_t kMaxChosenDescription = 120;

// Puts the hand-chosen descriptions of `word` first, in the order listed, each one the
// description of its theme's sense alone. Throws BuildError where a chosen description would give
// the answer away, names a blocked word, stops mid-clause or does not read as a stored description
// (too long, a double quote, a lower-case start).
void ApplyChoices(const std::string& word, const std::vector<DescriptionChoice>& choices,
                  Described& described)
{
    for (auto choice = choices.rbegin(); choice != choices.rend(); ++choice)
    {
        const auto& text = choice->Text;
        const char* fault = !Shown(text)                                 ? "names a blocked word"
                            : NamesWord(text, word)                      ? "names the answer"
                            : EndsMidClause(text)                        ? "stops mid-clause"
                            : text.size() > kMaxChosenDescription        ? "is too long"
                            : text.find('"') != std::string::npos        ? "holds a double quote"
                            : text.front() >= 'a' && text.front() <= 'z' ? "starts in lower case"
                                                                         : nullptr;
        if (fault != nullptr)
        {
            throw BuildError(choice->Where + ": the description of " + word + " " + fault);
        }
        for (auto& themes : described.Themes)
        {
            std::erase(themes, choice->Theme);
        }
        auto at = std::find(described.Desc.begin(), described.Desc.end(), choice->Text);
        if (at == described.Desc.end())
        {
            described.Desc.insert(described.Desc.begin(), choice->Text);
            described.Themes.insert(described.Themes.begin(), std::vector<std::string>{});
        }
        else
        {
            const auto index = at - described.Desc.begin();
            std::rotate(described.Desc.begin(), at, at + 1);
            std::rotate(described.Themes.begin(), described.Themes.begin() + index,
                        described.Themes.begin() + index + 1);
        }
    }
    for (const auto& choice : choices)
    {
        const auto at = std::find(described.Desc.begin(), described.Desc.end(), choice.Text);
        described.Themes[static_cast<std::size_t>(at - described.Desc.begin())].push_back(choice.Theme);
    }
    described.Chosen = static_cast<std::size_t>(
        std::count_if(described.Desc.begin(), described.Desc.end(),
                      [&](const std::string& text)
                      {
                          return std::any_of(choices.begin(), choices.end(),
                                             [&](const DescriptionChoice& c) { return c.Text == text; });
                      }));
}

std::map<std::string, Described>
Describe(const WordNet& wordNet, const std::set<std::string>& lexicon,
         const std::map<std::string, AnswerSource>& answers,
         const std::map<std::string, std::vector<DescriptionChoice>>& choices, std::ostream& log)
{
    std::map<std::string, Described> table;
    for (const auto& [word, source] : answers)
    {
        if (ContentLib::Blocklist::Builtin().Contains(word))
        {
            throw BuildError(source.Where + ": answer word " + word + " is on the blocklist");
        }
        std::vector<std::string> desc;
        std::vector<std::vector<std::string>> descThemes;
        // A word of several themes: first the sense of the themes that bring it to the most
        // numbered levels, so that the parrot first speaks of the sense most of its levels mean;
        // then WordNet's most used sense.
        auto senses = source.Senses;
        const auto levelsOf = [&](std::size_t sense)
        {
            const auto at = source.SenseLevels.find(sense);
            return at == source.SenseLevels.end() ? 0 : at->second;
        };
        std::stable_sort(senses.begin(), senses.end(),
                         [&](std::size_t a, std::size_t b)
                         {
                             if (levelsOf(a) != levelsOf(b))
                             {
                                 return levelsOf(a) > levelsOf(b);
                             }
                             return wordNet.NounSenseRank(word, a) < wordNet.NounSenseRank(word, b);
                         });
        // A description that names the answer gives it away, and one that stops on a word such as
        // "of" or "and" stops mid-clause: either is kept only when a word has no other.
        std::optional<std::string> lastResort;
        const auto fair = [&](std::optional<std::string> text) -> std::optional<std::string>
        {
            if (text && (NamesWord(*text, word) || EndsMidClause(*text)))
            {
                lastResort = lastResort ? lastResort : text;
                return std::nullopt;
            }
            return text;
        };
        for (const auto sense : senses)
        {
            // Where the sense's own gloss cannot be shown (it names a blocked word or the answer,
            // or has no clause short enough), the gloss of what it is a kind of still speaks of
            // that sense.
            auto text = fair(Shown(wordNet.DescribeNounSense(sense)));
            // A gloss of several parts of which one names the answer ("red color or pigment; the
            // chromatic color resembling the hue of blood") still has parts that speak of the
            // sense itself, where what it is a kind of speaks alike of all its kind.
            if (!text)
            {
                for (auto& part : wordNet.DescribeNounSenseParts(sense))
                {
                    if (Shown(part) && !NamesWord(part, word) && !EndsMidClause(part))
                    {
                        text = std::move(part);
                        break;
                    }
                }
            }
            if (!text)
            {
                if (const auto kind = wordNet.NounHypernym(sense))
                {
                    text = fair(Shown(wordNet.DescribeNounSense(*kind)));
                }
            }
            if (!text)
            {
                continue;
            }
            const auto themes = source.SenseThemes.find(sense);
            const auto at = std::find(desc.begin(), desc.end(), *text);
            if (at == desc.end())
            {
                desc.push_back(*text);
                descThemes.emplace_back();
            }
            if (themes != source.SenseThemes.end())
            {
                auto& named = descThemes[static_cast<std::size_t>(std::find(desc.begin(), desc.end(), *text) -
                                                                  desc.begin())];
                named.insert(named.end(), themes->second.begin(), themes->second.end());
            }
        }
        const auto chosen = choices.find(word);
        if (chosen != choices.end())
        {
            Described described{std::move(desc), std::move(descThemes)};
            ApplyChoices(word, chosen->second, described);
            table.emplace(word, std::move(described));
            continue;
        }
        if (desc.empty() && lastResort)
        {
            desc.push_back(*lastResort);
            descThemes.emplace_back();
        }
        if (desc.empty())
        {
            desc = Clean(wordNet.DescribeInflected(word));
            descThemes.assign(desc.size(), {});
        }
        if (desc.empty())
        {
            if (source.Required)
            {
                throw BuildError(source.Where + ": answer word " + word + " has no WordNet description");
            }
            log << "warning: " << source.Where << ": answer word " << word << " has no WordNet description\n";
            continue;
        }
        table.emplace(word, Described{std::move(desc), std::move(descThemes)});
    }
    for (const auto& word : lexicon)
    {
        if (table.count(word) != 0)
        {
            continue;
        }
        auto desc = Clean(wordNet.Describe(word));
        if (!desc.empty())
        {
            const std::size_t count = desc.size();
            table.emplace(word, Described{std::move(desc), std::vector<std::vector<std::string>>(count)});
        }
    }
    return table;
}

void WriteWordTable(DatabaseWriter& db, const std::map<std::string, Described>& table)
{
    db.CreateCollection("WordTable");
    for (const auto& [word, described] : table)
    {
        RequireStorableWord(word, "WordTable");
        db.Put("WordTable", word, Document{{"Id", word}, {"Desc", described.Desc}});
    }
}

// Puts first, for each word of several descriptions, the one that serves its numbered levels best:
// the fewest levels whose theme gives the word a sense that description is not of, and the
// fewest levels where another answer is first described alike. Two passes over the words (in
// order), each word's choice made with the others' first descriptions as they then stand; a tie
// keeps the order there was.
void ChooseFirstDescriptions(std::map<std::string, Described>& table, const std::vector<LevelAnswers>& levels)
{
    std::map<std::string, std::vector<std::size_t>> levelsOf;
    for (std::size_t l = 0; l < levels.size(); ++l)
    {
        for (const auto& word : levels[l].Words)
        {
            levelsOf[word].push_back(l);
        }
    }
    const auto names = [](const std::vector<std::string>& themes, const std::string& theme)
    { return std::find(themes.begin(), themes.end(), theme) != themes.end(); };
    for (int pass = 0; pass < 2; ++pass)
    {
        for (const auto& [word, at] : levelsOf)
        {
            const auto entry = table.find(word);
            // A word with descriptions chosen by hand starts with one of them.
            const std::size_t candidates = entry == table.end()       ? 0
                                           : entry->second.Chosen > 0 ? entry->second.Chosen
                                                                      : entry->second.Desc.size();
            if (candidates < 2)
            {
                continue;
            }
            auto& described = entry->second;
            std::size_t best = 0;
            long bestCost = 0;
            for (std::size_t i = 0; i < candidates; ++i)
            {
                long cost = 0;
                for (const auto l : at)
                {
                    const auto& level = levels[l];
                    const bool judged =
                        std::any_of(described.Themes.begin(), described.Themes.end(),
                                    [&](const auto& themes) { return names(themes, level.Theme); });
                    cost += judged && !names(described.Themes[i], level.Theme) ? 1 : 0;
                    for (const auto& other : level.Words)
                    {
                        const auto found = table.find(other);
                        cost += other != word && found != table.end() && !found->second.Desc.empty() &&
                                        found->second.Desc.front() == described.Desc[i]
                                    ? 1
                                    : 0;
                    }
                }
                if (i == 0 || cost < bestCost)
                {
                    best = i;
                    bestCost = cost;
                }
            }
            if (best != 0)
            {
                std::rotate(described.Desc.begin(), described.Desc.begin() + static_cast<long>(best),
                            described.Desc.begin() + static_cast<long>(best) + 1);
                std::rotate(described.Themes.begin(), described.Themes.begin() + static_cast<long>(best),
                            described.Themes.begin() + static_cast<long>(best) + 1);
            }
        }
    }
}

// The themes whose sense each description of each theme word describes, as one JSON object.
void WriteDescThemes(const std::filesystem::path& path, const std::map<std::string, Described>& table)
{
    Document all = Document::object();
    for (const auto& [word, described] : table)
    {
        if (std::any_of(described.Themes.begin(), described.Themes.end(),
                        [](const auto& themes) { return !themes.empty(); }))
        {
            all[word] = described.Themes;
        }
    }
    std::ofstream out(path);
    out << all.dump() << "\n";
    if (!out)
    {
        throw BuildError(path.string() + ": cannot write the description themes");
    }
}

std::string Join(const std::vector<std::string>& words)
{
    std::string text;
    for (const auto& word : words)
    {
        text += (text.empty() ? "" : ",") + word;
    }
    return text;
}

// The version of a challenge's content: its kind and number with a hash of what it holds, so that
// changed content gets a new id.
std::string ContentId(const char* kind, int number, const Document& content)
{
    std::uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : content.dump())
    {
        hash = (hash ^ c) * 1099511628211ull;
    }
    char id[64];
    std::snprintf(id, sizeof id, "%s_%03d_%08x", kind, number, static_cast<unsigned>(hash ^ (hash >> 32)));
    return id;
}

std::uint64_t Seed(int kind, int number)
{
    return static_cast<std::uint64_t>(kind) * 100003u + static_cast<std::uint64_t>(number);
}

// The width and height stored in a PNG file's header; throws when the file is not a PNG.
std::pair<int, int> PngSize(const std::filesystem::path& path, const std::string& where)
{
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    if (!in || !in.read(reinterpret_cast<char*>(header), sizeof header) || header[1] != 'P' ||
        header[2] != 'N' || header[3] != 'G')
    {
        throw BuildError(where + ": picture " + path.string() + " is missing or not a PNG file");
    }
    const auto be32 = [&header](int at)
    { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
    return {be32(16), be32(20)};
}

void WritePhotos(DatabaseWriter& db, const std::vector<PlanPicture>& plan,
                 const std::filesystem::path& photoDir)
{
    db.CreateCollection("PhotoDailyEntity");
    for (const auto& picture : plan)
    {
        const auto [width, height] = PngSize(photoDir / picture.Image, picture.Where);
        if (width != kPictureWidth || height != kPictureHeight)
        {
            throw BuildError(picture.Where + ": picture " + picture.Image + " is " + std::to_string(width) +
                             " x " + std::to_string(height) + ", not 640 x 348");
        }
        std::vector<std::string> words;
        Document coords = Document::object();
        for (const auto& object : picture.Objects)
        {
            words.push_back(object.Word);
            coords[object.Word] = std::to_string(object.LabelX) + "," + std::to_string(object.LabelY);
        }
        const auto board = BuildChallengeBoard(words, Seed(2, picture.Number), picture.Where);
        const Document content = {{"w", Join(words)}, {"theme", picture.Title}, {"rc", board.Rc()},
                                  {"mtx", board.Mtx}, {"image", picture.Image}, {"coords", coords}};
        const Document doc = {{"level_id", picture.Number},
                              {"content_id", ContentId("photo", picture.Number, content)},
                              {"level_content", content},
                              {"difficulty_degree", static_cast<double>(words.size())}};
        db.Put("PhotoDailyEntity", picture.Number, doc);
    }
}

void WriteQuotes(DatabaseWriter& db, const std::vector<QuoteInput>& quotes)
{
    db.CreateCollection("QuotesDailyEntity");
    for (const auto& quote : quotes)
    {
        const auto board = BuildChallengeBoard(quote.Words, Seed(5, quote.Number), quote.Where);
        const Document content = {
            {"theme", quote.Quote}, {"w", Join(quote.Words)}, {"rc", board.Rc()}, {"mtx", board.Mtx}};
        Document versioned = content;
        Document doc = {{"level_id", quote.Number}, {"content_id", ""}, {"level_content", content}};
        // Who said it is kept beside the quotation.
        if (!quote.Attribution.empty())
        {
            versioned["attribution"] = quote.Attribution;
            doc["attribution"] = quote.Attribution;
        }
        doc["content_id"] = ContentId("quote", quote.Number, versioned);
        db.Put("QuotesDailyEntity", quote.Number, doc);
    }
}

void WriteClues(DatabaseWriter& db, const std::vector<ClueInput>& clues)
{
    db.CreateCollection("CluesDailyEntity");
    for (const auto& clue : clues)
    {
        std::vector<std::string> words;
        Document sentences = Document::object();
        for (const auto& [word, list] : clue.Words)
        {
            words.push_back(word);
            sentences[word] = list;
        }
        const auto board = BuildChallengeBoard(words, Seed(3, clue.Number), clue.Where);
        const Document content = {
            {"w", Join(words)}, {"theme", clue.Title}, {"rc", board.Rc()}, {"mtx", board.Mtx}};
        Document versioned = content;
        versioned["words_clues"] = sentences;
        const Document doc = {{"level_id", clue.Number},
                              {"content_id", ContentId("clue", clue.Number, versioned)},
                              {"level_content", content},
                              {"words_clues", sentences}};
        db.Put("CluesDailyEntity", clue.Number, doc);
    }
}

} // namespace

void BuildWordDatabase(const BuildInputs& inputs, std::ostream& log)
{
    const auto started = std::chrono::steady_clock::now();
    const auto lexicon = ReadLexicon(inputs.WordLists);
    const WordNet wordNet(inputs.WordNetDir);

    const auto plan = ReadPhotoPlan(inputs.WordsDir / "photos.txt");
    const auto quotes = ReadQuotes(inputs.WordsDir / "quotes.txt");
    CheckQuoteSources(quotes, inputs.FortunesDir);
    const auto clues = ReadClues(inputs.WordsDir / "clues.txt");

    // Every answer word with the input it came from.
    std::map<std::string, AnswerSource> answers;
    std::map<std::pair<std::string, std::string>, int> levelUses; // per word and theme title
    for (const auto& level : inputs.Levels)
    {
        for (const auto& word : level.Words)
        {
            ++levelUses[{word, level.Theme}];
        }
    }
    const auto themeWords = ReadThemeWords(inputs.ThemesDir);
    std::map<std::string, std::vector<DescriptionChoice>> choices;
    for (auto& choice : ReadDescriptionChoices(inputs.WordsDir / "descriptions.txt"))
    {
        if (std::none_of(themeWords.begin(), themeWords.end(),
                         [&](const ThemeWordInput& theme)
                         { return theme.Word == choice.Word && theme.Theme == choice.Theme; }))
        {
            throw BuildError(choice.Where + ": " + choice.Word + " is not a word of the theme " +
                             choice.Theme);
        }
        choices[choice.Word].push_back(std::move(choice));
    }
    for (const auto& theme : themeWords)
    {
        auto& source =
            answers.emplace(theme.Word, AnswerSource{theme.Where, false, {}, {}, {}}).first->second;
        if (theme.Sense == 0)
        {
            continue;
        }
        if (std::find(source.Senses.begin(), source.Senses.end(), theme.Sense) == source.Senses.end())
        {
            source.Senses.push_back(theme.Sense);
        }
        source.SenseThemes[theme.Sense].push_back(theme.Theme);
        const auto uses = levelUses.find({theme.Word, theme.Theme});
        source.SenseLevels[theme.Sense] += uses == levelUses.end() ? 0 : uses->second;
    }
    for (const auto& picture : plan)
    {
        for (const auto& object : picture.Objects)
        {
            answers[object.Word].Where = object.Where;
            answers[object.Word].Required = true;
        }
    }
    for (const auto& quote : quotes)
    {
        for (const auto& word : quote.Words)
        {
            answers[word].Where = quote.Where;
            answers[word].Required = true;
        }
    }
    for (const auto& clue : clues)
    {
        for (const auto& entry : clue.Words)
        {
            answers[entry.first].Where = clue.Where;
            answers[entry.first].Required = true;
        }
    }

    auto table = Describe(wordNet, lexicon, answers, choices, log);
    ChooseFirstDescriptions(table, inputs.Levels);

    DatabaseWriter db(inputs.Output);
    WriteLexicon(db, lexicon);
    WriteWordTable(db, table);
    if (!inputs.DescThemesOutput.empty())
    {
        WriteDescThemes(inputs.DescThemesOutput, table);
    }
    WritePhotos(db, plan, inputs.WordsDir / "photos");
    WriteQuotes(db, quotes);
    WriteClues(db, clues);
    db.Commit();

    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    log << "word database: " << lexicon.size() << " lexicon words, " << table.size() << " described words, "
        << plan.size() << " pictures, " << quotes.size() << " quotations, " << clues.size()
        << " clue challenges (" << elapsed.count() << " ms) -> " << inputs.Output.string() << "\n";
}

} // namespace Tools::WordDb
