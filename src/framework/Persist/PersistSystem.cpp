// Start-up loading of the two databases and the hand-out of their collections.
#include "framework/Persist/PersistSystem.h"

namespace Framework::Persist
{

// Starts a routine that opens the read-only database first and the writeable one second, and
// routes each collection request to one of the two services. The second is opened only when the
// first reported no failure, and loading that runs to its end leaves either IsLoadComplete set or
// a sentence in _loadFailure. Requests go through Get, which turns a kind into a service pointer,
// so they are answered from Initialize on, even while loading runs. Initialize needs the injected
// pointers, and Dispose stops the routine before closing the services it works on.
PersistSystem::PersistSystem() = default;
PersistSystem::~PersistSystem() = default;

void PersistSystem::Initialize()
{
    // Both services must exist before the routine starts, because LoadDB dereferences them without
    // a check. Each takes the folders by value, so a later change to the injected object does not
    // reach them.
    _readOnlyService = std::make_unique<ReadOnlyService>(*_folders);
    _writeableService = std::make_unique<WriteableService>(*_folders);
    _loading = _projectManager->StartRoutine(LoadDB());
}

Engine::Routine PersistSystem::LoadDB()
{
    co_await _readOnlyService->CreateService();
    // A rejected shipped file alone does not stop loading: Failure() stays empty when an earlier
    // copy could be opened instead.
    if (!_readOnlyService->Failure().empty())
    {
        _loadFailure = _readOnlyService->Failure();
        co_return;
    }
    co_await _writeableService->CreateService();
    if (!_writeableService->IsOpen())
    {
        const std::string& cause = _writeableService->Db().OpenError();
        switch (_writeableService->Db().Failure())
        {
        case DocDb::OpenFailure::Damaged:
            _loadFailure =
                "the saved game is damaged (" + cause +
                "). The file was left as it is; move it away to start a new game, then start again.";
            break;
        case DocDb::OpenFailure::NotWritable:
            _loadFailure = "the saved game cannot be written (" + cause +
                           "). Nothing was changed; make the file and its folder writable, then start again.";
            break;
        // Catches each remaining kind of failure, so that a database that is not open always
        // leaves a reason behind.
        default:
            _loadFailure = "the saved game cannot be opened (" + cause +
                           "). The file was left as it is; free some disk space or move the file away, then "
                           "start again.";
            break;
        }
        co_return;
    }
    // Every stored record must read back: one that does not would be taken for a missing one and
    // the game would start over it as a new player.
    for (const std::string& name : _writeableService->GetCollectionNames())
    {
        DocDb::DocumentCollection documents;
        _writeableService->GetCollection(name, documents);
        if (auto unreadable = documents.FindUnreadable())
        {
            _loadFailure =
                "the saved game is damaged (the record " + unreadable->first.ToString() + " of \"" + name +
                "\" in \"" + _writeableService->Path() + "\" " + unreadable->second +
                "). The file was left as it is; move it away to start a new game, then start again.";
            // The database did open on this path, so it is closed here before the run is given up.
            _writeableService->DestroyService();
            co_return;
        }
    }
    IsLoadComplete = true;
}

void PersistSystem::Dispose()
{
    // The checks let Dispose run on an object that was never injected or initialized. Clearing the
    // handle keeps a second call from stopping the same routine again.
    if (_projectManager && _loading)
    {
        _projectManager->StopRoutine(_loading);
        _loading = {};
    }
    if (_readOnlyService)
    {
        _readOnlyService->DestroyService();
    }
    if (_writeableService)
    {
        _writeableService->DestroyService();
    }
}

bool PersistSystem::Get(ServiceType type, Service::DatabaseService*& service) const
{
    // Editor and Memory, or a call before Initialize, leave this null in place of the caller's old
    // pointer.
    service = nullptr;
    if (type == ServiceType::ReadOnly)
    {
        service = _readOnlyService.get();
    }
    else if (type == ServiceType::Writeable)
    {
        service = _writeableService.get();
    }
    return service != nullptr;
}

bool PersistSystem::GetCollection(ServiceType type, std::string_view name,
                                  DocDb::DocumentCollection& collection) const
{
    Service::DatabaseService* service = nullptr;
    if (!Get(type, service))
    {
        // Replaces whatever the caller passed in, so a collection from an earlier call cannot be
        // mistaken for the answer.
        collection = DocDb::DocumentCollection();
        return false;
    }
    return service->GetCollection(name, collection);
}

bool PersistSystem::CollectionExists(ServiceType type, std::string_view name) const
{
    Service::DatabaseService* service = nullptr;
    return Get(type, service) && service->CollectionExists(name);
}

std::vector<std::string> PersistSystem::GetCollectionNames(ServiceType type) const
{
    Service::DatabaseService* service = nullptr;
    return Get(type, service) ? service->GetCollectionNames() : std::vector<std::string>();
}

bool PersistSystem::DropCollection(ServiceType type, std::string_view name)
{
    Service::DatabaseService* service = nullptr;
    return Get(type, service) && service->DropCollection(name);
}

bool PersistSystem::RenameCollection(ServiceType type, std::string_view oldName, std::string_view newName)
{
    Service::DatabaseService* service = nullptr;
    return Get(type, service) && service->RenameCollection(oldName, newName);
}

} // namespace Framework::Persist
