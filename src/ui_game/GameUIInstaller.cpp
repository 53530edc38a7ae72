#include "ui_game/GameUIInstaller.h"

#include "di/Container.h"
#include "ui/Toolkit.h"
#include "ui_game/ItemEx/UI_WidgetCustomTxt.h"
#include "ui_game/ItemEx/UI_WidgetGetIt.h"
#include "ui_game/ItemEx/UI_WidgetWorldVerList.h"
#include "ui_game/Panel/UIGame.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIPanelRoutes.h"

namespace Game::UI
{

void BindGameItems(Gui::Toolkit& toolkit)
{
    toolkit.SetItemClass<ItemEx::UI_WidgetWorldVerList>(PkgGame::UI_WidgetWorldVerList::URL);
    toolkit.SetItemClass<ItemEx::UI_WidgetWordPoint>(PkgGame::UI_WidgetWordPoint::URL);
    toolkit.SetItemClass<ItemEx::UI_WidgetCustomTxt>(PkgGame::UI_WidgetCustomTxt::URL);
    toolkit.SetItemClass<ItemEx::UI_WidgetGetIt>(PkgGame::UI_WidgetGetIt::URL);
}

void InstallGameUI(UIPanelRoutes& routes)
{
    routes.Set<Panel::UIGame>(UIController::UI_GAME);
    routes.AddItemClasses(UIController::PKG_GAME, &BindGameItems);
}

void InstallGameUI(Di::Container& container)
{
    InstallGameUI(container.Resolve<UIPanelRoutes>());
}

} // namespace Game::UI
