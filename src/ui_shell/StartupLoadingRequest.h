// Asks for the loading panel once the game scene's services are up, until the game manager does it.
#pragma once

#include "di/Injector.h"
#include "di/LifeCycle.h"

namespace Di
{
class SignalBus;
}

namespace Game::UI
{

// Bound last in the game scene (where the game manager goes): its Initialize fires UISignal "Loading"
// with EShow. The game manager's own Initialize takes this over when it is bound.
class StartupLoadingRequest : public Di::IInitializable
{
public:
    void Inject(Di::Injector& in) { in(_signalBus); }
    void Initialize() override;

private:
    Di::SignalBus* _signalBus = nullptr;
};

} // namespace Game::UI
