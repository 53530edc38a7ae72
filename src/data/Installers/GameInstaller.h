// The composition root of the game scene: the one place that lists the game's services.
#pragma once

#include "data/Config/BuiltInResources.h"
#include "di/Injector.h"
#include "di/Installer.h"
#include "engine/Component.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Assets
{
class PrefabInstantiator;
}

namespace Bridge
{
class ClassRegistry;
}

namespace Framework::ABSystem
{
class AssetBundleSystem;
}

namespace Framework::Persist
{
class PersistSystem;
}

namespace Game
{

namespace Helpers
{
class IClock;
}

// A component of the game scene's context object. Run in the game scene's child container, it
// makes the built-in resources, the scene and the template instantiator available, then runs
// the installers of the game in their fixed order. Services that are not part of the game yet
// have no binding; each installer binds exactly what exists.
class GameInstaller : public Engine::Component, public Di::Installer
{
public:
    GameInstaller();
    ~GameInstaller() override;

    void Inject(Di::Injector& in);
    void InstallBindings() override;
    // The clock the game container binds, given before the scene installs (tests fix the date
    // with it); the device's clock when none is given.
    void UseClock(std::shared_ptr<Helpers::IClock> clock) { _clock = std::move(clock); }

private:
    Framework::ABSystem::AssetBundleSystem* _abLoadSystem = nullptr;
    std::shared_ptr<Helpers::IClock> _clock;
    std::unique_ptr<Config::BuiltInResources> _resources;
    std::unique_ptr<Assets::PrefabInstantiator> _instantiator;
    std::unique_ptr<Bridge::ClassRegistry> _classRegistry;
};

// The SDK services: analytics, social sign-in, purchases, advertisements.
class SDKInstaller : public Di::Installer
{
public:
    void InstallBindings() override;
};

// TouchController.
class TouchInstaller : public Di::Installer
{
public:
    void InstallBindings() override;
};

// The other controllers in their order; those not part of the game yet are skipped.
class OtherInstaller : public Di::Installer
{
public:
    void Inject(Di::Injector& in);
    void InstallBindings() override;

private:
    Framework::Persist::PersistSystem* _persistSystem = nullptr;
};

} // namespace Game
