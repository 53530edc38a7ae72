// Reading the game's report and checking a frame's invariants.
#include "GameReport.h"

#include "Play.h"

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace E2e
{

std::optional<GameReport> GameReport::From(const std::string& dumpJson)
{
    const nlohmann::json list = nlohmann::json::parse(dumpJson, nullptr, false);
    if (!list.is_array())
    {
        return std::nullopt;
    }
    for (const nlohmann::json& item : list)
    {
        if (!item.is_object() || item.value("kind", "") != "report" || item.value("name", "") != "game" ||
            !item.contains("report") || !item["report"].is_object())
        {
            continue;
        }
        const nlohmann::json& r = item["report"];
        GameReport report;
        report.coins = r.value("coins", std::int64_t{0});
        if (r.contains("props") && r["props"].is_array())
        {
            for (std::size_t i = 0; i < report.props.size() && i < r["props"].size(); ++i)
            {
                report.props[i] = r["props"][i].get<std::int64_t>();
            }
        }
        report.currentLevel = r.value("currentLevel", std::int64_t{0});
        report.unlockMaxLevel = r.value("unlockMaxLevel", std::int64_t{0});
        report.inLevel = r.value("inLevel", false);
        report.levelId = r.value("levelId", std::int64_t{0});
        report.gameType = r.value("gameType", std::int64_t{0});
        report.themeId = r.value("themeId", std::int64_t{0});
        report.boardLetters = r.value("boardLetters", "");
        report.answerLetters = r.value("answerLetters", "");
        report.answers = r.value("answers", std::vector<std::string>{});
        report.winsThisLevel = r.value("winsThisLevel", 0);
        report.panels = r.value("panels", std::vector<std::string>{});
        report.coinFlight = r.value("coinFlight", false);
        report.objects = r.value("objects", std::int64_t{0});
        report.assetRefs = r.value("assetRefs", std::int64_t{0});
        return report;
    }
    return std::nullopt;
}

Screen ParseScreen(std::int64_t frame, const std::string& dumpJson)
{
    std::vector<Node> nodes;
    const nlohmann::json list = nlohmann::json::parse(dumpJson, nullptr, false);
    if (list.is_array())
    {
        for (const auto& item : list)
        {
            if (!item.is_object() || item.value("kind", "") == "report")
            {
                continue;
            }
            nodes.push_back(NodeFromJson(item));
        }
    }
    return Screen(frame, std::move(nodes), dumpJson);
}

std::optional<std::int64_t> TopBarCoins(const Screen& screen)
{
    // The top bar's shop button shows the coin count.
    for (const Node& node : screen.Nodes())
    {
        if (node.kind == "ui" && node.path == "WidgetPanelTop/BtnShop" && !node.text.empty())
        {
            std::string digits;
            for (const char c : node.text)
            {
                if (c >= '0' && c <= '9')
                {
                    digits += c;
                }
                else if (c != ',' && c != ' ')
                {
                    return std::nullopt;
                }
            }
            return digits.empty() ? std::nullopt : std::optional<std::int64_t>(std::stoll(digits));
        }
    }
    return std::nullopt;
}

std::vector<std::string> BrokenInvariants(const GameReport& report, const Screen& screen)
{
    std::vector<std::string> broken;
    if (report.coins < 0)
    {
        broken.push_back("coins are negative: " + std::to_string(report.coins));
    }
    for (std::size_t i = 0; i < report.props.size(); ++i)
    {
        if (report.props[i] < 0)
        {
            broken.push_back("prop " + std::to_string(i + 1) +
                             " is negative: " + std::to_string(report.props[i]));
        }
    }
    if (report.inLevel && report.boardLetters != report.answerLetters)
    {
        broken.push_back("the board's letters \"" + report.boardLetters +
                         "\" are not the remaining answers' \"" + report.answerLetters + "\"");
    }
    if (report.winsThisLevel > 1)
    {
        broken.push_back("the level counted as won " + std::to_string(report.winsThisLevel) + " times");
    }
    std::map<std::string, int> shown;
    for (const std::string& panel : report.panels)
    {
        if (++shown[panel] == 2)
        {
            broken.push_back("the panel " + panel + " shows twice");
        }
    }
    if (!report.coinFlight)
    {
        if (const auto bar = TopBarCoins(screen); bar && *bar != report.coins)
        {
            broken.push_back("the top bar shows " + std::to_string(*bar) + " coins, the purse holds " +
                             std::to_string(report.coins));
        }
    }
    return broken;
}

std::vector<std::string> FaultLines(const std::string& log, std::size_t from)
{
    std::vector<std::string> faults;
    std::istringstream in(from < log.size() ? log.substr(from) : std::string());
    std::string line;
    while (std::getline(in, line))
    {
        if (line.rfind("[error] ", 0) == 0 || line.find("AddressSanitizer") != std::string::npos ||
            line.find("LeakSanitizer") != std::string::npos ||
            line.find("runtime error:") != std::string::npos ||
            line.find("UndefinedBehaviorSanitizer") != std::string::npos)
        {
            faults.push_back(line);
        }
    }
    return faults;
}

Screen EnterLevel(Session& session, Screen screen, int limit)
{
    // (Gift2: a box of the daily gift that opens over a new day's first home.)
    static const char* const ways[] = {"BtnStart",   "BtnGo",         "BtnPlay",  "BtnCollect_once",
                                       "BtnCollect", "BtnCollection", "BtnClaim", "Gift2",
                                       "BtnOK",      "BtnGotIt",      "BtnClose", "BtnReturn"};
    const std::int64_t end = session.Frame() + limit;
    while (session.Running() && session.Frame() < end)
    {
        const auto report = GameReport::From(screen);
        // (A level whose last answer has just been found is still "in level" until its end.)
        if (report && report->inLevel && !report->answers.empty())
        {
            // Let the board settle in.
            return session.WaitUntilStill(240, 10);
        }
        // A limited-time offer over the screen is closed, a tutorial's tip confirmed, a reward
        // collected; a won level's result goes on through its next-level button.
        const Node* press = screen.AtPath("LimitGiftPanel/Content/BtnClose");
        press = press != nullptr ? press : screen.WithText("Got it");
        // The tip of a bonus word found is confirmed.
        if (const Node* ok = screen.AtPath("TopPanel/GainBonusTip/OK");
            press == nullptr && ok != nullptr && ok->touchable)
        {
            press = ok;
        }
        // A daily challenge's result leads back to the numbered levels (its next day may cost coins).
        if (const Node* back = screen.AtPath("WidgetReseultDaily/BtnLevel");
            press == nullptr && back != nullptr && back->touchable && back->width > 10 &&
            screen.AtPath("WidgetReseultDaily/widgetGainReward/Content/BtnCollection") == nullptr)
        {
            press = back;
        }
        for (const char* name : ways)
        {
            if (press != nullptr)
            {
                break;
            }
            // (A button scaled to nothing has not come in yet.)
            for (const Node* node :
                 screen.All([&](const Node& n)
                            { return n.touchable && n.name == name && n.width > 1 && n.height > 1; }))
            {
                press = node;
                break;
            }
        }
        press = press != nullptr ? press : NextLevelButton(screen);
        // The back key on the home screen ends the game, and on the game panel it would pause the
        // level: there, what shows is waited for.
        const auto shows = [&](const char* panel) {
            return report &&
                   std::find(report->panels.begin(), report->panels.end(), panel) != report->panels.end();
        };
        // (The shop, opened for coins a player lacked, is left with the back key, its leaving
        // offer with its close button.)
        const bool wait = (shows("Main") || shows("Game")) && !shows("Shop");
        if (shows("Shop"))
        {
            press = screen.AtPath("Shop/WidgetAD/BtnClose");
        }
        screen = press != nullptr ? session.Tap(*press, 30)
                                  : (report && !wait ? session.Back(30) : session.Wait(30));
    }
    return screen;
}

} // namespace E2e
