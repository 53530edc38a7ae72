// When a numbered level's stored record resumes, counts as won, or is kept aside.
#include "data/Entity/LevelProgressRules.h"

#include "data/Net/ContentRules.h"
#include "engine/Debug.h"

#include <algorithm>
#include <optional>

namespace Game::Entity
{

LevelProgressRules::Load LevelProgressRules::Decide(const LevelEntity& record, const LevelInfoEntity& info,
                                                    const std::string& contentId, bool tutorial)
{
    if (tutorial || info.ContentId != contentId || record.ContentId != info.ContentId)
    {
        return Load::Afresh;
    }
    if (!Net::ContentRules::IsReadable(record.ContentRc, record.RawMTX))
    {
        Engine::Debug::LogWarning("Level load: the stored board of level " + std::to_string(info.Id) +
                                  " does not fit its size; starting afresh");
        return Load::Afresh;
    }
    const bool allFound =
        !record.Words.empty() && std::all_of(record.Words.begin(), record.Words.end(),
                                             [](const std::string& word) { return word.empty(); });
    return allFound ? Load::Won : Load::Resume;
}

void LevelProgressRules::CountWon(LevelEntity& record, LevelInfoEntity& info)
{
    Engine::Debug::Log("Level load: level " + std::to_string(info.Id) +
                       " was stored with every answer found; counted as won");
    info.PlayedCount += 1;
    info.TryCount = 0;
    _parts.infos->Update(info);
    record.ContentId.clear();
    record.TipMap.clear();
    _parts.levels->Update(record);
}

bool LevelProgressRules::KeepOrRestore(LevelEntity& record, const LevelInfoEntity& info,
                                       const std::string& contentId)
{
    // Back at the level whose progress was kept aside while another one was replayed: it goes on
    // where it stood, its found and bonus words with it.
    std::optional<LevelEntity> kept = _parts.levels->FindById(KeptRecordId);
    if (kept && !kept->ContentId.empty() && kept->ContentId == contentId && info.ContentId == contentId &&
        Net::ContentRules::IsReadable(kept->ContentRc, kept->RawMTX))
    {
        const std::int64_t id = record.Id;
        record = std::move(*kept);
        record.Id = id;
        LevelEntity spent;
        spent.Id = KeptRecordId;
        _parts.levels->Upsert(spent);
        return true;
    }
    // Another level replaces the highest unlocked one in the middle of its play (a replay from the
    // level choice): that level's progress is kept aside for its return.
    if (!_parts.highestLevel || record.ContentId.empty())
    {
        return false;
    }
    const std::int64_t highest = _parts.highestLevel();
    if (info.Id == highest)
    {
        return false;
    }
    const bool started = std::any_of(record.GainWords.begin(), record.GainWords.end(),
                                     [](const std::string& word) { return !word.empty(); }) ||
                         !record.BonusWords.empty();
    const std::optional<LevelInfoEntity> highestInfo = _parts.infos->FindById(highest);
    if (started && highestInfo && highestInfo->ContentId == record.ContentId)
    {
        LevelEntity aside = record;
        aside.Id = KeptRecordId;
        _parts.levels->Upsert(aside);
    }
    return false;
}

} // namespace Game::Entity
