// The panel system: the state machine of panel requests, package holds and widget injection.
#include "framework/UI/UISystem.h"

#include "di/Container.h"
#include "ui/Button.h"
#include "ui/PackageFiles.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace
{

using namespace Framework::UI;

using Log = std::vector<std::string>;

// Hands out the test package's files and counts references per asset key.
class FakeBundles : public IUIBundleLoader
{
public:
    // refs rises and falls with the holds, while loads only rises, so a package that was released
    // and fetched again can be told from one that stayed. Every key gets the same files.
    std::shared_ptr<Gui::IPackageFiles> LoadBundle(const std::string& key) override
    {
        ++refs[key];
        ++loads;
        return files;
    }
    // An unpaired release takes the count below zero, so the tests that expect 0 notice it.
    void UnLoadByPath(const std::string& key) override { --refs[key]; }

    std::shared_ptr<Gui::MemoryFiles> files = std::make_shared<Gui::MemoryFiles>();
    std::map<std::string, int> refs;
    int loads = 0;
};

// A service the widgets and panels receive by injection.
struct Journal
{
    Log log;
    // Source of the serial numbers that tell a new panel from a reused one.
    int created = 0;
};

// Writes each call it gets to the journal as its name and the method, such as "A.OnShow", so that
// a test can compare the whole order of calls.
class Panel : public Gui::Component, public ILayout
{
public:
    // Has to run before OnCreate, which already uses the journal.
    void Inject(Di::Injector& in) { in(_journal); }
    void OnCreate(std::shared_ptr<IUIData>) override
    {
        // Counts from 1 and differs for every created panel. An address wouldn't do, since a new
        // object may be placed where a freed one was.
        serial = ++_journal->created;
        Note("OnCreate");
    }
    void OnShow(std::shared_ptr<IUIData>) override { Note("OnShow"); }
    void OnLanguage() override { Note("OnLanguage"); }
    void OnHide(std::shared_ptr<IUIData>) override { Note("OnHide"); }
    void OnClose(std::shared_ptr<IUIData>) override { Note("OnClose"); }
    void OnBackClick() override { Note("OnBackClick"); }
    Journal* _journal = nullptr;
    int serial = 0;

private:
    // Uses the name at the time of the call, so the system must have named the panel before
    // OnCreate.
    void Note(const char* what) { _journal->log.push_back(Name() + "." + what); }
};

// Needs Inject before Initialize, because Initialize writes to the injected journal.
class Widget : public Gui::Component, public IUIElementEx
{
public:
    void Inject(Di::Injector& in) override { in(_journal); }
    void Initialize() override { _journal->log.push_back("Widget.Initialize"); }
    Journal* _journal = nullptr;
};

// Lists the components of the package. The item attributes in the component files refer to the
// names given here.
const char* Description = R"(<package id="pk000001" name="PkgTest">
  <component id="a1" name="A" file="A.xml"/>
  <component id="b1" name="B" file="B.xml"/>
  <component id="h1" name="Holder" file="Holder.xml"/>
  <component id="w1" name="Widget" file="Widget.xml"/>
  <component id="k1" name="Close" file="Close.xml"/>
</package>)";

