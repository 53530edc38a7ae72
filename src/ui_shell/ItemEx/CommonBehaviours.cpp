// The registrations of the common and game packages' classes with behaviour.
#include "ui_shell/ItemEx/CommonBehaviours.h"

#include "ui/Toolkit.h"
#include "ui_shell/ItemEx/ThemeWidgets.h"
#include "ui_shell/ItemEx/UI_BtnIcon_small.h"
#include "ui_shell/ItemEx/UI_CommonDailyItem.h"
#include "ui_shell/ItemEx/UI_WidgetEvaluate.h"
#include "ui_shell/ItemEx/UI_WidgetInduceAd.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"
#include "ui_shell/ItemEx/UI_WidgetSpecicalGoldReward.h"

namespace Game::UI::ItemEx
{

// Tells the toolkit which C++ class to make for items of two UI packages, with one function for
// each package. A SetItemClass call pairs a behaviour class, given as the template argument, with
// the URL constant of the plain binding class of the same name in PkgCommon or PkgGame. The
// functions keep no state of their own; they change only the toolkit passed in.
void BindCommonBehaviours(Gui::Toolkit& toolkit)
{
    // Unqualified, the name means the ItemEx class; the PkgCommon class of the same name supplies
    // the URL.
    toolkit.SetItemClass<UI_WidgetPanelTop>(PkgCommon::UI_WidgetPanelTop::URL);
    toolkit.SetItemClass<UI_BtnIcon_small>(PkgCommon::UI_BtnIcon_small::URL);
    toolkit.SetItemClass<UI_theme_Btn1Bg>(PkgCommon::UI_theme_Btn1Bg::URL);
    toolkit.SetItemClass<UI_theme_Btn2Bg>(PkgCommon::UI_theme_Btn2Bg::URL);
    toolkit.SetItemClass<UI_theme_Btn3Bg>(PkgCommon::UI_theme_Btn3Bg::URL);
    toolkit.SetItemClass<UI_theme_Btn4Bg>(PkgCommon::UI_theme_Btn4Bg::URL);
    toolkit.SetItemClass<UI_theme_Btn5Bg>(PkgCommon::UI_theme_Btn5Bg::URL);
    toolkit.SetItemClass<UI_theme_LabBlock>(PkgCommon::UI_theme_LabBlock::URL);
    toolkit.SetItemClass<UI_themeBgBig>(PkgCommon::UI_themeBgBig::URL);
    toolkit.SetItemClass<UI_themeBgMIddle>(PkgCommon::UI_themeBgMIddle::URL);
    toolkit.SetItemClass<UI_themeBgSmall>(PkgCommon::UI_themeBgSmall::URL);
    toolkit.SetItemClass<UI_WidgetBg>(PkgCommon::UI_WidgetBg::URL);
    // The popups and the day badge.
    toolkit.SetItemClass<UI_WidgetEvaluate>(PkgCommon::UI_WidgetEvaluate::URL);
    toolkit.SetItemClass<UI_WidgetSpecicalGoldReward>(PkgCommon::UI_WidgetSpecicalGoldReward::URL);
    toolkit.SetItemClass<UI_WidgetInduceAd>(PkgCommon::UI_WidgetInduceAd::URL);
    toolkit.SetItemClass<UI_CommonDailyItem>(PkgCommon::UI_CommonDailyItem::URL);
}

void BindGameBehaviours(Gui::Toolkit& toolkit)
{
    // A behaviour class for a game package item takes its URL from PkgGame, not PkgCommon.
    toolkit.SetItemClass<UI_T_LabWord>(PkgGame::UI_T_LabWord::URL);
}

} // namespace Game::UI::ItemEx
