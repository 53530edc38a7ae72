// The language-text service and its installer.
#include <gtest/gtest.h>

#include "di/Container.h"
#include "framework/I18n/I18NInstaller.h"
#include "framework/UI/UIInstaller.h"
#include "ui/Toolkit.h"

namespace
{

// The key comes back unchanged, also when it is empty or holds characters outside ASCII.
TEST(LanSystem, GetLanGivesTheKeyItself)
{
    Framework::I18n::LanSystem lan;
    for (const char* key : {"", "NetworkError", "All the words have been prompted", "关卡完成"})
    {
        EXPECT_EQ(lan.GetLan(key), key);
    }
}

TEST(LanSystem, InstallersBindSingleInstances)
{
    // A loader with nothing to load is enough, since the services are only resolved and no panel
    // is opened.
    struct NoBundles : Framework::UI::IUIBundleLoader
    {
        std::shared_ptr<Gui::IPackageFiles> LoadBundle(const std::string&) override { return nullptr; }
        void UnLoadByPath(const std::string&) override {}
    };
    // Bound by reference below, so it is declared before the container and outlives it.
    Gui::Toolkit toolkit;
    Di::Container container;
    container.Bind<Framework::UI::IUIBundleLoader>().FromInstance(std::make_shared<NoBundles>());
    container.Bind<Gui::Toolkit>().FromComponent(toolkit);
    container.Install<Framework::I18n::I18NInstaller>();
    container.Install<Framework::UI::UIInstaller>();
    // Compares addresses: a binding that built a new object per request would give two different
    // ones.
    EXPECT_EQ(&container.Resolve<Framework::I18n::LanSystem>(), &container.Resolve<Framework::I18n::LanSystem>());
    EXPECT_NE(container.TryResolve<Framework::UI::UISystem>(), nullptr);
}

} // namespace
