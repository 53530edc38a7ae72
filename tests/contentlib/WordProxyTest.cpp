// The proxy's calls by name: the JSON forms, rebuild and shuffle, offers, messages, bad arguments.
#include "contentlib/WordProxy.h"

#include "contentlib/Blocklist.h"
#include "contentlib/Board.h"
#include "contentlib/ErrorAnswer.h"
#include "contentlib/Solver.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

using ContentLib::Argument;
using ContentLib::WordProxy;
using Json = nlohmann::json;

namespace
{

// Top row "EF00", bottom row "CABD": solvable only by finding EF first. After AB (the greedy first
// choice) the board is "E000CFD0", on which no order is left.
constexpr const char* Trap = "EF00CABD";
// As rows this is "E000" over "CFD0". The letters left are exactly those of CD and EF, but F
// stands between C and D, and E touches F only at a corner, so neither word reads.
constexpr const char* TrapAfterAB = "E000CFD0";

// Gives each test its own folder and a clock it can set. Proxies made in one test share both, so a
// second Make() on the same folder acts as a restart of the game: whatever it still knows must
// have come from disk.
class WordProxyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps runs of the same test in other checkouts out of this folder.
        _folder = std::filesystem::path(testing::TempDir()) /
                  ("wordproxy-" + std::to_string(::getpid()) + "-" +
                   std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A process id can come round again, and an old folder would bring back a stored id, offer
        // times and event lines that change the results. The folder is only removed here, so the
        // proxy has to create what it writes to.
        std::filesystem::remove_all(_folder);
    }

    WordProxy Make(std::uintmax_t eventLimit = ContentLib::EventLog::DefaultLimit)
    {
        // The clock lambda reads _now at each call, so raising _now moves time for proxies that
        // already exist. It captures the fixture, which must outlive the proxy.
        return WordProxy({_folder, [this] { return _now; }, eventLimit});
    }

    std::filesystem::path _folder;
    // In seconds: the tests add an offer's duration to it directly, and it appears unchanged as
    // "time" in the event lines.
    std::int64_t _now = 1'700'000'000;
};

std::string Rebuild(WordProxy& proxy, const char* mtx, const char* words, const char* rc)
{
    // The explicit types matter, since the proxy refuses an argument of another type, such as a
    // string where the level number belongs.
    return proxy.Call("isNeedRebuild",
                      {std::int32_t{3}, std::string(mtx), std::string(words), std::string(rc)});
}

// Returns the offer as JSON text, or the empty text when no offer is due. Callers that expect an
// offer parse the answer; the others compare it with "".
std::string Offer(WordProxy& proxy, const std::string& behavior, int level, const std::string& prop = "")
{
    // The list of pairs becomes a JSON object. The props travel as a string that itself holds JSON
    // ("{}"), not as a nested object.
    Json request = {
        {"behavior", behavior}, {"current_coins", 100}, {"current_props", "{}"}, {"level_id", level}};
    // The key is left out, not sent empty, when no prop is involved.
    if (!prop.empty())
    {
        request["used_prop"] = prop;
    }
    return proxy.Call("getGiftInfo", {request.dump()});
}

} // namespace

TEST_F(WordProxyTest, ChapterSizesMatchTheCatalogue)
{
    auto proxy = Make();
    const auto chapter = Json::parse(proxy.Call("getChapter", {}));
    EXPECT_EQ(chapter["level_count"], 2000);
    EXPECT_EQ(chapter["chapter_level_count"], 20);
    // No remainder means that the last chapter is full too: 2000 levels in chapters of 20 make 100
    // chapters.
    EXPECT_EQ(chapter["level_count"].get<int>() % chapter["chapter_level_count"].get<int>(), 0);
}

