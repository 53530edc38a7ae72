// The layout check on small made-up dumps: each rule finds its fault, a sound screen passes, and the
// exception table is what lets a listed screen pass.
#include "LayoutCheck.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
using nlohmann::json;

// Builds one node of a scene dump. The name is the part of `path` after its last slash; a path
// without one, such as "Main", is kept whole, since npos + 1 wraps round to 0.
json Ui(const std::string& path, double x, double y, double w, double h, json extra = json::object())
{
    json node{{"kind", "ui"}, {"name", path.substr(path.rfind('/') + 1)},
              {"path", path}, {"x", x},
              {"y", y},       {"width", w},
              {"height", h},  {"touchable", false}};
    // Must follow the defaults: keys in `extra` overwrite them, which is how Button turns
    // `touchable` to true.
    node.update(extra);
    return node;
}

// `reaches` is the path that a press on the button's middle lands on: the button itself or a child
// of it for a sound button, another object's path to provoke rule (a).
json Button(const std::string& path, double x, double y, double w, double h, const std::string& reaches)
{
    return Ui(path, x, y, w, h, {{"touchable", true}, {"button", true}, {"reaches", reaches}});
}

// Presses over the whole 540 x 960 screen in 20-pixel cells, all reaching `everywhere`, except the
// cells whose middle lies in `box`, which reach `inside`.
json Presses(const std::string& everywhere, std::vector<double> box = {}, const std::string& inside = "",
             std::vector<std::size_t> unseen = {})
{
    json cells = json::array();
    // Cells are stored row by row from y = 0, the foot of the screen, so the two loops must not be
    // swapped.
    for (int row = 0; row < 48; ++row)
    {
        for (int column = 0; column < 27; ++column)
        {
            const double x = column * 20 + 10;
            const double y = row * 20 + 10;
            // The size test comes first, so an empty `box` is never indexed. The box {120, 300,
            // 300, 95} takes the middles x 130 to 410 and y 310 to 390: 15 columns by 5 rows, 75
            // cells.
            const bool in =
                box.size() == 4 && x >= box[0] && x <= box[0] + box[2] && y >= box[1] && y <= box[1] + box[3];
            // The numbers are indexes into `targets` below, so its order must stay: 1 is
            // `everywhere`, 2 is `inside`.
            cells.push_back(in ? 2 : 1);
        }
    }
    return {{"kind", "report"},
            {"name", "presses"},
            {"report",
             {{"cell", 20},
              {"columns", 27},
              {"rows", 48},
              {"targets", {"", everywhere, inside}},
              {"unseen", unseen},
              {"cells", cells}}}};
}

json Panels(std::vector<std::string> panels)
{
    return {{"kind", "report"}, {"name", "game"}, {"report", {{"panels", panels}}}};
}

// Runs the strict check, so a listed exception cannot hide a fault from a case. Sorting makes the
// order of the faults irrelevant, while repeats stay and their number counts: three bad texts must
// give three 'e'.
std::vector<char> Rules(const json& dump)
{
    std::vector<char> rules;
    for (const E2e::LayoutFault& fault : E2e::CheckLayoutStrict(dump.dump()))
    {
        rules.push_back(fault.rule);
    }
    std::sort(rules.begin(), rules.end());
    return rules;
}
} // namespace

