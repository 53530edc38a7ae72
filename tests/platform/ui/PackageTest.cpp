// Package descriptions, item URLs and building components from their files.
#include "ui/Package.h"

#include "GuiFixture.h"
#include "ui/Button.h"
#include "ui/TextField.h"

#include <gtest/gtest.h>

namespace
{

// The tests below list this component first and the button second, so their item ids are c0 and
// c1.
const char* Panel = R"(<component size="400,300">
  <controller name="CState" pages="a,b"/>
  <children>
    <component name="Ok" item="OkButton" xy="10,20"/>
    <text name="Title" xy="0,0" size="400,50" autoSize="none" text="Hello"/>
  </children>
  <transition name="Show"><item time="0" target="Title" type="alpha" tween="true" duration="0.2" start="0" end="1"/></transition>
</component>)";
const char* OkButton = R"(<component size="100,40" kind="button"><children>
  <text name="title" size="100,40" autoSize="none" text="OK"/></children></component>)";

// The controller and the transition are looked up by their own names and do not count as children,
// so two remain. The button's class comes from the kind in its own file, not from the element that
// places it. An unknown child name gives null.
TEST(GuiPackage, BuildsComponentWithChildrenControllersAndTransitions)
{
    Gui::Toolkit toolkit;
    ASSERT_NE(GuiTest::AddTestPackage(toolkit, {{"Panel", Panel}, {"OkButton", OkButton}}), nullptr);
    auto* panel = dynamic_cast<Gui::Component*>(toolkit.CreateObject("Test", "Panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Size(), (Gui::Vec2{400, 300}));
    EXPECT_EQ(panel->NumChildren(), 2);
    auto* ok = dynamic_cast<Gui::Button*>(panel->GetChild("Ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->Position(), (Gui::Vec2{10, 20}));
    EXPECT_EQ(ok->Title(), "OK");
    EXPECT_NE(panel->GetController("CState"), nullptr);
    EXPECT_NE(panel->GetTransition("Show"), nullptr);
    EXPECT_EQ(panel->GetChild("Missing"), nullptr);
}

// The URL joins the package id and the item id with nothing between them: "tst00001" and "c1". An
// unknown item and an unknown package both give an empty string, and the URL leads back to the
// same item.
TEST(GuiPackage, ItemUrlIsPackageIdPlusItemId)
{
    Gui::Toolkit toolkit;
    GuiTest::AddTestPackage(toolkit, {{"Panel", Panel}, {"OkButton", OkButton}});
    EXPECT_EQ(toolkit.GetItemURL("Test", "OkButton"), "ui://tst00001c1");
    EXPECT_EQ(toolkit.GetItemURL("Test", "Nope"), "");
    EXPECT_EQ(toolkit.GetItemURL("Other", "OkButton"), "");
    ASSERT_NE(toolkit.GetItemByURL("ui://tst00001c1"), nullptr);
    EXPECT_EQ(toolkit.GetItemByURL("ui://tst00001c1")->name, "OkButton");
}

TEST(GuiPackage, RegisteredClassIsUsedForNestedObjects)
{
    struct MyButton : Gui::Button
    {
    };
    Gui::Toolkit toolkit;
    GuiTest::AddTestPackage(toolkit, {{"Panel", Panel}, {"OkButton", OkButton}});
    // The class is registered under the item's URL and must be in place before the panel is built,
    // because the nested button is made during that build.
    toolkit.SetItemClass<MyButton>(toolkit.GetItemURL("Test", "OkButton"));
    auto* panel = dynamic_cast<Gui::Component*>(toolkit.CreateObject("Test", "Panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(dynamic_cast<MyButton*>(panel->GetChild("Ok")), nullptr);
}

// Removing a package ends lookups and creation by its name, but objects already built keep their
// item, so its name can still be read. Removing it a second time reports false.
TEST(GuiPackage, RemovedPackageLeavesLiveObjectsUsable)
{
    Gui::Toolkit toolkit;
    GuiTest::AddTestPackage(toolkit, {{"Panel", Panel}, {"OkButton", OkButton}});
    auto* panel = dynamic_cast<Gui::Component*>(toolkit.CreateObject("Test", "Panel"));
    ASSERT_TRUE(toolkit.RemovePackage("Test"));
    EXPECT_EQ(toolkit.GetPackageByName("Test"), nullptr);
    EXPECT_EQ(toolkit.CreateObject("Test", "Panel"), nullptr);
    EXPECT_EQ(panel->Item()->name, "Panel");
    EXPECT_FALSE(toolkit.RemovePackage("Test"));
}

TEST(GuiPackage, RejectsMalformedOrUnsafeDescriptions)
{
    struct Case
    {
        const char* description;
    };
    // In order: no id, an id with a space in it, a file path that climbs out of the package, two
    // items sharing one id, and text that is not XML. The fourth case names a file that does
    // exist, so the repeated id has to be what turns it down.
    const Case cases[] = {
        {"<package name=\"NoId\"/>"},
        {"<package id=\"BAD ID\" name=\"X\"/>"},
        {"<package id=\"abc\" name=\"X\"><component id=\"a1\" name=\"A\" "
         "file=\"../../etc/passwd\"/></package>"},
        {"<package id=\"abc\" name=\"X\"><component id=\"a1\" name=\"A\" file=\"A.xml\"/>"
         "<component id=\"a1\" name=\"B\" file=\"A.xml\"/></package>"},
        {"not xml <"},
    };
    for (const Case& c : cases)
    {
        auto files = std::make_shared<Gui::MemoryFiles>();
        files->Add("X.pkg.xml", c.description);
        files->Add("A.xml", "<component/>");
        // A new toolkit for each case keeps one description from affecting the next.
        Gui::Toolkit toolkit;
        EXPECT_EQ(toolkit.AddPackage(files, "X.pkg.xml"), nullptr) << c.description;
    }
}

// Subfolders are allowed. Climbing out with "..", even from inside a folder, a leading slash, a
// backslash and an empty name are all refused.
TEST(GuiPackage, SafeRelativeNames)
{
    EXPECT_TRUE(Gui::IsSafeRelativeName("images/a.png"));
    EXPECT_FALSE(Gui::IsSafeRelativeName("../a.png"));
    EXPECT_FALSE(Gui::IsSafeRelativeName("a/../../b"));
    EXPECT_FALSE(Gui::IsSafeRelativeName("/etc/passwd"));
    EXPECT_FALSE(Gui::IsSafeRelativeName("a\\b"));
    EXPECT_FALSE(Gui::IsSafeRelativeName(""));
}

TEST(GuiPackage, DisposedObjectsLiveUntilEndOfFrame)
{
    Gui::Toolkit toolkit;
    GuiTest::AddTestPackage(toolkit, {{"Panel", Panel}, {"OkButton", OkButton}});
    auto* panel = dynamic_cast<Gui::Component*>(toolkit.CreateObject("Test", "Panel"));
    toolkit.GetRoot().AddChild(panel);
    const std::size_t before = toolkit.ObjectCount();
    // Disposal takes the panel off its parent and marks it at once, but frees nothing yet, so a
    // handler that is still running can go on using it.
    panel->Dispose();
    EXPECT_EQ(panel->Parent(), nullptr);
    EXPECT_TRUE(panel->IsDisposed());
    EXPECT_EQ(panel->GetChild("Ok")->Parent(), panel); // still whole until the frame ends
    EXPECT_EQ(toolkit.ObjectCount(), before);
    // The objects are freed here; the panel pointer must not be used after this line.
    toolkit.EndFrame();
    EXPECT_LT(toolkit.ObjectCount(), before);
}

} // namespace
