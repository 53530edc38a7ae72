// Reading and checking the bundle plan.
#include "BundlePlan.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

// Feeds JSON plans to LoadPlan over a temporary source folder and checks both outcomes. The first
// test follows one valid plan through wildcard sources, per-file options, a renamed file and an
// entry repeated for each folder. The second runs a table of faulty plans, each of which must give
// no plan, mostly with an exact message. The source files are empty, so only their paths matter
// here.
TEST(BundlePlan, ExpandsSourcesRenamesAndFolderEntries)
{
    TempFolder folder;
    folder.Write("a/x.svg", "");
    folder.Write("a/y.svg", "");
    folder.Write("font/Regular.ttf", "");
    folder.Write("ui/PkgMain/PkgMain.xml", "");
    folder.Write("ui/PkgGame/PkgGame.xml", "");
    std::string error;
    const auto plan = Bundler::LoadPlan(R"({"bundles": [
        {"name": "art", "keyPrefix": "K/", "sources": ["a/*.svg"], "size": [8, 8],
         "files": {"y.svg": {"size": [16, 4], "nineSlice": [1, 1, 1, 1]}}, "variant": "hd"},
        {"name": "font", "keyPrefix": "F/", "sources": [{"path": "font/Regular.ttf", "as": "Lato.ttf"}]},
        {"each": "ui/*", "name": "ui_{dir}", "keyPrefix": "U/{dir}/", "sources": ["ui/{dir}/*"],
         "dependencies": ["font"]}]})",
                                        folder.Path(), {"manifest"}, &error);
    ASSERT_TRUE(plan.has_value()) << error;
    // One bundle each for art and font, plus one for each of the two folders under ui.
    ASSERT_EQ(plan->size(), 4u);
    const Bundler::PlannedBundle& art = (*plan)[0];
    // The variant is joined to the planned name with a dot, which is why a plain name may not
    // contain one.
    EXPECT_EQ(art.name, "art.hd");
    EXPECT_EQ(art.variant, "hd");
    ASSERT_EQ(art.sources.size(), 2u);
    // x.svg takes the bundle's size of 8 by 8, while the entry for y.svg under "files" replaces it
    // with 16 by 4.
    EXPECT_EQ(art.sources[0].options.width, 8);
    EXPECT_EQ(art.sources[1].options.width, 16);
    EXPECT_EQ(art.sources[1].options.nineSlice, (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ((*plan)[1].sources[0].fileName, "Lato.ttf");
    // The folders come in name order, so PkgGame precedes PkgMain although it was written second.
    EXPECT_EQ((*plan)[2].name, "ui_PkgGame");
    EXPECT_EQ((*plan)[2].keyPrefix, "U/PkgGame/");
    EXPECT_EQ((*plan)[3].sources[0].fileName, "PkgMain.xml");
}

TEST(BundlePlan, MalformedPlansAreRefused)
{
    TempFolder folder;
    folder.Write("a/x.svg", "");
    struct Case
    {
        const char* plan;
        // Null where only the refusal is checked and not its text.
        const char* error;
    };
    // Each plan has one fault, and most leave the sources empty so that no file lookup can fail
    // first.
    const Case cases[] = {
        {R"({"bundles": [{"name": "a", "keyPrefix": "K/", "sources": [], "colour": 1}]})",
         "bundle 'a': unknown or malformed member 'colour'"},
        {R"({"bundles": [{"name": "a.b", "keyPrefix": "K/", "sources": []}]})",
         "bundle 'a.b': names use letters, digits, '_' and '-' only"},
        {R"({"bundles": [{"name": "manifest", "keyPrefix": "K/", "sources": []}]})",
         "bundle 'manifest': the name is reserved"},
        {R"({"bundles": [{"name": "a", "keyPrefix": "K/", "sources": []},
                         {"name": "a", "keyPrefix": "L/", "sources": []}]})",
         "bundle 'a' is planned twice"},
        {R"({"bundles": [{"name": "a", "keyPrefix": "K/", "sources": [], "dependencies": ["b"]}]})",
         "bundle 'a' depends on unknown 'b'"},
        {R"({"bundles": [{"name": "a", "keyPrefix": "K/", "sources": [], "dependencies": ["b"]},
                         {"name": "b", "keyPrefix": "L/", "sources": [], "dependencies": ["a"]}]})",
         "bundle 'a' is part of a dependency cycle"},
        {R"({"bundles": [{"name": "a", "keyPrefix": "K/", "sources": ["a/*.svg"], "files": {"z.svg": {}}}]})",
         "bundle 'a': files names 'z.svg', which no source matches"},
        {R"({"bundles": [{"name": "a", "keyPrefix": "K:/", "sources": []}]})",
         "bundle 'a': keyPrefix is a folder path ending in '/' without ':' or tabs"},
        {R"({"bundles": [{"name": "a", "keyPrefix": "K/", "sources": [{"path": "a/none.svg"}]}]})", nullptr},
        {R"([1, 2])", "the plan is a JSON object with a list \"bundles\""},
    };
    for (const Case& c : cases)
    {
        std::string error;
        // The names in braces are reserved for bundles that a plan may not define itself.
        EXPECT_FALSE(Bundler::LoadPlan(c.plan, folder.Path(), {"manifest", "Android"}, &error).has_value())
            << c.plan;
        if (c.error != nullptr)
        {
            EXPECT_EQ(error, c.error);
        }
    }
}
