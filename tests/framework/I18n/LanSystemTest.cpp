// The language-text service, and the installers of the framework's UI and language services.
#include "di/Container.h"
#include "framework/ABSystem/AssetBundleSystemInstaller.h"
#include "framework/I18n/I18NInstaller.h"
#include "framework/UI/UIInstaller.h"
#include "ui/Package.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

namespace
{

TEST(LanSystem, GetLanGivesTheKeyItself)
{
    Framework::I18n::LanSystem lan;
    // Empty, single-word, spaced and multi-byte UTF-8 keys, so a lookup that trimmed, split or
    // re-encoded its key would be noticed.
    for (const char* key : {"", "NetworkError", "All the words have been prompted", "关卡完成"})
    {
        EXPECT_EQ(lan.GetLan(key), key);
    }
}

TEST(FrameworkInstallers, BindLanSystemAndUISystemOnce)
{
    Gui::Toolkit toolkit;
    // The folder does not exist and the container is never initialised, so binding and resolving
    // must work without reading a bundle.
    Framework::ABSystem::AssetBundleSystemInstaller assets("/nonexistent");
    Di::Container container;
    container.Install(assets);
    // The container gets the test's own toolkit. Toolkit and installer are declared before the
    // container, so they are destroyed after it.
    container.Bind<Gui::Toolkit>().FromComponent(toolkit);
    container.Install<Framework::I18n::I18NInstaller>();
    container.Install<Framework::UI::UIInstaller>();
    // Two lookups must give the same address; a binding that creates an object per request would
    // fail here.
    EXPECT_EQ(&container.Resolve<Framework::I18n::LanSystem>(),
              &container.Resolve<Framework::I18n::LanSystem>());
    EXPECT_NE(container.TryResolve<Framework::UI::UISystem>(), nullptr);
    EXPECT_NE(container.TryResolve<Framework::UI::IUIBundleLoader>(), nullptr);
}

} // namespace

namespace
{

TEST(FrameworkInstallers, PanelPackageLoadsFromTheShippedBundle)
{
    Gui::Toolkit toolkit;
    Framework::ABSystem::AssetBundleSystemInstaller assets(PLINDOR_DATA_DIR);
    Di::Container container;
    container.Install(assets);
    container.Bind<Gui::Toolkit>().FromComponent(toolkit);
    container.Install<Framework::UI::UIInstaller>();
    // Real data is loaded below, so the container is initialised first, which the binding test
    // above does without, and disposed at the end.
    container.Initialize();
    auto& ui = container.Resolve<Framework::UI::UISystem>();
    Gui::Package* package = ui.AddPackage("UIPackages/PkgLoading/PkgLoading");
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(package->Id(), "24cmzxr3");
    // Creating an object by package and item name shows that the package's content is usable in
    // the toolkit, not only that the package is registered.
    EXPECT_NE(toolkit.CreateObject("PkgLoading", "Loading"), nullptr);
    // Ends the only hold on the package, so the toolkit drops it. The package pointer must not be
    // used from here on.
    ui.UnloadPackage("UIPackages/PkgLoading/PkgLoading");
    EXPECT_EQ(toolkit.GetPackageByName("PkgLoading"), nullptr);
    container.Dispose();
}

} // namespace
