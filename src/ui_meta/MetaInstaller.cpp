#include "ui_meta/MetaInstaller.h"

#include "di/Container.h"
#include "framework/UI/UISystem.h"
#include "ui/Toolkit.h"
#include "ui_meta/Panel/UILevel.h"
#include "ui_meta/Panel/UISetting.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIPanelRoutes.h"

namespace Game::UI::Meta
{

void MetaInstaller::SetRoutes(UIPanelRoutes& routes)
{
    using namespace Panel;
    routes.Set<UILevel>(UIController::UI_LEVEL);
    routes.Set<UISetting>(UIController::UI_SETTING);
}

void MetaInstaller::InstallBindings()
{
    Di::Container& container = GetContainer();
    SetRoutes(container.Resolve<UIPanelRoutes>());
    container.BindWithInterfaces<MetaItemBehaviours, Di::IInitializable>().AsSingle();
}

void MetaItemBehaviours::Inject(Di::Injector& in)
{
    in(_uiSystem);
    in(_toolkit);
}

void MetaItemBehaviours::Initialize()
{
}

} // namespace Game::UI::Meta
