// The game scene's installer of the player records, their collections, the level-content
// getters, the player state service and the level and calendar records.
#pragma once

#include "bridge/JavaObject.h"
#include "data/Entity/DailyRecords.h"
#include "data/Entity/PlayerRecords.h"
#include "di/Container.h"
#include "di/Installer.h"
#include "docdb/Collection.h"
#include "engine/Settings.h"
#include "framework/Persist/PersistSystem.h"

namespace Game::Entity
{

// Runs third in the game scene. Every collection here is a single instance taken from the
// player database of PersistSystem (project container); every record of id 1 is read at its
// first injection, or created with its first-run values and inserted (EntityFactories), and is
// supplied only to its owner. Relies on the player database being open when the game scene
// loads; no database error is caught here.
class EntityInstaller : public Di::Installer
{
public:
    // The settings (the library's app key, channel id and proxy class name) and the bridge's class
    // registry come from the project container; without a registry the facade keeps the platform
    // it was given at start-up, without settings the library is started without its app key.
    void Inject(Di::Injector& in)
    {
        in(_settings, Di::Optional);
        in(_classRegistry, Di::Optional);
    }

    void InstallBindings() override;

private:
    template <DocDb::Record T> void BindPlayerCollection();
    // Points the facade at the bridge (when a registry is bound) and calls initSDK.
    void StartLevelContentLibrary();

    Engine::Settings* _settings = nullptr;
    Bridge::ClassRegistry* _classRegistry = nullptr;
};

} // namespace Game::Entity
