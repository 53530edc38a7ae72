// wordproxy-cli: calls one method of the level-content library by name and prints the answer.
#include "contentlib/ContentReport.h"
#include "contentlib/ErrorAnswer.h"
#include "contentlib/WordProxy.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sqlite3.h>
#include <sstream>

namespace
{

// Runs one library call, or the content report, from the command line. main takes off an optional
// data folder and reads the next word as the method: "report" gathers its options and input files
// and writes to standard output, while another name is looked up among the proxy's signatures, its
// arguments are converted and a single Call is made. The two readers fill the caller's containers
// and hand back an error text with false. Exit status 0 means success, 1 an error answer or a
// failed report, and 2 wrong usage or unreadable input.
int Usage()
{
    std::cerr
        << "usage: wordproxy-cli [--data-dir DIR] METHOD [ARGS...]\n"
           "       wordproxy-cli report [YEAR] [--worddb FILE [--desc-themes FILE]] [--blocklist FILE]\n"
           "           (the content report, with the word database's challenges when given and the\n"
           "           description figures with the themes file of plindor-worddb, boards judged against the "
           "given list\n"
           "           instead of the built-in one; exit status 1 when a rule breaks)\n"
           "methods:";
    // The names come from the proxy's own table, so the help follows when a method is added.
    for (const auto name : ContentLib::WordProxy::Methods())
    {
        std::cerr << ' ' << name;
    }
    std::cerr << "\nint arguments are decimal, bool arguments true or false, null passes a null argument\n";
    return 2;
}

// The challenge boards of the word database's collections (each document's level_content).
bool ReadChallenges(const char* path, std::vector<ContentLib::ChallengeSet>& sets, std::string& error)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    {
        // SQLite usually provides a handle even when opening fails. The message belongs to that
        // handle, so it is copied before the close, which accepts null as well.
        error = db != nullptr ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return false;
    }
    const struct
    {
        const char* table;
        const char* name;
        bool hidesSome;
    } collections[] = {{"PhotoDailyEntity", "picture", true},
                       {"QuotesDailyEntity", "quotation", true},
                       {"CluesDailyEntity", "clue", false}};
    bool ok = true;
    for (const auto& collection : collections)
    {
        ContentLib::ChallengeSet set{collection.name, {}, collection.hidesSome};
        sqlite3_stmt* statement = nullptr;
        // A table name cannot be bound as an SQL parameter, so it is joined into the text; the
        // names come from the fixed list above.
        const std::string sql = std::string("SELECT id, doc FROM \"") + collection.table + "\" ORDER BY id";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        {
            error = sqlite3_errmsg(db);
            ok = false;
            // A failed prepare leaves no statement to finalize. The sets already read stay in the
            // caller's list, though the result is false.
            break;
        }
        while (sqlite3_step(statement) == SQLITE_ROW)
        {
            // The column text belongs to the statement and lasts only until the next step, so it
            // is parsed at once.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
            // With exceptions turned off, bad JSON gives a discarded value, which fails the object
            // test below just as a null column does.
            const auto doc = nlohmann::json::parse(text != nullptr ? text : "", nullptr, false);
            ContentLib::LevelContent content;
            content.levelId = sqlite3_column_int(statement, 0);
            if (doc.is_object() && doc.contains("level_content") && doc["level_content"].is_object())
            {
                const auto& level = doc["level_content"];
                content.mtx = level.value("mtx", "");
                const std::string rc = level.value("rc", "");
                // "5,6" gives 5 rows and 6 columns; reading stops at the first part that does not
                // fit, and the fields after it keep their values.
                std::sscanf(rc.c_str(), "%d,%d", &content.rows, &content.cols);
                std::string words = level.value("w", "");
                for (std::size_t at = 0; at < words.size();)
                {
                    // In "CAT,DOG" the first word ends at 3 and the next starts at 4; no further
                    // comma is found, so the end becomes the size, 7, and the loop stops at 8. A
                    // trailing comma adds no word.
                    const auto end = std::min(words.find(',', at), words.size());
                    content.words.push_back(words.substr(at, end - at));
                    at = end + 1;
                }
            }
            // A document without a level_content object still adds a board, with its id and no
            // words, so the report receives one board per row read.
            set.boards.push_back(std::move(content));
        }
        // Statements must be finalized before the connection closes, or sqlite3_close refuses.
        sqlite3_finalize(statement);
        sets.push_back(std::move(set));
    }
    sqlite3_close(db);
    return ok;
}