TEST_F(WordProxyTest, LevelContentHasTheGamesForm)
{
    auto proxy = Make();
    const auto level = Json::parse(proxy.Call("getLevelContent", {std::int32_t{17}, false}));
    EXPECT_EQ(level["level_id"], 17);
    ASSERT_TRUE(level["content_id"].is_string());
    const auto& content = level["level_content"];
    for (const char* key : {"theme", "mtx", "w", "rc"})
    {
        EXPECT_TRUE(content[key].is_string()) << key;
    }
    EXPECT_EQ(content["rc"], "5,5");
    // One character for each cell, empty cells included: 5 x 5 = 25.
    EXPECT_EQ(content["mtx"].get<std::string>().size(), 25u);
    // The flag does not change the answer, and asking twice for the same level gives the same
    // text.
    EXPECT_EQ(proxy.Call("getLevelContent", {std::int32_t{17}, true}),
              proxy.Call("getLevelContent", {std::int32_t{17}, false}));
    const auto daily = Json::parse(proxy.Call("getDailyChallenge", {std::string("2025-06-01")}));
    // The date's digits become the id: 2025 * 10000 + 6 * 100 + 1 = 20250601.
    EXPECT_EQ(daily["level_id"], 20250601);
    EXPECT_TRUE(daily["level_content"]["w"].is_string());
}

TEST_F(WordProxyTest, RebuildsExactlyWhenNoOrderIsLeft)
{
    auto proxy = Make();
    // The greedy order fails on this board, but EF, AB, CD clears it, so no rebuild is due.
    // Comparing the raw text also fixes the key order and the empty "mtx".
    EXPECT_EQ(Rebuild(proxy, Trap, "AB,CD,EF", "2,4"), R"({"need_rebuild":false,"mtx":""})");
    // Ten empty cells and no words: a finished board counts as solvable, and the empty word text
    // is accepted.
    EXPECT_EQ(Rebuild(proxy, "0000000000", "", "2,5"), R"({"need_rebuild":false,"mtx":""})");
    // The word list may hold blanks and small letters; the checks below expect it to be read as CD
    // and EF.
    const auto verdict = Json::parse(Rebuild(proxy, TrapAfterAB, "CD, ef", "2,4"));
    ASSERT_TRUE(verdict["need_rebuild"].get<bool>());
    const std::string mtx = verdict["mtx"];
    const auto board = ContentLib::Board::Parse(mtx, 2, 4);
    ASSERT_TRUE(board) << mtx;
    EXPECT_TRUE(board->IsSettled());
    // The new board must hold exactly the letters C, D, E and F, with none lost or added, or the
    // remaining words could not use it up.
    EXPECT_EQ(board->LetterCounts(), ContentLib::CountLetters({"CD", "EF"}));
    EXPECT_TRUE(ContentLib::IsSolvable(mtx, 2, 4, {"CD", "EF"}));
}

TEST_F(WordProxyTest, ShuffleKeepsTheLettersAndTheSize)
{
    auto proxy = Make();
    const std::string level =
        Json::parse(proxy.Call("getLevelContent", {std::int32_t{1500}, false}))["level_content"].dump();
    const auto content = Json::parse(level);
    const std::string mtx = content["mtx"];
    const std::string words = content["w"];
    std::vector<std::string> list;
    // Splits at the commas. After the last word find gives npos, which min cuts to the size, so
    // start ends one past it and the loop stops. For "AB,CD": end 2 gives AB, start 3; end 5 gives
    // CD, start 6 > 5.
    for (std::size_t start = 0; start <= words.size();)
    {
        const auto end = std::min(words.find(',', start), words.size());
        list.push_back(words.substr(start, end - start));
        start = end + 1;
    }
    const std::string rc = content["rc"];
    const int rows = std::stoi(rc.substr(0, rc.find(',')));
    const int cols = std::stoi(rc.substr(rc.find(',') + 1));
    // Each round shuffles the same starting board, and each result has to differ from it while
    // still being solvable with the whole word list.
    for (int i = 0; i < 5; ++i)
    {
        const std::string shuffled = proxy.Call("shuffle", {std::int32_t{1500}, mtx, words, rc});
        const auto board = ContentLib::Board::Parse(shuffled, rows, cols);
        ASSERT_TRUE(board) << shuffled;
        EXPECT_NE(shuffled, mtx);
        EXPECT_TRUE(board->IsSettled());
        EXPECT_EQ(board->LetterCounts(), ContentLib::CountLetters(list));
        EXPECT_TRUE(ContentLib::IsSolvable(shuffled, rows, cols, list));
    }
    // Letters that are not the remaining words' letters are refused.
    EXPECT_EQ(
        proxy.Call("shuffle", {std::int32_t{1}, std::string(Trap), std::string("AB,CD"), std::string("2,4")}),
        "");
}

