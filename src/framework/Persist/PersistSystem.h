// The project service that opens the word and player databases and hands out their collections.
#pragma once

#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "docdb/Database.h"
#include "engine/Routine.h"
#include "engine/RoutineHost.h"
#include "framework/Persist/DataFolders.h"
#include "framework/Persist/ReadOnlyService.h"
#include "framework/Persist/ServiceType.h"
#include "framework/Persist/WriteableService.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Framework::Persist
{

// Opens both databases at start-up and hands out typed collections of either. Loading runs as a
// routine on the project's routine host (ProjectManager) and takes at least one frame:
// - the word database is copied from the read-only folder and opened (ReadOnlyService); when
//   neither the shipped file nor the copy of an earlier start can be used, loading ends with
//   LoadFailure() set and IsLoadComplete false;
// - then the player database is opened (WriteableService); when it cannot be opened, is damaged
//   or cannot be written, loading ends the same way, and the start-up must end the run (the
//   player's file is never replaced or changed);
// - otherwise IsLoadComplete turns true, once.
// Collections can be asked for at any time; before loading has finished they are empty. Main
// thread only.
class PersistSystem : public Di::IInitializable, public Di::IDisposable
{
public:
    PersistSystem();
    ~PersistSystem() override;

    void Inject(Di::Injector& in)
    {
        in(_projectManager);
        in(_folders);
    }

    // Creates the two services and starts LoadDB on the routine host.
    void Initialize() override;
    // Stops loading if it still runs, then closes the word database and the player database.
    void Dispose() override;

    // The loading routine (see the class comment); started only by Initialize.
    Engine::Routine LoadDB();

    // True once both databases finished opening and the player database is open.
    bool IsLoadComplete = false;
    // Why loading failed, as a sentence for the player naming the file and what to do; empty
    // otherwise.
    const std::string& LoadFailure() const { return _loadFailure; }

    // The service of `type`: true for ReadOnly and Writeable (once Initialize ran), false and
    // null otherwise.
    bool Get(ServiceType type, Service::DatabaseService*& service) const;

    // Sets `collection` to the typed collection named after T (`name` in the second form) in the
    // database of `type` and returns whether it existed. The collection is handed out either way
    // (an empty one when the database is not open); an unserved kind gives false and a detached
    // collection.
    template <DocDb::Record T> bool GetCollection(ServiceType type, DocDb::Collection<T>& collection) const
    {
        return GetCollection<T>(type, T::DocName, collection);
    }
    template <DocDb::Record T>
    bool GetCollection(ServiceType type, std::string_view name, DocDb::Collection<T>& collection) const
    {
        Service::DatabaseService* service = nullptr;
        if (!Get(type, service))
        {
            collection = DocDb::Collection<T>();
            return false;
        }
        return service->GetCollection<T>(name, collection);
    }
    bool GetCollection(ServiceType type, std::string_view name, DocDb::DocumentCollection& collection) const;

    // The typed collection named after T in the player database: what every owner of player
    // state uses.
    template <DocDb::Record T> DocDb::Collection<T> GetWriteableCollection() const
    {
        DocDb::Collection<T> collection;
        GetCollection<T>(ServiceType::Writeable, collection);
        return collection;
    }

    // Passed to the database of `type`; false (or no names) for an unserved kind.
    bool CollectionExists(ServiceType type, std::string_view name) const;
    std::vector<std::string> GetCollectionNames(ServiceType type) const;
    bool DropCollection(ServiceType type, std::string_view name);
    bool RenameCollection(ServiceType type, std::string_view oldName, std::string_view newName);

private:
    Engine::RoutineHost* _projectManager = nullptr;
    DataFolders* _folders = nullptr;
    std::unique_ptr<ReadOnlyService> _readOnlyService;
    std::unique_ptr<WriteableService> _writeableService;
    Engine::RoutineHandle _loading;
    std::string _loadFailure;
};

} // namespace Framework::Persist