// The descriptions of the theme words: WordTable's from the word database at `dbPath` and, per
// description, the themes the file at `themesPath` (written by plindor-worddb --desc-themes)
// names for it.
bool ReadDescriptions(const char* dbPath, const char* themesPath, ContentLib::DescriptionTable& table,
                      std::string& error)
{
    std::ifstream file(themesPath);
    std::stringstream text;
    text << file.rdbuf();
    const auto themes = nlohmann::json::parse(text.str(), nullptr, false);
    // The first test catches a file that could not be opened, the second one whose text is not a
    // JSON object. Both come before the database is opened, so nothing needs closing here.
    if (!file || !themes.is_object())
    {
        error = std::string(themesPath) + " holds no description themes";
        return false;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(dbPath, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    {
        error = db != nullptr ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* statement = nullptr;
    // On failure the loop is skipped and control falls through to the shared clean-up, where the
    // message is read before the connection closes.
    bool ok = sqlite3_prepare_v2(db, "SELECT doc FROM \"WordTable\"", -1, &statement, nullptr) == SQLITE_OK;
    while (ok && sqlite3_step(statement) == SQLITE_ROW)
    {
        const auto* row = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const auto doc = nlohmann::json::parse(row != nullptr ? row : "", nullptr, false);
        if (!doc.is_object() || !doc.contains("Id") || !doc["Id"].is_string() || !doc.contains("Desc") ||
            !doc["Desc"].is_array())
        {
            continue;
        }
        const auto word = doc["Id"].get<std::string>();
        const auto at = themes.find(word);
        // Only words that the themes file also lists as an array enter the table; a later row with
        // the same Id replaces the earlier one.
        if (at != themes.end() && at->is_array())
        {
            table[word] = {doc["Desc"].get<std::vector<std::string>>(),
                           at->get<std::vector<std::vector<std::string>>>()};
        }
    }
    if (!ok)
    {
        error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    ContentLib::ProxySettings settings;
    int i = 1;
    // The option is recognised only before the method. Without it the folder stays empty and the
    // proxy keeps its state in memory.
    if (i + 1 < argc && std::string_view(argv[i]) == "--data-dir")
    {
        settings.writableDir = argv[i + 1];
        i += 2;
    }
    if (i >= argc)
    {
        return Usage();
    }
    const std::string method = argv[i++];
    if (method == "report")
    {
        int year = 2027;
        std::vector<ContentLib::ChallengeSet> challenges;
        std::optional<ContentLib::Blocklist> judgedBy;
        std::optional<ContentLib::DescriptionTable> descriptions;
        const char* worddb = nullptr;
        const char* descThemes = nullptr;
        // Options are taken in pairs from the end by shrinking argc. In "report 2030 --worddb A
        // --blocklist B" the blocklist goes first, then the database, and 2030 is left for the
        // year. The bound on i keeps the method name out of a pair.
        while (i + 1 < argc && std::string_view(argv[argc - 2]).substr(0, 2) == "--")
        {
            const std::string_view option = argv[argc - 2];
            std::string error;
            if (option == "--worddb")
            {
                worddb = argv[argc - 1];
                if (!ReadChallenges(worddb, challenges, error))
                {
                    std::cerr << "cannot read the word database " << worddb << ": " << error << "\n";
                    return 2;
                }
            }
            if (option == "--desc-themes")
            {
                // Only noted here: going backwards, --worddb may not have been seen yet, so the
                // file is read after the loop.
                descThemes = argv[argc - 1];
            }
            if (option == "--blocklist")
            {
                std::ifstream file(argv[argc - 1]);
                std::stringstream text;
                text << file.rdbuf();
                if (!file)
                {
                    std::cerr << "cannot read the blocklist " << argv[argc - 1] << "\n";
                    return 2;
                }
                judgedBy = ContentLib::Blocklist::Parse(text.str());
            }
            else if (option != "--worddb" && option != "--desc-themes")
            {
                return Usage();
            }
            argc -= 2;
        }
        if (i < argc)
        {
            const std::string_view text = argv[i];
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), year);
            // The number must fill the whole argument, so "2027x" is refused although its digits
            // parse.
            if (error != std::errc{} || end != text.data() + text.size() || year < 1970 || year > 9999)
            {
                std::cerr << "not a year: " << text << "\n";
                return 2;
            }
        }
        if (descThemes != nullptr)
        {
            std::string error;
            // The table is created in place and filled through the reference; without a database
            // the test stops before that, and the message below tells the two cases apart.
            if (worddb == nullptr || !ReadDescriptions(worddb, descThemes, descriptions.emplace(), error))
            {
                std::cerr << "cannot read the descriptions: "
                          << (worddb == nullptr ? "--desc-themes needs --worddb" : error) << "\n";
                return 2;
            }
        }
        const ContentLib::LevelCatalogue levels(ContentLib::ThemeCatalogue::Builtin());
        // An empty description table is passed as null, the same as when none was asked for.
        return ContentLib::WriteContentReport(
                   levels, year, challenges, std::cout, judgedBy ? &*judgedBy : nullptr,
                   descriptions && !descriptions->empty() ? &*descriptions : nullptr)
                   ? 0
                   : 1;
    }
    // Call would refuse an unknown name too, but the signature is needed here to convert the
    // arguments.
    const auto* signature = ContentLib::WordProxy::Signature(method);
    if (signature == nullptr)
    {
        std::cerr << "unknown method: " << method << "\n";
        return Usage();
    }
    // Arguments are converted by the method's argument list, as the game boxes them.
    std::vector<ContentLib::Argument> args;
    for (std::size_t k = 0; i < argc; ++i, ++k)
    {
        const std::string_view text = argv[i];
        // Arguments past the end of the list are kept as text, so that Call sees the true count
        // and words the refusal itself.
        const auto kind = k < signature->size() ? (*signature)[k] : ContentLib::ArgumentKind::Text;
        // Tested before the kind, so the word null cannot be passed as a text. The proxy accepts
        // null nowhere, so such a call ends with status 1.
        if (text == "null")
        {
            args.emplace_back(std::monostate{});
        }
        else if (kind == ContentLib::ArgumentKind::Int32)
        {
            std::int32_t value = 0;
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc{} || end != text.data() + text.size())
            {
                std::cerr << "not a 32-bit integer: " << text << "\n";
                return 2;
            }
            args.emplace_back(value);
        }
        else if (kind == ContentLib::ArgumentKind::Bool)
        {
            if (text != "true" && text != "false")
            {
                std::cerr << "not a bool: " << text << "\n";
                return 2;
            }
            args.emplace_back(text == "true");
        }
        else
        {
            args.emplace_back(std::string(text));
        }
    }
    // Built only after every argument has been converted, so a bad one ends the run before the
    // library is set up.
    ContentLib::WordProxy proxy(settings);
    const std::string answer = proxy.Call(method, args);
    // Error answers go to standard error, which keeps standard output clear for results. An empty
    // answer is no error: it prints as a blank line with status 0.
    if (ContentLib::IsErrorAnswer(answer))
    {
        std::cerr << answer << "\n";
        return 1;
    }
    std::cout << answer << "\n";
    return 0;
}
