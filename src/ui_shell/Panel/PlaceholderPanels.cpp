#include "ui_shell/Panel/PlaceholderPanels.h"

#include "ui_shell/GlobalUIController.h"

namespace Game::UI::Panel
{

void UIMain::Inject(Di::Injector& in)
{
    in(_globalUIController);
}

void UIMain::OnShow(std::shared_ptr<Framework::UI::IUIData>)
{
    _globalUIController->ShowPanelTopWidget(EWidgetTopType::EMain);
}

} // namespace Game::UI::Panel
