// Three levels played from the home screen, the game closed and opened again between them; then
// the player's records and the analytics and attribution files of the whole session.
#include "Play.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace
{
std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The event keys of a stand-in's file, in order.
std::vector<std::string> EventKeys(const std::filesystem::path& path)
{
    std::vector<std::string> keys;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        const nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (entry.is_object() && entry.value("call", "") == "event")
        {
            keys.push_back(entry.value("key", ""));
        }
    }
    return keys;
}

// Every text of the shipped settings' secret sections (keys, ad units, tokens).
void CollectSecrets(const nlohmann::json& node, bool secret, std::vector<std::string>& out)
{
    if (node.is_object())
    {
        for (const auto& [key, value] : node.items())
        {
            const bool inner = secret || key == "Attribution" || key == "Ads" ||
                               key.find("Token") != std::string::npos || key.find("Key") != std::string::npos;
            CollectSecrets(value, inner, out);
        }
    }
    else if (node.is_array())
    {
        for (const auto& value : node)
        {
            CollectSecrets(value, secret, out);
        }
    }
    else if (secret && node.is_string() && node.get<std::string>().size() >= 8)
    {
        out.push_back(node.get<std::string>());
    }
}

// `wanted` appears in `keys` in this order (other keys may come between).
bool InOrder(const std::vector<std::string>& keys, const std::vector<std::string>& wanted)
{
    std::size_t at = 0;
    for (const std::string& key : keys)
    {
        if (at < wanted.size() && key == wanted[at])
        {
            ++at;
        }
    }
    return at == wanted.size();
}
} // namespace

TEST(ThreeLevels, ASessionOfThreeLevelsLeavesItsProgressAndItsEventsInOrder)
{
    E2e::Session session("three-levels");
    for (int level = 1; level <= 3; ++level)
    {
        SCOPED_TRACE(level);
        session.Start();
        const E2e::Screen board = E2e::StartFromHome(session);
        ASSERT_TRUE(E2e::ShowsBoard(board)) << board.Json();
        if (level == 1)
        {
            // The tutorial lights PINK, then BLACK; RED is free once they are found.
            ASSERT_TRUE(E2e::SwipeWords(session, {"PINK", "BLACK", "RED"}));
            session.WaitUntil([](const E2e::Screen& s) { return s.Blocks().empty(); }, 900);
        }
        else
        {
            ASSERT_TRUE(E2e::PlayLevel(session, level));
        }
        session.Wait(90);
        ASSERT_EQ(session.Quit(), 0) << session.Log();
        const nlohmann::json global = session.Record("GlobalEntity");
        EXPECT_EQ(global.value("CurrentLevel", 0), level + 1);
        EXPECT_EQ(global.value("UnlockMaxLevel", 0), level + 1);
    }
    EXPECT_TRUE(session.Record("GlobalEntity").value("FirstTutorial", false))
        << "the first level's tutorial is done";

    const std::vector<std::string> analytics = EventKeys(session.Player() / "analytics.jsonl");
    const std::vector<std::string> attribution = EventKeys(session.Player() / "attribution.jsonl");
    for (const auto* keys : {&analytics, &attribution})
    {
        // Each run: the start, the first level start, the start button, its level's statistics.
        EXPECT_TRUE(InOrder(*keys, {"T01", "T03", "T08", "T06", "T09", "T01", "T03", "T08", "T06", "T09",
                                    "T01", "T03", "T08", "T06", "T09"}))
            << ::testing::PrintToString(*keys);
    }
    EXPECT_TRUE(InOrder(attribution, {"T01", "Login"})) << ::testing::PrintToString(attribution);
    EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "Login"), 0)
        << "sign-in events go to attribution only";

    std::vector<std::string> secrets;
    CollectSecrets(nlohmann::json::parse(ReadText(std::filesystem::path(PLINDOR_DATA_DIR) / "settings.json"),
                                         nullptr, false),
                   false, secrets);
    ASSERT_FALSE(secrets.empty());
    const std::string files =
        ReadText(session.Player() / "analytics.jsonl") + ReadText(session.Player() / "attribution.jsonl");
    for (const std::string& secret : secrets)
    {
        EXPECT_EQ(files.find(secret), std::string::npos) << secret;
    }
}
