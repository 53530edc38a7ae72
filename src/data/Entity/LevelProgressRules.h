// The rules of a numbered level's stored progress: when a stored record goes on, when it counts as
// won, and the progress of the highest unlocked level kept aside while an earlier one is replayed.
#pragma once

#include "data/Entity/LevelRecords.h"
#include "docdb/Collection.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Game::Entity
{

// Works on the stored level records and level statistics it is given; holds no state of its
// own. LevelDataController asks it at every numbered load. Main thread only.
class LevelProgressRules
{
public:
    // The stored record that keeps the progress of the highest unlocked level while an earlier
    // level is replayed (the level in play is record 1; 2 to 5 are the daily challenges' in memory).
    static constexpr std::int64_t KeptRecordId = 6;

    // What a numbered load does with the stored record.
    enum class Load
    {
        // The record goes on where it stood.
        Resume,
        // The record is built anew from the content.
        Afresh,
        // Every answer of the record was found but the level's end was not recorded.
        Won,
    };

    // What it works on; `highestLevel` (the highest unlocked level) is optional: without it no
    // progress is kept aside.
    struct Parts
    {
        DocDb::Collection<LevelEntity>* levels = nullptr;
        DocDb::Collection<LevelInfoEntity>* infos = nullptr;
        std::function<std::int64_t()> highestLevel;
    };

    LevelProgressRules() = default;
    explicit LevelProgressRules(Parts parts) : _parts(std::move(parts)) {}

    // The stored `record` resumes while the statistics `info`, the record and the content
    // `contentId` agree, the stored board fits its size and `tutorial` is false; such a record
    // whose answers were all found is Won; anything else starts afresh.
    static Load Decide(const LevelEntity& record, const LevelInfoEntity& info, const std::string& contentId,
                       bool tutorial);
    // Counts a Won record: the statistics get the completion (played + 1, tries 0) and the
    // record no longer belongs to any level (its content id and hint map cleared), both stored,
    // so neither a retry nor a replay counts it again.
    void CountWon(LevelEntity& record, LevelInfoEntity& info);
    // Before `record` is built afresh for the level of `info` (content `contentId`): true when the
    // kept progress of that level was put back into `record` (the kept record is then spent);
    // otherwise keeps the progress of the highest unlocked level aside when another level
    // replaces it in the middle of its play, and returns false.
    bool KeepOrRestore(LevelEntity& record, const LevelInfoEntity& info, const std::string& contentId);

private:
    Parts _parts;
};

} // namespace Game::Entity
