// The service bindings.
#include "services/Installers/ServiceBindings.h"

#include "di/Container.h"
#include "engine/Application.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "framework/Persist/PersistCollections.h"
#include "sdk/StandIns.h"
#include "services/Controllers/ADController.h"
#include "services/Controllers/GiftController.h"
#include "services/Controllers/InduceController.h"
#include "services/Controllers/InfoController.h"
#include "services/Controllers/LevelLogFields.h"
#include "services/Controllers/LimitGiftController.h"
#include "services/Controllers/NotificationController.h"
#include "services/Controllers/ToolController.h"
#include "services/Dictionary/DictionaryController.h"
#include "services/Installers/StandInStyle.h"
#include "services/Panel/UIInstPanel.h"
#include "services/Panel/UIInstTip.h"
#include "services/SDK/AnalysisController.h"
#include "services/SDK/PurchaseController.h"
#include "services/SDK/UserController.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIPanelRoutes.h"
#include "web/HttpClient.h"

namespace Game::Services
{

void BindPlatform(Di::Container& container, Engine::Application& application)
{
    auto http = std::make_shared<Web::HttpClient>();
    http->PollEachFrame(application);
    container.Bind<Web::HttpClient>().FromInstance(http);
    // The third argument is true when the application has a screen, so a headless run gets false
    // here.
    auto standIns = std::make_shared<Sdk::StandIns>(
        application.GetSettings(), application.PersistentDataPath(), !application.IsHeadless(),
        Sdk::MillisecondsClock{}, application.Options().identity.name);
    // TryResolve is used because a run without asset bundles is allowed: the block is then skipped
    // and the overlay keeps the style it was built with.
    if (auto* assets = container.TryResolve<Framework::ABSystem::AssetBundleSystem>())
    {
        // The screen size is read once, so the text sizes match the screen as it is during this
        // call; a later resize does not come back here.
        standIns->Overlay().SetStyle(LoadStandInStyle(*assets, application.ScreenSize()));
    }
    // Attached only after the style is set, so the set starts running with its final look.
    standIns->Attach(application);
    BindStandIns(container, standIns);
}

void BindStandIns(Di::Container& container, const std::shared_ptr<Sdk::StandIns>& standIns)
{
    container.Bind<Sdk::StandIns>().FromInstance(standIns);
    container.Bind<Sdk::IAnalyticsSDK>().FromInstance(
        std::shared_ptr<Sdk::IAnalyticsSDK>(standIns, &standIns->Analytics()));
    container.Bind<Sdk::IAttributionSDK>().FromInstance(
        std::shared_ptr<Sdk::IAttributionSDK>(standIns, &standIns->Attribution()));
    container.Bind<Sdk::IAdSDK>().FromInstance(std::shared_ptr<Sdk::IAdSDK>(standIns, &standIns->Ads()));
    container.Bind<Sdk::IStoreSDK>().FromInstance(
        std::shared_ptr<Sdk::IStoreSDK>(standIns, &standIns->Store()));
    container.Bind<Sdk::ISocialLoginSDK>().FromInstance(
        std::shared_ptr<Sdk::ISocialLoginSDK>(standIns, &standIns->SignIn()));
    container.Bind<Sdk::INotificationSDK>().FromInstance(
        std::shared_ptr<Sdk::INotificationSDK>(standIns, &standIns->Notifications()));
    container.Bind<Sdk::IDeviceTools>().FromInstance(
        std::shared_ptr<Sdk::IDeviceTools>(standIns, &standIns->Device()));
}

void BindPurchaseRecords(Di::Container& container)
{
    // The entity type selects the collection, and Writeable asks for access that can add records,
    // not just read them.
    Framework::Persist::BindPersistCollection<SDK::PurchaseTransactionEntity>(
        container, Framework::Persist::ServiceType::Writeable);
}

void BindSDKServices(Di::Container& container)
{
    // One object answers for the class and for each interface listed. That matters here because
    // the controller keeps state between events, such as the player ID and the last T0C value: a
    // second instance would send events without them.
    container
        .BindWithInterfaces<SDK::AnalysisController, Controllers::IAnalysisCoinTrace,
                            Services::IAnalysisEvents, Di::IInitializable, Di::IDisposable>()
        .AsSingle();
    container.BindWithInterfaces<SDK::UserController, Di::IInitializable, Di::IDisposable>().AsSingle();
    container.BindWithInterfaces<SDK::PurchaseController, Di::IInitializable, Di::IDisposable>().AsSingle();
    // The concrete class has to stay bound beside its interfaces, since UIInstTip injects
    // ADController itself and does not mark it optional.
    container
        .BindWithInterfaces<Controllers::ADController, Controllers::IBannerRequest, UI::IRewardVideo,
                            Services::IInterstitials, Di::IInitializable, Di::ITickable, Di::IDisposable>()
        .AsSingle();
}

void BindLevelLogFields(Di::Container& container)
{
    // No lifecycle interface is listed, so this binding gives the container nothing to initialize,
    // tick or dispose.
    container.BindWithInterfaces<Controllers::LevelDataLogFields, Controllers::ILevelLogFields>().AsSingle();
}

void BindInfoController(Di::Container& container)
{
    // AnalysisController and UIInstTip take this controller as optional. Without the binding they
    // still work, but T0C reports "F" as "0" and coins spent on ad-free time are not logged.
    container
        .BindWithInterfaces<Controllers::InfoController, Controllers::IInfoCoinLog,
                            Controllers::IInfoMatchLog, Services::ILevelEventLog, Di::IInitializable,
                            Di::ITickable, Di::IDisposable>()
        .AsSingle();
}

void BindDictionaryController(Di::Container& container)
{
    // Bound under its own class only, so users have to ask for DictionaryController by name.
    container.Bind<Dictionary::DictionaryController>().AsSingle();
}

void BindNotificationController(Di::Container& container)
{
    container
        .BindWithInterfaces<Controllers::NotificationController, Di::IInitializable, Di::ITickable,
                            Di::IDisposable>()
        .AsSingle();
}

void BindGiftController(Di::Container& container)
{
    container.BindWithInterfaces<Controllers::GiftController, Di::IInitializable, Di::IDisposable>()
        .AsSingle();
}

void BindToolController(Di::Container& container)
{
    container
        .BindWithInterfaces<Controllers::ToolController, UI::IStorePage, Di::IInitializable,
                            Di::IDisposable>()
        .AsSingle();
}

void BindLimitGiftController(Di::Container& container)
{
    container
        .BindWithInterfaces<Controllers::LimitGiftController, Services::IOfferRequests, Di::IInitializable,
                            Di::ITickable, Di::IDisposable>()
        .AsSingle();
}

void BindInduceController(Di::Container& container)
{
    // UIInstTip needs this controller without the optional mark: it reads the coin price and both
    // ad-free durations from it.
    container
        .BindWithInterfaces<Controllers::InduceController, Controllers::IInduceRecords, UI::IOfferRecords,
                            Services::IDailyUnlockRule, Di::IInitializable, Di::IDisposable>()
        .AsSingle();
}

void SetPanelRoutes(UI::UIPanelRoutes& routes)
{
    // The names run crosswise: UIInstPanel closes itself as "InstTip", and UIInstTip closes itself
    // as "InstTipPanel". Swapping the classes in these two routes would open one panel while the
    // close signal names the other.
    routes.Set<UI::Panel::UIInstPanel>(UI::UIController::UI_INSTTIP);
    routes.Set<UI::Panel::UIInstTip>(UI::UIController::UI_INSTTIP_Dialog);
}

} // namespace Game::Services
