// The generated bindings of the shipped packages.
#include <gtest/gtest.h>

#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "bindings/PkgLoading/PkgLoadingBindings.h"
#include "ui/Package.h"

namespace
{

using namespace Game::UI;

struct BindingsFixture : ::testing::Test
{
    void Add(const std::string& name)
    {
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
    EXPECT_EQ(top->Parent(), nullptr);
    ASSERT_NE(top->m_BtnShop, nullptr);
    ASSERT_NE(top->m_BtnShop->m_BtnIcon, nullptr);
    EXPECT_NE(dynamic_cast<PkgCommon::UI_theme_Btn5Bg*>(top->m_BtnShop->m_BtnIcon->m_btnbg), nullptr);
    EXPECT_NE(top->m_BtnSet->m_btnbg, nullptr);
    EXPECT_NE(top->m_GroupTRight, nullptr);
    EXPECT_NE(top->m_BtnShop->m_EffShow, nullptr);
    EXPECT_EQ(std::string(PkgCommon::UI_WidgetPanelTop::URL), "ui://r85ivp9lfwg33e");
    EXPECT_EQ(toolkit.GetItemURL("PkgCommon", "WidgetPanelTop"), PkgCommon::UI_WidgetPanelTop::URL);
}

TEST_F(BindingsFixture, CreateInstanceBeforeTheBinderFails)
{
    Add("PkgCommon");
    EXPECT_EQ(PkgCommon::UI_BtnGotIt::CreateInstance(toolkit), nullptr);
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
