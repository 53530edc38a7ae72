// What the event log reads of the level in play, and its reading from LevelDataController.
#pragma once

#include "di/Injector.h"
#include "engine/Math.h"

#include <cstdint>
#include <string>

namespace Game::Entity
{
class LevelDataController;
}

namespace Game::Controllers
{

// The level fields of the event log's messages, read at the moment of sending.
class ILevelLogFields
{
public:
    virtual ~ILevelLogFields() = default;
    virtual std::string ContentId() const = 0;
    virtual std::int32_t GetGameType() const = 0;
    virtual std::int64_t GetId() const = 0;
    virtual bool IsFirstEntry() const = 0;
    virtual std::string ContentRc() const = 0;
    virtual std::string RawReminderWords() const = 0;
    virtual std::string LastRawReminderWords() const = 0;
    virtual std::string RawMtx() const = 0;
    virtual std::string LastRawMtx() const = 0;
    virtual Engine::Vector2Int ConvertRawCrood(Engine::Vector2Int pos) const = 0;
};

// The fields as LevelDataController holds them.
class LevelDataLogFields final : public ILevelLogFields
{
public:
    void Inject(Di::Injector& in);
    std::string ContentId() const override;
    std::int32_t GetGameType() const override;
    std::int64_t GetId() const override;
    bool IsFirstEntry() const override;
    std::string ContentRc() const override;
    std::string RawReminderWords() const override;
    std::string LastRawReminderWords() const override;
    std::string RawMtx() const override;
    std::string LastRawMtx() const override;
    Engine::Vector2Int ConvertRawCrood(Engine::Vector2Int pos) const override;

private:
    Entity::LevelDataController* _levelDataController = nullptr;
};

} // namespace Game::Controllers