// Sets up a package in memory, the container and a system that knows the panels A and B. Both come
// from the same package, so they share its hold count.
struct UISystemFixture : ::testing::Test
{
    void SetUp() override
    {
        bundles->files->Add("PkgTest.pkg.xml", Description);
        // The widget sits two levels down, A to Plain to W, with a plain component between. B has
        // no children, so opening it logs no Widget.Initialize.
        bundles->files->Add("A.xml", R"(<component size="1080,1920"><children>
            <component name="Plain" item="Holder"/></children></component>)");
        bundles->files->Add("B.xml", R"(<component size="1080,1920"/>)");
        bundles->files->Add("Holder.xml", R"(<component size="10,10"><children>
            <component name="W" item="Widget"/></children></component>)");
        bundles->files->Add("Widget.xml", R"(<component size="10,10"/>)");
        bundles->files->Add("Close.xml", R"(<component size="100,100" kind="button"/>)");
        container.Bind<Journal>().FromInstance(journal);
        container.Bind<IUIBundleLoader>().FromInstance(bundles);
        container.Bind<Gui::Toolkit>().FromComponent(toolkit);
        // The system is built from the container, so the loader and the toolkit have to be bound
        // before this.
        system = container.Instantiate<UISystem>();
        system->Initialize();
        for (const char* name : {"A", "B"})
        {
            UIInfo info;
            info.UIPKgPath = "UIPackages/PkgTest/PkgTest";
            info.DiContainer = &container;
            // With this set, closing the panel also gives up its hold on the package.
            info.IsClosePKg = true;
            // Makes the toolkit build a Widget for that item instead of a plain component. It is
            // passed as a callback because the package isn't loaded yet when the panel is
            // registered.
            info.Bind = [this] { toolkit.SetItemClass<Widget>(toolkit.GetItemURL("PkgTest", "Widget")); };
            ASSERT_TRUE(system->LoadUIInfo(name, info));
        }
    }
    // Empties the journal as it reads it, so each check sees only the calls since the last one.
    Log TakeLog() { return std::exchange(journal->log, {}); }
    // Null when the root has no child of that name.
    Panel* Find(const std::string& name) { return dynamic_cast<Panel*>(toolkit.GetRoot().GetChild(name)); }

    Gui::Toolkit toolkit;
    Di::Container container;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<FakeBundles> bundles = std::make_shared<FakeBundles>();
    // Declared last, so it is destroyed before the loader, the container and the toolkit.
    std::unique_ptr<UISystem> system;
    const std::string key = "Assets/AssetBundle/UIPackages/PkgTest/PkgTest.pkg.xml";
};

// The steps build on each other and can't be reordered. Each opening gives the panel the next
// number, and the open panel with the highest one is current.
TEST_F(UISystemFixture, StateMachineTable)
{
    struct Step
    {
        EState state;
        const char* name;
        Log calls;
        const char* current; // name of CurrentUI, "" for none
    };
    // Numbers along the table: A gets 0, then 1 when shown again; B gets 2, loses it when hidden,
    // and gets 3, then 4 after a close. Closing A in the next step leaves B current, since B holds
    // the higher number.
    const Step steps[] = {
        {EState::EShow, "A", {"Widget.Initialize", "A.OnCreate", "A.OnShow", "A.OnLanguage"}, "A"},
        {EState::EShow, "A", {"A.OnShow", "A.OnLanguage"}, "A"},
        {EState::EShow, "B", {"B.OnCreate", "B.OnShow", "B.OnLanguage"}, "B"},
        {EState::EHide, "B", {"B.OnHide"}, "A"},
        {EState::EShow, "B", {"B.OnShow", "B.OnLanguage"}, "B"},
        {EState::EClose, "B", {"B.OnHide", "B.OnClose"}, "A"},
        {EState::EShow, "B", {"B.OnCreate", "B.OnShow", "B.OnLanguage"}, "B"},
        {EState::EClose, "A", {"A.OnHide", "A.OnClose"}, "B"},
        {EState::EClose, "B", {"B.OnHide", "B.OnClose"}, ""},
    };
    Panel* previousB = nullptr;
    int previousSerial = 0;
    for (std::size_t i = 0; i < std::size(steps); ++i)
    {
        const Step& s = steps[i];
        Panel* before = Find(s.name);
        system->ExcuteUI<Panel>(s.state, s.name, nullptr);
        EXPECT_EQ(TakeLog(), s.calls) << "step " << i;
        // The cast gives null when no panel is open, which the next check turns into the empty
        // name.
        auto* current = dynamic_cast<Panel*>(system->CurrentUI());
        EXPECT_EQ(current ? current->Name() : std::string(), s.current) << "step " << i;
        if (i == 1)
        {
            EXPECT_EQ(Find("A"), before) << "reopen keeps the object";
            EXPECT_EQ(system->OpenNumber(Find("A")), 1);
        }
        if (i == 3)
        {
            previousB = Find("B");
            ASSERT_NE(previousB, nullptr);
            // Copied now because the close in step 5 ends the life of this object, and previousB
            // may not be read after that.
            previousSerial = previousB->serial;
            EXPECT_FALSE(previousB->Visible());
            // Hiding takes the number 2 away from B, so A with 1 is the highest left and becomes
            // current.
            EXPECT_FALSE(system->OpenNumber(previousB));
        }
        if (i == 4)
        {
            EXPECT_EQ(Find("B"), previousB) << "hide then open gives the same object";
            // Numbers aren't handed out twice: B gets 3, not its old 2.
            EXPECT_EQ(system->OpenNumber(previousB), 3);
        }
        if (i == 5)
        {
            EXPECT_EQ(Find("B"), nullptr);
            // The registration outlives the panel, so the entry can still be read and only its
            // Exist flag is cleared.
            EXPECT_FALSE(system->GetUIInfo("B")->Exist);
        }
        if (i == 6)
        {
            EXPECT_NE(Find("B")->serial, previousSerial) << "close then open gives a new object";
            EXPECT_EQ(system->OpenNumber(Find("B")), 4);
        }
        toolkit.EndFrame();
    }
}

