// The helpers the meta panels share.
#include "ui_meta/MetaPanels.h"

#include "ui/Toolkit.h"
#include "ui_shell/UIController.h"

namespace Game::UI::Meta
{

bool GamePanelExists(Gui::Toolkit& toolkit)
{
    return toolkit.GetRoot().GetChild(UIController::UI_GAME) != nullptr;
}

} // namespace Game::UI::Meta
