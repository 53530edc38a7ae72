// The theme-aware widgets: pictures by colour set, the themed background's cross-fade, the fallback.
#include "ui_shell/ItemEx/ThemeWidgets.h"

#include "ShellFixture.h"
#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "data/Config/ConfigController.h"
#include "framework/ABSystem/Asset.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "ui/Loader.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"

#include <functional>

namespace
{
using namespace Game::UI::ItemEx;

// The first object under `root` (depth first) of class T.
template <class T> T* FindFirst(Gui::Component& root)
{
    // A child is tested before its own children, so a match hides whatever lies beneath it. The
    // root itself is not tested, and null means that nothing below it is a T.
    for (Gui::Object* child : root.Children())
    {
        if (auto* found = dynamic_cast<T*>(child))
        {
            return found;
        }
        if (auto* component = dynamic_cast<Gui::Component*>(child))
        {
            if (T* deeper = FindFirst<T>(*component))
            {
                return deeper;
            }
        }
    }
    return nullptr;
}
} // namespace

// The number replaces {0} at the start or in the middle of a name. Two digits must work as well,
// because touched pictures use the colour set plus 10.
TEST(ThemeItemName, PatternsTakeTheColourSet)
{
    EXPECT_EQ(ThemeItemName("t{0}_img_btn1", 2), "t2_img_btn1");
    EXPECT_EQ(ThemeItemName("theme_title_t{0}_bg2", 3), "theme_title_t3_bg2");
    EXPECT_EQ(ThemeItemName("t{0}_block", 11), "t11_block");
}

TEST_F(ShellFixture, ButtonBackgroundsFollowTheColourSetsOfEachTheme)
{
    auto* btn1 = dynamic_cast<UI_theme_Btn1Bg*>(toolkit.CreateObject("PkgCommon", "theme_Btn1Bg"));
    auto* btn2 = dynamic_cast<UI_theme_Btn2Bg*>(toolkit.CreateObject("PkgCommon", "theme_Btn2Bg"));
    auto* btn3 = dynamic_cast<UI_theme_Btn3Bg*>(toolkit.CreateObject("PkgCommon", "theme_Btn3Bg"));
    ASSERT_NE(btn1, nullptr);
    ASSERT_NE(btn2, nullptr);
    ASSERT_NE(btn3, nullptr);
    for (Game::UI::ItemEx::ThemeWidget* widget : std::initializer_list<ThemeWidget*>{btn1, btn2, btn3})
    {
        Container()->Inject(*widget);
        widget->Initialize();
    }
    // A theme's id is not its colour set: the set comes from btnnormalcolor in the theme's row, so
    // the expected names are built from the row after each change.
    for (int theme : {2, 5, 1003})
    {
        data->SetThemeId(theme, true);
        const int normal =
            Container()->Resolve<Game::Config::ConfigController>().GetCurThemeConfigData()->btnnormalcolor;
        EXPECT_EQ(btn1->IconNormal(), "t" + std::to_string(normal) + "_img_btn1") << theme;
        // A normal set of 2, for example, gives t2_img_btn1 at rest and t12_img_btn1 when touched.
        EXPECT_EQ(btn1->IconClick(), "t" + std::to_string(normal + 10) + "_img_btn1") << theme;
        EXPECT_FALSE(btn1->m_iconbgNormal->URL().empty());
        EXPECT_FALSE(btn1->m_iconbgTouch->URL().empty());
        // The third background shows the second's pictures.
        EXPECT_EQ(btn3->m_iconbgNormal->URL(), btn2->m_iconbgNormal->URL()) << theme;
        EXPECT_EQ(btn3->m_iconbgTouch->URL(), btn2->m_iconbgTouch->URL()) << theme;
    }
    // These widgets were never added to a parent, so the test disposes of them itself.
    btn1->Dispose();
    btn2->Dispose();
    btn3->Dispose();
    // Disposed widgets follow no more theme changes (and nothing fails).
    data->SetThemeId(2, true);
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShellFixture, AThemeWithoutARowFallsBackToThemeOne)
{
    UI_WidgetPanelTop* top = global->GetWidgetPanelTop();
    auto* setBg = dynamic_cast<UI_theme_Btn4Bg*>(top->m_BtnSet->m_btnbg);
    ASSERT_NE(setBg, nullptr);
    // Leaves the starting theme first, so the change to 4242 has something to replace. The log is
    // then cleared, so the message found below can only come from that change.
    data->SetThemeId(3, true);
    log.clear();
    data->SetThemeId(4242, true);
    EXPECT_EQ(setBg->IconNormal(), "t1_img_btn4");
    EXPECT_NE(std::find_if(log.begin(), log.end(),
                           [](const std::string& l)
                           { return l.find("theme 1 is shown") != std::string::npos; }),
              log.end());
}

