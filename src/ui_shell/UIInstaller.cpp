// The UI shell's bindings in the game scene's container.
#include "ui_shell/UIInstaller.h"

#include "di/Container.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/Panel/UILoading.h"
#include "ui_shell/Panel/UITopPanel.h"
#include "ui_shell/Panel/UITutorial.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIPanelRoutes.h"
#include "ui_shell/UIRunState.h"
#include "ui_shell/WelcomeBackPopup.h"

#include <memory>

namespace Game::UI
{

// Fills the table that ties panel names to panel classes, then binds it in the container with the
// UI's controllers, popup and run state. InstallBindings calls SetDefaultRoutes before it binds
// the table, so whoever resolves it finds these routes in place.
void UIInstaller::SetDefaultRoutes(UIPanelRoutes& routes)
{
    using namespace Panel;
    routes.Set<UILoading>(UIController::UI_LOADING);
    routes.Set<UITopPanel>(UIController::UI_TOP);
    routes.Set<UITutorial>(UIController::UI_TUTORIAL);
}

void UIInstaller::InstallBindings()
{
    Di::Container& container = GetContainer();
    auto routes = std::make_shared<UIPanelRoutes>();
    SetDefaultRoutes(*routes);
    container.Bind<UIPanelRoutes>().FromInstance(routes);
    // One call names the class and its interfaces together, so they all resolve to the same
    // controller.
    container
        .BindWithInterfaces<UIController, IUIState, Controllers::IStageCamera, Di::IInitializable,
                            Di::ITickable, Di::IDisposable>()
        .AsSingle();
    container.BindWithInterfaces<GlobalUIController, IGlobalUI, Di::IInitializable, Di::IDisposable>()
        .AsSingle();
    container.BindWithInterfaces<WelcomeBackPopup, IWelcomeBackPopup>().AsSingle();
    // Single, so a change to FirstEnterMain is seen by everyone who resolves it.
    container.Bind<UIRunState>().AsSingle();
}

} // namespace Game::UI