// The count starts at 0, so 0 is a real number and must not be read as "not open".
TEST_F(UISystemFixture, FirstPanelHoldsNumberZeroAndIsCurrent)
{
    EXPECT_EQ(system->CurrentUI(), nullptr);
    system->OpenUI<Panel>("B", nullptr);
    EXPECT_EQ(system->OpenNumber(Find("B")), 0);
    EXPECT_EQ(system->CurrentUI(), Find("B"));
}

// Opening A again has to lift it above B, and the panel takes the full height of 2340 although its
// file says 1920. Both panels are of class Panel, and the lookup by class gives A, the one opened
// last.
TEST_F(UISystemFixture, PanelIsAddedOnTopAndFullScreen)
{
    toolkit.GetRoot().SetScreenSize(1080, 2340);
    system->OpenUI<Panel>("A", nullptr);
    system->OpenUI<Panel>("B", nullptr);
    system->OpenUI<Panel>("A", nullptr);
    EXPECT_EQ(toolkit.GetRoot().GetChildAt(toolkit.GetRoot().NumChildren() - 1), Find("A"));
    EXPECT_EQ(Find("A")->Size(), (Gui::Vec2{1080, 2340}));
    Panel* top = nullptr;
    ASSERT_TRUE(system->TryGetUIClass(top));
    EXPECT_EQ(top, Find("A"));
}

// The system counts the holders itself, here the direct hold and panel A, and asks the loader only
// once, so two holders stand against one reference. The reference goes back when the last holder
// lets go.
TEST_F(UISystemFixture, PackageReleasedByCloseStaysWhileAnotherHolderHasIt)
{
    ASSERT_NE(system->AddPackage("UIPackages/PkgTest/PkgTest"), nullptr); // the UI shell's hold
    system->OpenUI<Panel>("A", nullptr);
    EXPECT_EQ(system->PackageHolders("PkgTest"), 2);
    EXPECT_EQ(bundles->refs[key], 1);
    system->CloseUI("A", nullptr);
    EXPECT_NE(toolkit.GetPackageByName("PkgTest"), nullptr);
    EXPECT_EQ(bundles->refs[key], 1);
    system->UnloadPackage("UIPackages/PkgTest/PkgTest");
    EXPECT_EQ(toolkit.GetPackageByName("PkgTest"), nullptr);
    EXPECT_EQ(bundles->refs[key], 0);
    system->UnloadPackage("UIPackages/PkgTest/PkgTest"); // not held: no reference given back
    EXPECT_EQ(bundles->refs[key], 0);
}

// A is the only holder, so its close unloads the package and the next opening has to ask the
// loader a second time.
TEST_F(UISystemFixture, LastCloseReleasesThePackageAndTheNextOpenLoadsItAgain)
{
    system->OpenUI<Panel>("A", nullptr);
    system->CloseUI("A", nullptr);
    EXPECT_EQ(toolkit.GetPackageByName("PkgTest"), nullptr);
    EXPECT_EQ(bundles->refs[key], 0);
    system->CloseUI("A", nullptr); // a second close releases nothing
    EXPECT_EQ(bundles->refs[key], 0);
    system->OpenUI<Panel>("A", nullptr);
    EXPECT_NE(toolkit.GetPackageByName("PkgTest"), nullptr);
    EXPECT_EQ(bundles->loads, 2);
}