TEST_F(ShellFixture, ThemedBackgroundCrossFadesAndGivesEverythingBack)
{
    // Waits until loading has given way to the home panel, which holds the background.
    Steps(110);
    Gui::Component* home = dynamic_cast<Gui::Component*>(toolkit.GetRoot().GetChild("Main"));
    ASSERT_NE(home, nullptr);
    UI_WidgetBg* bg = FindFirst<UI_WidgetBg>(*home);
    ASSERT_NE(bg, nullptr);
    ASSERT_NE(bg->m_Lod_Bg->Texture(), nullptr);
    EXPECT_EQ(bg->m_Lod_Bg2->Texture(), nullptr);
    auto& assets = Container()->Resolve<Framework::ABSystem::AssetBundleSystem>();
    // Adds up the references to background textures over the loaded assets. At rest one loader
    // shows one texture, so the sum is 1; a higher number would mean that an old texture was not
    // given back.
    const auto held = [&assets]
    {
        int count = 0;
        for (const auto& asset : assets.Assets())
        {
            count +=
                asset->References() > 0 && asset->AssetPath().find("Texture/BackGround") != std::string::npos
                    ? asset->References()
                    : 0;
        }
        return count;
    };
    EXPECT_EQ(held(), 1);
    // First change: into the second loader; the UI takes no touch for the fade.
    data->SetThemeId(2, true);
    // Touch is already off when SetThemeId returns, before any frame has run.
    EXPECT_FALSE(toolkit.GetRoot().Touchable());
    EXPECT_NE(bg->m_Lod_Bg2->Texture(), nullptr);
    // 0.55 s is 33 toolkit frames, enough for the fade to end. The loaders have then swapped
    // roles: the second keeps its texture and the first is empty.
    UiTime(0.55f);
    EXPECT_TRUE(toolkit.GetRoot().Touchable());
    EXPECT_EQ(bg->m_Lod_Bg->Texture(), nullptr);
    EXPECT_EQ(held(), 1);
    // Second change: back into the first; a third one mid-fade ends the second where it is.
    data->SetThemeId(3, true);
    EXPECT_NE(bg->m_Lod_Bg->Texture(), nullptr);
    UiTime(0.2f);
    // Comes 12 frames into the running fade. Only the number of references is checked afterwards,
    // so either loader may end up with the texture.
    data->SetThemeId(4, true);
    UiTime(0.55f);
    EXPECT_TRUE(toolkit.GetRoot().Touchable());
    EXPECT_EQ(held(), 1);
    // Disposed in the middle of a fade: touch comes back and every texture is given back.
    data->SetThemeId(5, true);
    EXPECT_FALSE(toolkit.GetRoot().Touchable());
    bg->Dispose();
    EXPECT_TRUE(toolkit.GetRoot().Touchable());
    EXPECT_EQ(held(), 0);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ShellFixture, WordLabelKeepsItsSelectedColourThroughThemeChanges)
{
    auto* label = dynamic_cast<UI_T_LabWord*>(toolkit.CreateObject("PkgGame", "T_LabWord"));
    ASSERT_NE(label, nullptr);
    // Made at run time outside a panel: injected and initialised by the UI controller.
    ui->DynamicItemInject(*label);
    EXPECT_EQ(label->GetIcon(), toolkit.GetItemURL("PkgCommon", "t1_img_btn3"));
    label->ShowSelected();
    EXPECT_EQ(label->GetIcon(), toolkit.GetItemURL("PkgCommon", "lab_preview"));
    EXPECT_EQ(label->TitleColor(), label->SelectedColor());
    data->SetThemeId(2, true);
    // The theme change replaces the selected picture lab_preview with the theme's own t2_img_btn3,
    // while the title keeps its selected colour: picture and title do not follow the same rule.
    EXPECT_EQ(label->GetIcon(), toolkit.GetItemURL("PkgCommon", "t2_img_btn3"));
    EXPECT_EQ(label->TitleColor(), label->SelectedColor());
    label->Dispose();
}