TEST(LayoutCheck, EachRuleFindsItsFault)
{
    struct Case
    {
        const char* what;
        json dump;
        std::vector<char> rules;
    };
    // Sound because the middle reaches a child of the button, the title's 310 to 390 lies within
    // the button's 300 to 395, and the 120 x 40 text fits its 300 x 80 field.
    const json sound = json::array(
        {Ui("Main", 0, 0, 540, 960), Button("Main/BtnStart", 120, 300, 300, 95, "Main/BtnStart/title"),
         Ui("Main/BtnStart/title", 120, 310, 300, 80,
            {{"text", "LEVEL 3"}, {"textWidth", 120}, {"textHeight", 40}}),
         Presses("Main", {120, 300, 300, 95}, "Main/BtnStart"), Panels({"TopPanel", "Main"})});
    // Each faulty dump breaks one rule by a clear margin: the label starts at 70, 30 below its
    // button's edge at 100; the text is 180 wide in a field of 100; the close button ends at 487 +
    // 56 = 543 on a screen 540 wide.
    const Case cases[] = {
        {"a sound home screen", sound, {}},
        {"a window's return button under the top bar's settings button",
         json::array({Ui("Words", 0, 0, 540, 960),
                      Button("Words/WidgetReturn/BtnReturn", 10, 885, 65, 65, "WidgetPanelTop/BtnSet"),
                      Ui("WidgetPanelTop", 0, 875, 540, 85),
                      Button("WidgetPanelTop/BtnSet", 10, 885, 65, 65, "WidgetPanelTop/BtnSet"),
                      Presses("Words"), Panels({"TopPanel", "WidgetPanelTop", "Words", "Main"})}),
         {'a'}},
        {"a press beside a popup reaching a faded list",
         json::array(
             {Ui("Shop", 0, 0, 540, 960), Ui("Shop/WidgetAD", 65, 325, 410, 310, {{"modal", true}}),
              Presses("Shop/WidgetContent/ShopList/WidgetAds", {65, 325, 410, 310}, "Shop/WidgetAD", {1}),
              Panels({"TopPanel", "Shop", "Main"})}),
         {'b', 'b'}},
        {"a press beside a window reaching the home beneath",
         json::array({Ui("Main", 0, 0, 540, 960), Ui("Level", 40, 40, 460, 700),
                      Presses("Main", {40, 40, 460, 700}, "Level"), Panels({"TopPanel", "Level", "Main"})}),
         {'b'}},
        {"a button's label spilling over its lower edge",
         json::array({Button("Game/BtnClaim", 100, 100, 200, 60, "Game/BtnClaim"),
                      Ui("Game/BtnClaim/title", 100, 70, 200, 60)}),
         {'c'}},
        {"a text wider than its field",
         json::array({Ui("Game/Title", 100, 100, 100, 40,
                         {{"text", "CONGRATULATIONS"}, {"textWidth", 180}, {"textHeight", 40}})}),
         {'c'}},
        {"a close button running off the screen",
         json::array({Button("Game/BonusList/BtnClose", 487, 600, 56, 56, "Game/BonusList/BtnClose")}),
         {'d'}},
        {"a template shown as it is written",
         json::array({Ui("Game/Title", 100, 100, 200, 40, {{"text", "LEVEL {value=1}"}}),
                      Ui("Game/Coins", 100, 200, 200, 40, {{"text", "+{0}"}}),
                      Ui("Game/Tip", 100, 300, 200, 40, {{"text", "[b]HINT[/b]"}})}),
         {'e', 'e', 'e'}},
    };
    for (const Case& c : cases)
    {
        // The whole list must match, so a fault of another rule fails the case too.
        EXPECT_EQ(Rules(c.dump), c.rules) << c.what;
    }
}

TEST(LayoutCheck, ListedExceptionsPassAndEachHasItsReason)
{
    // The lid reaches x 365 and y 665, past the gift button's 340 and 590, which breaks rule (c).
    const json lid = json::array(
        {Button("Gift/Content/Container/Gift2", 200, 450, 140, 140, "Gift/Content/Container/Gift2"),
         Ui("Gift/Content/Container/Gift2/top", 205, 545, 160, 120)});
    // The strict check must see the fault first; otherwise the empty result below would not show
    // that the exception table removed it.
    EXPECT_EQ(Rules(lid), std::vector<char>{'c'});
    EXPECT_TRUE(E2e::CheckLayout(lid.dump()).empty());
    for (const E2e::LayoutException& exception : E2e::LayoutExceptions())
    {
        // An entry whose rule was left at its default blank fails here.
        EXPECT_NE(std::string("abcde").find(exception.rule), std::string::npos) << exception.path;
        // An empty path is part of every path, so such an entry could excuse its rule everywhere.
        EXPECT_FALSE(exception.path.empty());
        EXPECT_FALSE(exception.reason.empty()) << exception.path;
    }
}
