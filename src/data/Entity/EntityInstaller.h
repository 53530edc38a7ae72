// The game scene's installer of the player records, their collections, the level-content
// getters, the player state service and the level and calendar records.
#pragma once

#include "data/Entity/DailyRecords.h"
#include "data/Entity/PlayerRecords.h"
#include "di/Container.h"
#include "di/Installer.h"
#include "docdb/Collection.h"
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
    void InstallBindings() override;

    // The collection of T in the player database, from PersistSystem.
    template <DocDb::Record T> static DocDb::Collection<T> CreatePlayerCollection(Di::Container& container)
    {
        return container.Resolve<Framework::Persist::PersistSystem>().GetWriteableCollection<T>();
    }

private:
    template <DocDb::Record T> void BindPlayerCollection();
};

} // namespace Game::Entity