TEST_F(UISystemFixture, WidgetInPlainChildIsInjectedAndInitialisedBeforeOnCreate)
{
    system->OpenUI<Panel>("A", nullptr);
    const Log log = TakeLog();
    // Stops the test here if the log is too short for the two reads below.
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "Widget.Initialize");
    EXPECT_EQ(log[1], "A.OnCreate");
    auto* plain = dynamic_cast<Gui::Component*>(Find("A")->GetChild("Plain"));
    ASSERT_NE(plain, nullptr);
    auto* widget = dynamic_cast<Widget*>(plain->GetChild("W"));
    ASSERT_NE(widget, nullptr);
    // The very journal bound in the container, not a copy.
    EXPECT_EQ(widget->_journal, journal.get());
}

// The second registration returns false and the first entry stays as it was, path included.
TEST_F(UISystemFixture, DuplicateRegistrationIsRefused)
{
    UIInfo other;
    other.UIPKgPath = "UIPackages/Other/Other";
    EXPECT_FALSE(system->LoadUIInfo("A", other));
    EXPECT_EQ(system->GetUIInfo("A")->UIPKgPath, "UIPackages/PkgTest/PkgTest");
}

// Covers a name that was never registered, a hide and a close of a panel that was never opened,
// and a state outside the enum. The load count of 0 shows that none of them even fetches the
// package.
TEST_F(UISystemFixture, UnknownNamesAndAbsentPanelsAreIgnored)
{
    system->ExcuteUI<Panel>(EState::EShow, "Nope", nullptr);
    system->ExcuteUI<Panel>(EState::EHide, "A", nullptr);
    system->ExcuteUI<Panel>(EState::EClose, "A", nullptr);
    system->ExcuteUI<Panel>(static_cast<EState>(7), "A", nullptr);
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(toolkit.GetRoot().NumChildren(), 0);
    EXPECT_EQ(bundles->loads, 0);
    EXPECT_EQ(system->CurrentUI(), nullptr);
}

// The first handler closes the panel while the click is still being handed out, and the second
// still uses it. The panel therefore leaves the root at once, but its object has to live on beyond
// the handlers.
TEST_F(UISystemFixture, PanelMayCloseItselfFromItsOwnClickHandler)
{
    system->OpenUI<Panel>("A", nullptr);
    Panel* a = Find("A");
    auto* button = dynamic_cast<Gui::Button*>(toolkit.CreateObject("PkgTest", "Close"));
    a->AddChild(button);
    button->OnClick().Add([&] { system->CloseUI("A", nullptr); });
    button->OnClick().Add([&] { a->SetAlpha(0.5f); }); // touches the closed panel in the same handler
    // The button lies at the panel's origin and is 100 by 100, so (50, 50) hits it. Begin and End
    // at the same point make up the click.
    toolkit.GetRoot().HandleTouch(Gui::TouchPhase::Begin, {50, 50});
    toolkit.GetRoot().HandleTouch(Gui::TouchPhase::End, {50, 50});
    EXPECT_EQ(Find("A"), nullptr);
    EXPECT_EQ(system->CurrentUI(), nullptr);
    toolkit.EndFrame();
    system->OpenUI<Panel>("A", nullptr);
    EXPECT_NE(Find("A"), nullptr);
}

// Dispose clears the root and removes the packages from the toolkit without any panel having been
// closed first.
TEST_F(UISystemFixture, DisposeEmptiesTheRootAndThePackages)
{
    system->OpenUI<Panel>("A", nullptr);
    system->Dispose();
    EXPECT_EQ(toolkit.GetRoot().NumChildren(), 0);
    EXPECT_EQ(toolkit.GetPackageByName("PkgTest"), nullptr);
    EXPECT_EQ(bundles->refs[key], 1); // no reference is given back at tear-down
}

// The name is the part after the last slash, or the whole text when there is none. The asset key
// keeps the full path and puts the bundle folder before it and .pkg.xml after it.
TEST(UISystemPaths, PackageNameAndAssetKey)
{
    EXPECT_EQ(UISystem::PackageName("UIPackages/PkgCommon/PkgCommon"), "PkgCommon");
    EXPECT_EQ(UISystem::PackageName("PkgCommon"), "PkgCommon");
    EXPECT_EQ(UISystem::PackageAssetKey("UIPackages/PkgGame/PkgGame"),
              "Assets/AssetBundle/UIPackages/PkgGame/PkgGame.pkg.xml");
}

} // namespace
