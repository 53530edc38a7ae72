// The generated bindings of the shipped packages.
#include "LogCapture.h"
#include "bindings/AllBindings.h"
#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "bindings/PkgDaily/PkgDailyBindings.h"
#include "bindings/PkgGame/PkgGameBindings.h"
#include "bindings/PkgGift/PkgGiftBindings.h"
#include "bindings/PkgLevelChoose/PkgLevelChooseBindings.h"
#include "bindings/PkgLoading/PkgLoadingBindings.h"
#include "bindings/PkgMain/PkgMainBindings.h"
#include "bindings/PkgSetting/PkgSettingBindings.h"
#include "bindings/PkgShop/PkgShopBindings.h"
#include "bindings/PkgTheme/PkgThemeBindings.h"
#include "bindings/PkgWords/PkgWordsBindings.h"
#include "engine/Debug.h"
#include "ui/Package.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace
{

using namespace Game::UI;

// Loads shipped UI packages from disk, registers their binding classes with a toolkit and checks
// that the objects built have the right class and all their parts. The order matters: Add loads a
// package, its binder registers the classes, and only then does CreateInstance give a bound
// object. Each test gets a fresh toolkit, so no registration carries over. The tests that go
// through every package also capture the log, so an error that leaves the returned object intact
// still fails them.
struct BindingsFixture : ::testing::Test
{
    // A failed assertion here returns from Add alone; the calling test carries on without the
    // package.
    void Add(const std::string& name)
    {
        // The folder and the description file inside it carry the same package name, so one name
        // finds both.
        auto files = std::make_shared<Gui::DirectoryFiles>(std::string(PLINDOR_UI_PACKAGES) + "/" + name);
        ASSERT_NE(toolkit.AddPackage(files, name + Gui::Package::DescriptionSuffix), nullptr);
    }
    Gui::Toolkit toolkit;
};

TEST_F(BindingsFixture, TopBarNestsBindingClassesThreeLevelsDeep)
{
    Add("PkgCommon");
    PkgCommon::PkgCommonBinder::BindAll(toolkit);
    PkgCommon::UI_WidgetPanelTop* top = PkgCommon::UI_WidgetPanelTop::CreateInstance(toolkit);
    ASSERT_NE(top, nullptr);
    // A new instance belongs to no parent until someone adds it.
    EXPECT_EQ(top->Parent(), nullptr);
    ASSERT_NE(top->m_BtnShop, nullptr);
    ASSERT_NE(top->m_BtnShop->m_BtnIcon, nullptr);
    // The cast looks at the object's runtime class, so this fails if the innermost part was built
    // as a plain object instead of its binding class.
    EXPECT_NE(dynamic_cast<PkgCommon::UI_theme_Btn5Bg*>(top->m_BtnShop->m_BtnIcon->m_btnbg), nullptr);
    EXPECT_NE(top->m_BtnSet->m_btnbg, nullptr);
    EXPECT_NE(top->m_GroupTRight, nullptr);
    EXPECT_NE(top->m_BtnShop->m_EffShow, nullptr);
    // The URL is the scheme, the package id r85ivp9l and then the item's own id, fwg33e.
    EXPECT_EQ(std::string(PkgCommon::UI_WidgetPanelTop::URL), "ui://r85ivp9lfwg33e");
    // Compares the constant in the binding with the URL the toolkit finds in the loaded package,
    // which catches bindings that no longer match the package files.
    EXPECT_EQ(toolkit.GetItemURL("PkgCommon", "WidgetPanelTop"), PkgCommon::UI_WidgetPanelTop::URL);
}

// Every package the game ships: its id, its number of bound items, and each of them built from the
// package files as its binding class without a line in the error log.
TEST_F(BindingsFixture, EveryShippedPackageBuildsEachBoundItemAsItsClass)
{
    struct Shipped
    {
        std::string name;
        std::string id;
        // The expected number of component items marked for binding. It has to be changed when a
        // package gains or loses one.
        std::size_t bound;
        std::function<void(Gui::Toolkit&)> bindAll;
    };
    const std::vector<Shipped> packages = {
        {"PkgCommon", "r85ivp9l", 60, PkgCommon::PkgCommonBinder::BindAll},
        {"PkgGame", "894pazw6", 41, PkgGame::PkgGameBinder::BindAll},
        {"PkgLoading", "24cmzxr3", 1, PkgLoading::PkgLoadingBinder::BindAll},
        {"PkgMain", "ygm11ohj", 3, PkgMain::PkgMainBinder::BindAll},
        {"PkgLevelChoose", "8j2ef1f6", 5, PkgLevelChoose::PkgLevelChooseBinder::BindAll},
        {"PkgDaily", "71k0w3zq", 9, PkgDaily::PkgDailyBinder::BindAll},
        {"PkgGift", "dlhe0psn", 5, PkgGift::PkgGiftBinder::BindAll},
        {"PkgShop", "7yj3dr3s", 8, PkgShop::PkgShopBinder::BindAll},
        {"PkgSetting", "7idcd8a0", 5, PkgSetting::PkgSettingBinder::BindAll},
        {"PkgTheme", "7fn2l54y", 3, PkgTheme::PkgThemeBinder::BindAll},
        {"PkgWords", "78vyyaig", 4, PkgWords::PkgWordsBinder::BindAll},
    };
    // Capturing starts before the packages load, so errors from loading and binding count as well.
    TestSupport::LogCapture log;
    for (const Shipped& shipped : packages)
    {
        Add(shipped.name);
    }
    // Loading, binding and building run as separate passes, so every class is registered before
    // the first object is built, whichever package it comes from.
    for (const Shipped& shipped : packages)
    {
        shipped.bindAll(toolkit);
    }
    for (const Shipped& shipped : packages)
    {
        const Gui::Package* package = toolkit.GetPackageByName(shipped.name);
        ASSERT_NE(package, nullptr) << shipped.name;
        EXPECT_EQ(package->Id(), shipped.id);
        std::size_t bound = 0;
        for (const auto& item : package->Items())
        {
            // Images and other items that are not components, and components not marked for
            // binding, have no class to check and stay out of the count.
            if (item->type != Gui::PackageItem::Type::Component || !item->bind)
            {
                continue;
            }
            ++bound;
            EXPECT_TRUE(toolkit.HasItemClass(item->URL())) << shipped.name << "/" << item->name;
            Gui::Object* object = toolkit.CreateObject(shipped.name, item->name);
            // Has to be a fatal check, because the next line uses the pointer.
            ASSERT_NE(object, nullptr) << shipped.name << "/" << item->name;
            object->Dispose();
        }
        EXPECT_EQ(bound, shipped.bound) << shipped.name;
    }
    // The frame is ended before the log is read, so errors raised there count too.
    toolkit.EndFrame();
    // The message after the check is evaluated only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// The contract the panels rely on: every binding of every package in the packages folder, made from
// that package once all binders ran, has each of its children, controllers and transitions.
TEST_F(BindingsFixture, EveryBindingOfEveryPackageFindsAllItsParts)
{
    std::vector<std::string> folders;
    for (const auto& entry : std::filesystem::directory_iterator(PLINDOR_UI_PACKAGES))
    {
        const std::string name = entry.path().filename().string();
        // Only a folder holding a description file of its own name counts as a package; anything
        // else in the directory is passed over.
        if (std::filesystem::exists(entry.path() / (name + Gui::Package::DescriptionSuffix)))
        {
            folders.push_back(name);
        }
    }
    // The directory iterator gives no fixed order. Sorting makes the comparison repeatable, and it
    // also means AllBoundPackages has to list its packages by name in the same order.
    std::sort(folders.begin(), folders.end());
    std::vector<std::string> listed;
    for (const BoundPackage& package : AllBoundPackages())
    {
        listed.push_back(package.Name);
        Add(package.Name);
    }
    // Works both ways: a package folder without bindings fails, and so do bindings without a
    // folder.
    EXPECT_EQ(listed, folders);
    for (const BoundPackage& package : AllBoundPackages())
    {
        package.BindAll(toolkit);
    }
    TestSupport::LogCapture log;
    for (const BoundPackage& package : AllBoundPackages())
    {
        // Comparing with an empty list, rather than asking whether it is empty, makes a failure
        // print the names of the missing parts.
        EXPECT_EQ(package.MissingParts(toolkit), std::vector<std::string>()) << package.Name;
    }
    toolkit.EndFrame();
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// A binding made before its package's binder ran, or from a component that lost a child, names what
// it lacks.
TEST_F(BindingsFixture, MissingPartsNamesTheItemAndThePart)
{
    Add("PkgCommon");
    TestSupport::LogCapture log;
    // Asked before BindAll on purpose: the package is loaded but no class is registered, so the
    // item itself is reported as missing.
    const std::vector<std::string> unbound = PkgCommon::PkgCommonBinder::MissingParts(toolkit);
    EXPECT_NE(std::find(unbound.begin(), unbound.end(), "BtnGotIt"), unbound.end());
    PkgCommon::PkgCommonBinder::BindAll(toolkit);
    PkgCommon::UI_BtnGotIt* gotIt = PkgCommon::UI_BtnGotIt::CreateInstance(toolkit);
    ASSERT_NE(gotIt, nullptr);
    EXPECT_TRUE(gotIt->MissingParts().empty());
    // Clearing the member stands for a component that lost this child. The report names the part
    // txt, without the m_ prefix.
    gotIt->m_txt = nullptr;
    EXPECT_EQ(gotIt->MissingParts(), std::vector<std::string>{"txt"});
    gotIt->Dispose();
    toolkit.EndFrame();
}

TEST_F(BindingsFixture, CreateInstanceBeforeTheBinderFails)
{
    Add("PkgCommon");
    // Without a registered class the result is null, not a plain component.
    EXPECT_EQ(PkgCommon::UI_BtnGotIt::CreateInstance(toolkit), nullptr);
    // Binding afterwards is enough; the package does not have to be loaded again.
    PkgCommon::PkgCommonBinder::BindAll(toolkit);
    PkgCommon::UI_BtnGotIt* gotIt = PkgCommon::UI_BtnGotIt::CreateInstance(toolkit);
    ASSERT_NE(gotIt, nullptr);
    ASSERT_NE(gotIt->m_txt, nullptr);
    EXPECT_EQ(gotIt->m_txt->GetText(), "Got it");
}

TEST_F(BindingsFixture, LoadingPanelBindsLogoAndBar)
{
    Add("PkgLoading");
    PkgLoading::PkgLoadingBinder::BindAll(toolkit);
    PkgLoading::UI_Loading* loading = PkgLoading::UI_Loading::CreateInstance(toolkit);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(std::string(PkgLoading::UI_Loading::URL), "ui://24cmzxr3zxwx0");
    ASSERT_NE(loading->m_WidgetLogo, nullptr);
    ASSERT_NE(loading->m_Prog_loading, nullptr);
    // With a maximum of 100 the value 42 is 42 percent, which the bar writes into its title child.
    loading->m_Prog_loading->SetMax(100);
    loading->m_Prog_loading->SetValue(42);
    EXPECT_EQ(loading->m_Prog_loading->GetChild("title")->GetText(), "42%");
}

TEST_F(BindingsFixture, TipWidgetIsALabelWithItsText)
{
    Add("PkgCommon");
    PkgCommon::PkgCommonBinder::BindAll(toolkit);
    PkgCommon::UI_TipWidget* tip = PkgCommon::UI_TipWidget::CreateInstance(toolkit);
    ASSERT_NE(tip, nullptr);
    EXPECT_NE(dynamic_cast<Gui::Label*>(tip), nullptr);
    EXPECT_NE(tip->m_Txt_info, nullptr);
}

} // namespace
