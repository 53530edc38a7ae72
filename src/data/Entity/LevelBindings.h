// The entity installer's steps for level content, the level records and the level in play.
#pragma once

namespace Di
{
class Container;
}

namespace Game::Entity
{

// Bindings EntityInstaller makes, called in the order declared here (the content getters after
// GlobalDataController, LevelDataController last).
class LevelBindings
{
public:
    // The single-instance collections, in order: LevelEntity, LevelInfoEntity, DailyInfoEntity
    // (player database), CluesDailyEntity, PhotoDailyEntity, QuotesDailyEntity (word database,
    // read-only), TodayDailyEntity (player database); all from PersistSystem.
    static void BindLevelCollections(Di::Container& container);
    // The content getters, each made on every request: NetLevelEntity "Common" and "Daily",
    // CluesDailyEntity, PhotoDailyEntity, RebuildEntity, ShuffleEntity.
    static void BindContentGetters(Di::Container& container);
    // LevelInfoEntity: on every request, the statistics of the current level.
    static void BindLevelInfoEntity(Di::Container& container);
    // DailyInfoEntity (once, for LevelDataController), LevelEntity "Common" (once, for
    // LevelDataController), and the daily records "Photo", "Parrot", "Quotes", "Daily" (new on
    // every request, never stored).
    static void BindLevelRecords(Di::Container& container);
    // LevelDataController with its life-cycle interfaces.
    static void BindLevelDataController(Di::Container& container);
};

} // namespace Game::Entity
