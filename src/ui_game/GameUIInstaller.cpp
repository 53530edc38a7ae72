// The in-game UI's routes and the game package's classes with behaviour.
#include "ui_game/GameUIInstaller.h"

#include "di/Container.h"
#include "ui/Toolkit.h"
#include "ui_game/ItemEx/UI_WidgetCustomTxt.h"
#include "ui_game/ItemEx/UI_WidgetGetIt.h"
#include "ui_game/ItemEx/UI_WidgetWorldVerList.h"
#include "ui_game/Panel/UIGame.h"
#include "ui_game/PkgGame/UI_WidgetBonus.h"
#include "ui_game/PkgGame/UI_WidgetDictionary.h"
#include "ui_game/PkgGame/UI_WidgetParrot.h"
#include "ui_game/PkgGame/UI_WidgetPicture.h"
#include "ui_game/PkgGame/UI_WidgetQuotes.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIPanelRoutes.h"

namespace Game::UI
{

// Connects the game panel and its item widgets to the UI in two stages. InstallGameUI only records
// the panel's class and a pointer to BindGameItems; the item classes are set when the package's
// bind step calls that function. Each class is set under the URL of its plain binding, so items
// made from that URL get the behaviour class, and a plain binding set afterwards would undo this.
void BindGameItems(Gui::Toolkit& toolkit)
{
    toolkit.SetItemClass<ItemEx::UI_WidgetWorldVerList>(PkgGame::UI_WidgetWorldVerList::URL);
    toolkit.SetItemClass<ItemEx::UI_WidgetWordPoint>(PkgGame::UI_WidgetWordPoint::URL);
    toolkit.SetItemClass<ItemEx::UI_WidgetCustomTxt>(PkgGame::UI_WidgetCustomTxt::URL);
    toolkit.SetItemClass<ItemEx::UI_WidgetGetIt>(PkgGame::UI_WidgetGetIt::URL);
    // The dictionary, bonus-word, parrot, picture and quotation widgets.
    toolkit.SetItemClass<ItemEx::UI_WidgetBonus>(PkgGame::UI_WidgetBonus::URL);
    toolkit.SetItemClass<ItemEx::UI_WidgetDictionary>(PkgGame::UI_WidgetDictionary::URL);
    toolkit.SetItemClass<ItemEx::UI_WidgetParrot>(PkgGame::UI_WidgetParrot::URL);
    toolkit.SetItemClass<ItemEx::UI_WidgetPicture>(PkgGame::UI_WidgetPicture::URL);
    toolkit.SetItemClass<ItemEx::UI_WidgetQuotes>(PkgGame::UI_WidgetQuotes::URL);
}

void InstallGameUI(UIPanelRoutes& routes)
{
    routes.Set<Panel::UIGame>(UIController::UI_GAME);
    // The function is passed, not called, because the toolkit is supplied only at the bind step.
    routes.AddItemClasses(UIController::PKG_GAME, &BindGameItems);
}

// UIPanelRoutes must already be bound in the container, since it is resolved here at once.
void InstallGameUI(Di::Container& container)
{
    InstallGameUI(container.Resolve<UIPanelRoutes>());
}

} // namespace Game::UI
