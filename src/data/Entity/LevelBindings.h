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
    // The read-only collections of the word database's challenge documents, in order:
    // CluesDailyEntity, PhotoDailyEntity, QuotesDailyEntity (single instances from PersistSystem).
    static void BindChallengeCollections(Di::Container& container);
    // ChapterEntity, made on every request.
    static void BindChapterEntity(Di::Container& container);
    // The content getters, each made on every request: NetLevelEntity "Common" and "Daily",
    // CluesDailyEntity, PhotoDailyEntity, RebuildEntity, ShuffleEntity.
    static void BindContentGetters(Di::Container& container);
    // LevelInfoEntity: on every request, the statistics of the current level.
    static void BindLevelInfoEntity(Di::Container& container);
    // LevelEntity "Common" (read or created once, for LevelDataController), and the daily records
    // "Photo", "Parrot", "Quotes", "Daily" (new on every request, never stored).
    static void BindLevelRecords(Di::Container& container);
    // LevelDataController with its life-cycle interfaces.
    static void BindLevelDataController(Di::Container& container);
};

} // namespace Game::Entity
