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
    // registry come from the enclosing containers; without a registry the facade reaches no
    // library, without settings the library is started without its app key.
    void Inject(Di::Injector& in)
    {
        in(_settings, Di::Optional);
        in(_classRegistry, Di::Optional);
    }

    void InstallBindings() override;

    // Binds the player state as its class alone, and as the shown theme of the configuration.
    static void BindGlobalDataController(Di::Container& container);

private:
    template <DocDb::Record T> void BindPlayerCollection();
    // The problem of the stored player record of type T and id 1 as a sentence part; empty when it
    // is absent or reads back whole and in range.
    template <DocDb::Record T> std::string StoredProblem(Framework::Persist::PersistSystem& persist) const;
    // Ends the start (status 1, the player's file closed unchanged) when a stored player record
    // cannot be read back whole: a new player's values would otherwise be played and saved over it.
    void RefuseDamagedRecords();
    // Makes the game's level-content facade over the bridge, binds it (a single instance owned by
    // this container) and calls initSDK.
    void StartLevelContentLibrary();

    Engine::Settings* _settings = nullptr;
    Bridge::ClassRegistry* _classRegistry = nullptr;
};

} // namespace Game::Entity
