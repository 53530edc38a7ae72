// The bindings of the services of this module, for the game scene's installers.
#pragma once

#include <memory>

namespace Di
{
class Container;
}

namespace Engine
{
class Application;
}

namespace Sdk
{
class StandIns;
}

namespace Game::UI
{
class UIPanelRoutes;
}

namespace Game::Services
{

// The panel classes of this module in the UI's routes: "InstTip" and "InstTipPanel", the
// interstitial notices.
void SetPanelRoutes(UI::UIPanelRoutes& routes);

// Binds the run's web client and platform stand-ins (Web::HttpClient, Sdk::StandIns and each
// platform interface they implement); both run every frame of `application` from then on.
void BindPlatform(Di::Container& container, Engine::Application& application);
// Binds each platform interface to its stand-in in `standIns` (and the set itself).
void BindStandIns(Di::Container& container, const std::shared_ptr<Sdk::StandIns>& standIns);

// The player database's records of granted store transactions.
void BindPurchaseRecords(Di::Container& container);
// The SDK installer's services, in their order: AnalysisController, UserController,
// PurchaseController, ADController.
void BindSDKServices(Di::Container& container);

// The other-services installer's controllers of this module, one call each at its place; the
// event log's reading of the level in play (LevelDataController) is bound with BindLevelLogFields.
void BindLevelLogFields(Di::Container& container);
void BindInfoController(Di::Container& container);
void BindDictionaryController(Di::Container& container);
void BindNotificationController(Di::Container& container);
void BindGiftController(Di::Container& container);
void BindToolController(Di::Container& container);
void BindLimitGiftController(Di::Container& container);
void BindInduceController(Di::Container& container);

} // namespace Game::Services
