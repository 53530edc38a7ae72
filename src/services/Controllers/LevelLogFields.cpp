// The event log's level fields from LevelDataController.
#include "services/Controllers/LevelLogFields.h"

#include "data/Entity/LevelDataController.h"

namespace Game::Controllers
{

// Passes each question of the event log straight on to LevelDataController and stores no answers,
// so a result reflects that controller's state at the moment of the call. InfoController works
// only against the ILevelLogFields interface. Inject has to run first, since the getters use the
// pointer without a check.
void LevelDataLogFields::Inject(Di::Injector& in)
{
    in(_levelDataController);
}

std::string LevelDataLogFields::ContentId() const
{
    return _levelDataController->ContentId();
}

std::int32_t LevelDataLogFields::GetGameType() const
{
    return _levelDataController->GetGameType();
}

std::int64_t LevelDataLogFields::GetId() const
{
    return _levelDataController->GetId();
}

bool LevelDataLogFields::IsFirstEntry() const
{
    return _levelDataController->IsFirstEntry();
}

std::string LevelDataLogFields::ContentRc() const
{
    return _levelDataController->ContentRc();
}

std::string LevelDataLogFields::RawReminderWords() const
{
    // Reads a data member, and returning by value copies it, so the caller's text stays the same
    // if the controller's changes later.
    return _levelDataController->RawReminderWords;
}

std::string LevelDataLogFields::LastRawReminderWords() const
{
    return _levelDataController->LastRawReminderWords;
}

std::string LevelDataLogFields::RawMtx() const
{
    return _levelDataController->RawMtx();
}

std::string LevelDataLogFields::LastRawMtx() const
{
    return _levelDataController->LastRawMtx();
}

Engine::Vector2Int LevelDataLogFields::ConvertRawCrood(Engine::Vector2Int pos) const
{
    return _levelDataController->ConvertRawCrood(pos);
}

} // namespace Game::Controllers
