// The generator checks every package against the parts its description lists before writing bindings.
#include "TempFolder.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

namespace
{

// Runs the real uigen program on a small package and checks its exit status, its messages and the
// header it writes. The fixture puts a description and Shop.xml into a fresh folder, `Generate`
// adds Bar.xml and starts the program through `RunUigen`, and `Header` reads the bindings back.
// One test uses a Bar that fits the description; the other changes one fragment of it per case and
// expects a refusal.
struct UigenRun
{
    int status = 0;
    std::string output;
};

// Runs uigen on `packages`, writing into `out`; stdout and stderr together.
UigenRun RunUigen(const std::filesystem::path& packages, const std::filesystem::path& out)
{
    // The quotes keep a path with spaces together as one argument, and `2>&1` brings the messages
    // into the pipe whichever stream they were written to.
    const std::string command =
        std::string(PLINDOR_UIGEN) + " '" + packages.string() + "' '" + out.string() + "' 2>&1";
    UigenRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[512];
    // A line longer than the buffer arrives in several pieces, which appending joins again.
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr)
    {
        run.output += buffer;
    }
    // `pclose` waits for the program to end, so the output is read to its end first; otherwise a
    // program still writing could be cut off.
    const int raw = pipe != nullptr ? ::pclose(pipe) : -1;
    // The raw value is a wait status and not the exit code. A run that did not end normally, or
    // never started, becomes -1, which matches neither the 0 nor the 1 that the tests expect.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

// The order of the parts matters as well as their names and kinds: the fields of the bindings
// follow it. `UI_Shop` refers to the component Shop listed below.
const char* Description = R"(<package id="pk000001" name="PkgT">
  <component id="b1" name="Bar" file="Bar.xml" kind="component">
    <part name="CState" kind="controller"/>
    <part name="BtnShop" kind="UI_Shop"/>
    <part name="Title" kind="text"/>
    <part name="EffShow" kind="transition"/>
  </component>
  <component id="s1" name="Shop" file="Shop.xml" kind="button"/>
</package>)";

// Fits the description of Bar exactly. The `from` texts of the fault cases are searched for in
// here, line break and indentation included, so a change of layout here must be repeated there.
const char* Bar = R"(<component size="100,100">
  <controller name="CState" pages="a,b"/>
  <children>
    <component name="BtnShop" item="Shop"/>
    <text name="Title" text="0"/>
  </children>
  <transition name="EffShow"/>
</component>)";

struct UigenTest : ::testing::Test
{
    // Bar.xml is left out on purpose; a test supplies it through `Generate`.
    void SetUp() override
    {
        folder.Write("in/PkgT/PkgT.pkg.xml", Description);
        folder.Write("in/PkgT/Shop.xml", R"(<component size="10,10" kind="button"/>)");
    }
    UigenRun Generate(const std::string& bar)
    {
        folder.Write("in/PkgT/Bar.xml", bar);
        return RunUigen(folder.Path() / "in", folder.Path() / "out");
    }
    // Returns an empty string when no header was written, so searches in it find nothing.
    std::string Header() const
    {
        std::ifstream in(folder.Path() / "out/bindings/PkgT/PkgTBindings.h");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    TempFolder folder;
};

TEST_F(UigenTest, CompletePackageGetsItsFieldsInOrder)
{
    const UigenRun run = Generate(Bar);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string header = Header();
    const auto ctrl = header.find("Gui::Controller* m_CState");
    const auto shop = header.find("UI_Shop* m_BtnShop");
    const auto title = header.find("Gui::TextField* m_Title");
    const auto eff = header.find("Gui::Transition* m_EffShow");
    // Checking the last field is enough: `npos` is the largest value, so the chain of strict
    // comparisons below fails if an earlier field was not found.
    ASSERT_NE(eff, std::string::npos) << header;
    EXPECT_LT(ctrl, shop);
    EXPECT_LT(shop, title);
    EXPECT_LT(title, eff);
}

// Each fault names the package, the item and the part, and writes no bindings.
TEST_F(UigenTest, FaultsStopTheBuildNamingItemAndPart)
{
    struct Case
    {
        std::string from;
        std::string to;
        std::string message;
    };
    // The first three cases remove a part, the next two change a kind, the sixth swaps two
    // children, and the last changes the kind of the component itself.
    const Case cases[] = {
        {R"(<text name="Title" text="0"/>)", "", R"(PkgT/Bar: child "Title" is missing)"},
        {R"(<controller name="CState" pages="a,b"/>)", "", R"(PkgT/Bar: controller "CState" is missing)"},
        {R"(<transition name="EffShow"/>)", "", R"(PkgT/Bar: transition "EffShow" is missing)"},
        {R"(<text name="Title" text="0"/>)", R"(<image name="Title"/>)",
         R"(PkgT/Bar: child "Title" is a image, the description says text)"},
        {R"(<component name="BtnShop" item="Shop"/>)", R"(<component name="BtnShop" item="Bar"/>)",
         R"(PkgT/Bar: child "BtnShop" is a UI_Bar, the description says UI_Shop)"},
        {R"(<component name="BtnShop" item="Shop"/>
    <text name="Title" text="0"/>)",
         R"(<text name="Title" text="0"/>
    <component name="BtnShop" item="Shop"/>)",
         R"(PkgT/Bar: child "Title" is out of the listed order)"},
        {R"(<component size="100,100">)", R"(<component size="100,100" kind="label">)",
         R"(PkgT/Bar: is a label, the description says component)"},
    };
    for (const Case& c : cases)
    {
        std::string bar = Bar;
        bar.replace(bar.find(c.from), c.from.size(), c.to);
        // Clears what the case before may have left, so that the check for a missing header speaks
        // of this run alone.
        std::filesystem::remove_all(folder.Path() / "out");
        const UigenRun run = Generate(bar);
        // Exactly 1 is wanted, which tells a refusal from a run that did not end normally.
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "out/bindings/PkgT/PkgTBindings.h"))
            << c.message;
    }
}

} // namespace
