// The bindings of the services of this module, for the game scene's installers.
#pragma once

namespace Di
{
class Container;
}

namespace Engine
{
class Application;
}

namespace Game::Services
{

// Binds the run's web client and platform stand-ins (Web::HttpClient, Sdk::StandIns and each
// platform interface they implement); both run every frame of `application` from then on.
void BindPlatform(Di::Container& container, Engine::Application& application);

// The SDK installer's services, in their order: AnalysisController, UserController,
// PurchaseController (with its transaction records), ADController.
void BindSDKServices(Di::Container& container);

// The other-services installer's controllers of this module, one call each at its place.
void BindInfoController(Di::Container& container);
void BindNotificationController(Di::Container& container);
void BindGiftController(Di::Container& container);
void BindToolController(Di::Container& container);
void BindLimitGiftController(Di::Container& container);
void BindInduceController(Di::Container& container);

} // namespace Game::Services