// A board given to a player who goes on from it (a replay's shuffle, a rebuild) shows no blocked
// word in any order of finds and leaves no dead end. Six six-letter words on 7 x 7 (the board
// of TUREEN and its kin) once made every shuffle empty: the builder's insertions aimed at two
// answers in sight found no place for the last word, and the shuffle gave up on the first seed.
TEST_F(WordProxyTest, ReplayAndRebuiltBoardsArePlayableToTheEnd)
{
    struct Case
    {
        const char* mtx;
        const char* words;
        const char* rc;
    };
    // The two large boards have 49 cells each, with 36 and 32 letters, just the sums of their
    // words' lengths. The small one has 6 letters on 8 cells.
    const Case cases[] = {
        {"000000000ELBO00EGGCU00UREENGTPUCAEPTEAKERTBELYGRA", "ARGYLE,BEAKER,EGGCUP,GOBLET,TEACUP,TUREEN",
         "7,7"},
        {"0R000000E000000EISS000FETSU0TAKCIOETESHETPLLBALET", "LEAF,LABEL,SHEET,POSTER,TICKET,TISSUE", "7,7"},
        {Trap, "EF,AB,CD", "2,4"},
    };
    auto proxy = Make();
    for (const auto& c : cases)
    {
        std::vector<std::string> list;
        // The min on remove_prefix keeps the last step inside the view: with "CD" left, end is 2
        // and end + 1 would be 3, so 2 characters go and the loop ends.
        for (std::string_view rest = c.words; !rest.empty();)
        {
            const auto end = std::min(rest.find(','), rest.size());
            list.emplace_back(rest.substr(0, end));
            rest.remove_prefix(std::min(rest.size(), end + 1));
        }
        // Reads one digit on each side of the comma, so a case's sizes must stay below 10.
        const int rows = c.rc[0] - '0';
        const int cols = c.rc[2] - '0';
        // The level number is an argument of the shuffle, so each board is tried under three of
        // them.
        for (const int level : {1306, 1964, 1325})
        {
            const std::string shuffled = proxy.Call("shuffle", {std::int32_t{level}, std::string(c.mtx),
                                                                std::string(c.words), std::string(c.rc)});
            const auto board = ContentLib::Board::Parse(shuffled, rows, cols);
            // Has to stop the test here, because the checks below dereference the board. The
            // message shows an empty answer between its quotes.
            ASSERT_TRUE(board) << c.words << " level " << level << ": \"" << shuffled << "\"";
            EXPECT_EQ(board->LetterCounts(), ContentLib::CountLetters(list));
            EXPECT_TRUE(ContentLib::IsSolvable(shuffled, rows, cols, list)) << shuffled;
            // Starts as true so that the check below passes only if the screening itself sets it
            // to false.
            bool deadEnd = true;
            EXPECT_EQ(ContentLib::ScreenReachableBoards(*board, list, ContentLib::Blocklist::Builtin(),
                                                        200'000, nullptr, &deadEnd),
                      ContentLib::Screening::Clean)
                << shuffled;
            EXPECT_FALSE(deadEnd) << shuffled;
        }
    }
    // The trap after AB: the rebuilt board of the two words left has no dead end either.
    const auto answer = Json::parse(Rebuild(proxy, TrapAfterAB, "EF,CD", "2,4"));
    // Without a rebuild "mtx" is empty and there would be no board to judge.
    ASSERT_TRUE(answer["need_rebuild"].get<bool>());
    const auto rebuilt = ContentLib::Board::Parse(answer["mtx"].get<std::string>(), 2, 4);
    ASSERT_TRUE(rebuilt);
    // Preset to true for the same reason as in the loop above.
    bool deadEnd = true;
    ContentLib::ScreenReachableBoards(*rebuilt, {"EF", "CD"}, ContentLib::Blocklist::Builtin(), 20'000,
                                      nullptr, &deadEnd);
    EXPECT_FALSE(deadEnd) << answer["mtx"];
}

TEST_F(WordProxyTest, OffersAreOneAtATimeAndRateLimited)
{
    auto proxy = Make();
    EXPECT_EQ(Offer(proxy, "open", 3), ""); // below every kind's level
    const auto mega = Json::parse(Offer(proxy, "open", 30));
    EXPECT_EQ(mega["sku"], "plindor.offer.18");
    for (const char* key : {"badge", "badge2", "coins", "shuffle", "get_start", "lightning", "cost",
                            "description", "duration", "sku", "cd_seconds", "min_level"})
    {
        EXPECT_TRUE(mega.contains(key)) << key;
    }
    EXPECT_EQ(Offer(proxy, "level_pass", 30), ""); // one offer runs
    // Moves the clock exactly to the end of the running offer, at which moment it already counts
    // as over and another may start.
    _now += mega["duration"].get<int>();
    EXPECT_EQ(Json::parse(Offer(proxy, "open", 30))["sku"], "plindor.offer.1"); // 18 cools down
    _now += 3600;
    EXPECT_EQ(Offer(proxy, "level_start", 30), ""); // 1 cools down too
    // A new proxy on the same folder remembers the times.
    auto again = Make();
    // A proxy that had forgotten the earlier offers would answer with offer 18 here, as the first
    // call did.
    EXPECT_EQ(Offer(again, "open", 30), "");
    // A further day ends the pause of offer 18, which then comes before offer 1 again.
    _now += 86400;
    EXPECT_EQ(Json::parse(Offer(again, "open", 30))["sku"], "plindor.offer.18");
}

TEST_F(WordProxyTest, PropOffersFollowTheUsedProp)
{
    const std::pair<const char*, const char*> cases[] = {{"shuffle", "plindor.offer.15"},
                                                         {"get_start", "plindor.offer.17"},
                                                         {"lightning", "plindor.offer.16"}};
    for (const auto& [prop, sku] : cases)
    {
        auto proxy = Make();
        EXPECT_EQ(Json::parse(Offer(proxy, "use_prop", 10, prop))["sku"], sku) << prop;
        // The clock stands still in this test, so without the removal the offer just given would
        // still be running and the next prop would get "". After the last round it also leaves a
        // fresh start for the unknown names below.
        std::filesystem::remove_all(_folder);
    }
    auto proxy = Make();
    // No offer is running at this point, so the empty answers come from the unknown prop and the
    // unknown behavior themselves.
    EXPECT_EQ(Offer(proxy, "use_prop", 10, "parrot"), "");
    EXPECT_EQ(Offer(proxy, "dance", 10), "");
}

TEST_F(WordProxyTest, UniqueIdPersists)
{
    // Lives outside the block so that the first proxy is destroyed before the second is made, and
    // the id can only come from the folder.
    std::string id;
    {
        auto proxy = Make();
        id = proxy.Call("getUniqInfo", {});
    }
    EXPECT_EQ(id.size(), 32u);
    auto proxy = Make();
    EXPECT_EQ(proxy.Call("getUniqInfo", {}), id);
}

TEST_F(WordProxyTest, MessagesBecomeTimeStampedJsonLines)
{
    auto proxy = Make();
    EXPECT_EQ(proxy.Call("event", {std::string(R"({"key":"shuffle","value":"|0"})")}), "");
    proxy.Call("logGamePause", {});
    proxy.Call("log", {std::string("not json")});
    // The proxy is still alive here, so each line must have reached the file by the time its call
    // returns.
    std::ifstream in(_folder / "contentlib" / "events.jsonl");
    std::string first;
    std::string second;
    std::string third;
    std::getline(in, first);
    std::getline(in, second);
    // Three calls but two lines: the text that is not JSON leaves nothing behind.
    EXPECT_FALSE(std::getline(in, third));
    // The message stands in the line as a nested object, not as a quoted string, and the clock's
    // value is written in seconds.
    EXPECT_EQ(first, R"({"time":1700000000,"type":"event","message":{"key":"shuffle","value":"|0"}})");
    EXPECT_EQ(Json::parse(second)["type"], "logGamePause");
}

TEST_F(WordProxyTest, EventFileRotatesAtItsLimit)
{
    auto proxy = Make(400);
    for (int i = 0; i < 40; ++i)
    {
        // One line takes a little over 80 bytes, so a file of 400 holds four at most, and forty
        // calls make it rotate many times.
        proxy.Call("logGameStart", {Json{{"level_id", i}, {"content_id", "x"}}.dump()});
    }
    const auto current = _folder / "contentlib" / "events.jsonl";
    const auto old = _folder / "contentlib" / "events.jsonl.1";
    // file_size throws for a missing file, so the test must stop here if nothing has rotated.
    ASSERT_TRUE(std::filesystem::exists(old));
    EXPECT_LE(std::filesystem::file_size(current), 400u);
    EXPECT_LE(std::filesystem::file_size(old), 400u);
    std::ifstream in(current);
    std::string last;
    for (std::string line; std::getline(in, line);)
    {
        last = line;
    }
    // The newest message belongs in the current file, not in the rotated one.
    EXPECT_EQ(Json::parse(last)["message"]["level_id"], 39);
}

// Covers unknown names, wrong counts, wrong types, nulls and unusable values. The larger boards do
// match their sizes (20 * 20 = 400, 13 * 13 = 169, 2 * 17 = 34, 2 * 12 = 24), so a wrong length is
// not what refuses them.
TEST_F(WordProxyTest, BadArgumentsGiveAnErrorAnswer)
{
    auto proxy = Make();
    const std::string s = "x";
    const std::int32_t n = 3;
    const std::monostate null;
    // Each refusal names the method (or the unknown one) in its reason.
    const std::pair<const char*, std::vector<Argument>> refused[] = {
        {"noSuchMethod", {}},
        {"initSDK", {s, s, s}},
        {"initSDK", {s, s, null, s}},
        {"log", {}},
        {"event", {n}},
        {"logGameStart", {s, s}},
        {"logGameEnd", {null}},
        {"logGamePause", {s}},
        {"logGameResume", {true}},
        {"getChapter", {n}},
        {"getLevelContent", {n}},
        {"getLevelContent", {s, false}},
        {"getDailyChallenge", {n}},
        {"shuffle", {n, s, s}},
        {"shuffle", {n, std::string("AB"), std::string("AB"), std::string("1")}},
        {"shuffle", {n, std::string("AB"), std::string("AB"), std::string("1,3")}},
        {"shuffle", {n, std::string("ab"), std::string("AB"), std::string("1,2")}},
        {"shuffle", {n, std::string("AB"), std::string("A-B"), std::string("1,2")}},
        {"isNeedRebuild", {s, s, s, s}},
        {"isNeedRebuild", {n, std::string("AB"), std::string("AB"), std::string("x,2")}},
        {"isNeedRebuild", {n, std::string("AB"), std::string("AB"), std::string("0,2")}},
        {"isNeedRebuild", {n, std::string(400, 'A'), std::string("AB"), std::string("20,20")}},
        {"isNeedRebuild", {n, std::string(169, 'A'), std::string("AB"), std::string("13,13")}},
        {"isNeedRebuild",
         {n, std::string(34, 'A'), std::string("A,A,A,A,A,A,A,A,A,A,A,A,A,A,A,A,A"), std::string("2,17")}},
        {"isNeedRebuild",
         {n, std::string(24, 'A'), std::string("A,A,A,A,A,A,A,A,A,A,A,A,A,A,A,A,A"), std::string("2,12")}},
        {"getGiftInfo", {}},
        {"getUniqInfo", {s}},
    };
    for (const auto& [method, args] : refused)
    {
        const std::string answer = proxy.Call(method, args);
        // Stops before the parse below, which needs an error answer's JSON.
        ASSERT_TRUE(ContentLib::IsErrorAnswer(answer)) << method << " with " << args.size() << " arguments";
        EXPECT_NE(Json::parse(answer)["error"].get<std::string>().find(method), std::string::npos) << answer;
    }
    // The table includes logging calls with bad arguments, and none of them may write a line.
    EXPECT_FALSE(std::filesystem::exists(_folder / "contentlib" / "events.jsonl"));
}

// A log message nested far deeper than any real one is refused, not written (writing it would
// recurse once per level).
TEST_F(WordProxyTest, DeeplyNestedLogMessageIsRefused)
{
    auto proxy = Make();
    // The brackets balance, so this is valid JSON and only its depth can be the reason for
    // refusing it.
    const std::string deep = "{\"a\":" + std::string(50000, '[') + std::string(50000, ']') + "}";
    // The answer is empty for accepted messages too, so only the missing file shows the refusal.
    EXPECT_EQ(proxy.Call("log", {deep}), "");
    EXPECT_FALSE(std::filesystem::exists(_folder / "contentlib" / "events.jsonl"));
    // A shallow message through the same proxy is written, which shows that logging works and
    // still does after the refusal.
    EXPECT_EQ(proxy.Call("log", {std::string(R"({"a":[[1]]})")}), "");
    EXPECT_TRUE(std::filesystem::exists(_folder / "contentlib" / "events.jsonl"));
}

// Here the count and types of the arguments are right but there is nothing to give, so the answer
// is "" and not an error. Levels 0, 2001 and -5 lie outside 1 to 2000; the offer requests are
// broken JSON, lack a level, have a number as behavior, or are an array.
TEST_F(WordProxyTest, WellFormedCallsWithoutContentGiveTheEmptyText)
{
    auto proxy = Make();
    const std::string s = "x";
    const std::pair<const char*, std::vector<Argument>> cases[] = {
        {"getLevelContent", {std::int32_t{0}, false}},
        {"getLevelContent", {std::int32_t{2001}, false}},
        {"getLevelContent", {std::int32_t{-5}, true}},
        {"getDailyChallenge", {std::string("tomorrow")}},
        {"getGiftInfo", {std::string("{")}},
        {"getGiftInfo", {std::string(R"({"behavior":"open"})")}},
        {"getGiftInfo", {std::string(R"({"behavior":7,"level_id":40})")}},
        {"getGiftInfo", {std::string(R"(["open",40])")}},
    };
    for (const auto& [method, args] : cases)
    {
        EXPECT_EQ(proxy.Call(method, args), "") << method << " with " << args.size() << " arguments";
    }
    // An empty key is a well-formed string and gets this coded answer, whereas a null in the same
    // place is refused as a bad argument.
    EXPECT_EQ(proxy.Call("initSDK", {s, s, std::string(), s}), R"({"code":1,"message":"app key missing"})");
    EXPECT_FALSE(std::filesystem::exists(_folder / "contentlib" / "events.jsonl"));
}
