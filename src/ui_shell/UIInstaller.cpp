#include "ui_shell/UIInstaller.h"

#include <memory>

#include "di/Container.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/Panel/PlaceholderPanels.h"
#include "ui_shell/Panel/UILoading.h"
#include "ui_shell/Panel/UIMain.h"
#include "ui_shell/Panel/UITopPanel.h"
#include "ui_shell/Panel/UITutorial.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIPanelRoutes.h"
#include "ui_shell/WelcomeBackPopup.h"
#include "ui_shell/UIRunState.h"

namespace Game::UI
{

void UIInstaller::SetDefaultRoutes(UIPanelRoutes& routes)
{
    using namespace Panel;
    routes.Set<UILoading>(UIController::UI_LOADING);
    routes.Set<UIMain>(UIController::UI_MAIN);
    routes.Set<UIGame>(UIController::UI_GAME);
    routes.Set<UILevel>(UIController::UI_LEVEL);
    routes.Set<UISetting>(UIController::UI_SETTING);
    routes.Set<UIWords>(UIController::UI_WORDS);
    routes.Set<UIShop>(UIController::UI_SHOP);
    routes.Set<UITheme>(UIController::UI_THEME);
    routes.Set<UITopPanel>(UIController::UI_TOP);
    routes.Set<UIDaily>(UIController::UI_DAILY);
    routes.Set<UITutorial>(UIController::UI_TUTORIAL);
    routes.Set<UILimitGiftPanel>(UIController::UI_LIMITGIFTPANEL);
    routes.Set<UIDailyUnlockTip>(UIController::UI_DailyUnlockTip);
    routes.Set<UIGift>(UIController::UI_GIFT);
}

void UIInstaller::InstallBindings()
{
    Di::Container& container = GetContainer();
    auto routes = std::make_shared<UIPanelRoutes>();
    SetDefaultRoutes(*routes);
    container.Bind<UIPanelRoutes>().FromInstance(routes);
    container.BindWithInterfaces<UIController, IUIState, Controllers::IStageCamera, Di::IInitializable, Di::ITickable,
                                 Di::IDisposable>()
        .AsSingle();
    container.BindWithInterfaces<GlobalUIController, IGlobalUI, Di::IInitializable, Di::IDisposable>().AsSingle();
    container.BindWithInterfaces<WelcomeBackPopup, IWelcomeBackPopup>().AsSingle();
    container.Bind<UIRunState>().AsSingle();
}

} // namespace Game::UI
