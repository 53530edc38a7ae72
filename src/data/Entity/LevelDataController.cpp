// Loading the level in play from its content, its words, hints, clues and saves.
#include "data/Entity/LevelDataController.h"

#include "data/Entity/GlobalDataController.h"
#include "data/Net/ContentRules.h"
#include "di/Container.h"
#include "engine/Debug.h"

#include <algorithm>
#include <functional>

namespace Game::Entity
{

// What a load switches; kept so that a load without content can put everything back.
struct LevelDataController::SwitchState
{
    Game::GameType gameType;
    // Not an owner: it points either to the numbered record or into dailyLevelEntity. The shared
    // pointer below must be kept with it, or the target could be gone by the time of a restore.
    LevelEntity* currentLevelEntity;
    std::shared_ptr<LevelEntity> dailyLevelEntity;
    std::shared_ptr<LevelInfoEntity> levelInfoEntity;
    std::shared_ptr<Net::NetLevelEntity> netLevelEntity;
    std::shared_ptr<Net::CluesDailyEntity> cluesDailyEntity;
    std::shared_ptr<Net::PhotoDailyEntity> photoDailyEntity;
    std::shared_ptr<Net::QuotesDailyEntity> quotesDailyEntity;
    std::string startDate;
    // Kept by value, because a clue load resets the cycle before it knows whether there is
    // content.
    ClueCycle clueCycle;
};

namespace
{

// Whether content can be played: a readable size, a board of that size and answer words.
bool IsPlayable(const std::string& what, const std::string& w, const std::string& rc, const std::string& mtx)
{
    // The word list only has to be non-empty here; size and board are judged together by
    // IsReadable. The refused texts are logged in full so that bad content can be traced.
    if (!Net::ContentRules::IsReadable(rc, mtx) || w.empty())
    {
        Engine::Debug::LogError("Level content refused as malformed (" + what + "): rc = \"" + rc +
                                "\", mtx = \"" + mtx + "\", w = \"" + w + "\"");
        return false;
    }
    return true;
}

} // namespace

void LevelDataController::Inject(Di::Injector& in)
{
    in(_diContainer);
    in(_levelInfoCollection);
    in(_levelCollection);
    in(_dailyInfoCollection);
    in(_cluesDailyCollection);
    in(_photoDailyCollection);
    in(_quotesDailyCollection);
    // These two may stay null, so each use of them in this file tests the pointer first.
    in(_tutorialController, Di::Optional);
    in(_globalDataController, Di::Optional);
    in(_dailyInfoEntity);
    in(_levelEntity, "Common");

    std::function<std::int64_t()> highestLevel;
    if (_globalDataController != nullptr)
    {
        // Asks for the highest level when the rules need it, not at injection, so later progress
        // is seen. The lambda holds `this`, so the controller must stay at its address while the
        // rules are in use.
        highestLevel = [this] { return _globalDataController->UnlockMaxLevel(); };
    }
    // Has to follow the injections above, since the collections are passed on here. Without a
    // global controller the rules receive an empty function.
    _progressRules = LevelProgressRules({_levelCollection, _levelInfoCollection, std::move(highestLevel)});
}

LevelEntity& LevelDataController::Current()
{
    // Before any load has chosen a record, the numbered one is in play.
    return _currentLevelEntity != nullptr ? *_currentLevelEntity : *_levelEntity;
}

const LevelEntity& LevelDataController::Current() const
{
    return _currentLevelEntity != nullptr ? *_currentLevelEntity : *_levelEntity;
}

LevelDataController::SwitchState LevelDataController::Switched() const
{
    // Copying the shared pointers keeps the old records alive while a load replaces the members.
    return {_gameType,         _currentLevelEntity, _dailyLevelEntity,  _levelInfoEntity, _netLevelEntity,
            _cluesDailyEntity, _photoDailyEntity,   _quotesDailyEntity, StartDate,        _clueCycle};
}

// Puts back only what SwitchState holds. The Today fields, the reminder words and the board are
// not in it, so a load may change those only after its last check that can fail.
void LevelDataController::Restore(SwitchState state)
{
    _gameType = state.gameType;
    _currentLevelEntity = state.currentLevelEntity;
    _dailyLevelEntity = std::move(state.dailyLevelEntity);
    _levelInfoEntity = std::move(state.levelInfoEntity);
    _netLevelEntity = std::move(state.netLevelEntity);
    _cluesDailyEntity = std::move(state.cluesDailyEntity);
    _photoDailyEntity = std::move(state.photoDailyEntity);
    _quotesDailyEntity = std::move(state.quotesDailyEntity);
    StartDate = std::move(state.startDate);
    _clueCycle = std::move(state.clueCycle);
}

bool LevelDataController::GetLevelEntity(bool tutorial)
{
    return LoadNumbered(tutorial, true);
}

bool LevelDataController::PreloadLevelData()
{
    // This is the full load, not a mere fetch: it also sets up the board and raises TryCount.
    return GetLevelEntity(false);
}

// `countWonRecord` is true on the first pass and false on the nested one, so a finished record is
// counted once and the recursion goes one step deep at most.
bool LevelDataController::LoadNumbered(bool tutorial, bool countWonRecord)
{
    SwitchState previous = Switched();
    _gameType = Game::GameType::Common;
    _currentLevelEntity = _levelEntity;
    // Game type, statistics, content: the order matters, because the content request takes its
    // level number from Id, which depends on the first two.
    _levelInfoEntity = Fresh<LevelInfoEntity>();
    _netLevelEntity = _levelInfoEntity ? Fresh<Net::NetLevelEntity>("Common") : nullptr;
    // The null tests come first, as the later operands dereference both records.
    if (!_levelInfoEntity || !_netLevelEntity ||
        !IsPlayable("level " + std::to_string(_levelInfoEntity->Id), _netLevelEntity->level_content.w,
                    _netLevelEntity->level_content.rc, _netLevelEntity->level_content.mtx))
    {
        Engine::Debug::LogWarning("Level load: no content for the current level; the level in play stays");
        Restore(std::move(previous));
        return false;
    }

    LevelEntity& record = *_levelEntity;
    LevelInfoEntity& info = *_levelInfoEntity;
    const Net::NetLevelEntity& content = *_netLevelEntity;
    const LevelProgressRules::Load load =
        LevelProgressRules::Decide(record, info, content.content_id, tutorial);
    if (load == LevelProgressRules::Load::Won && countWonRecord)
    {
        // The last answer was stored but the level's end was not: count the win now.
        _progressRules.CountWon(record, info);
        if (_globalDataController != nullptr)
        {
            _globalDataController->CheckIncrementLevel();
        }
        // The nested load replaces the statistics and content members, so `info` and `content`
        // must not be used after this call.
        const bool loaded = LoadNumbered(tutorial, false);
        if (!loaded)
        {
            // The nested load put back only the state it found, which is the finished level
            // already switched in by this pass. This restore goes back to what was in play before;
            // the counted win stays.
            Restore(std::move(previous));
        }
        return loaded;
    }
    // A record still marked as won on the nested pass also starts afresh. KeepOrRestore can then
    // call that off, except in the tutorial, where it is not asked.
    bool afresh = load != LevelProgressRules::Load::Resume;
    if (afresh && !tutorial && _progressRules.KeepOrRestore(record, info, content.content_id))
    {
        afresh = false;
    }
    if (afresh)
    {
        info.ContentId = content.content_id;
        info.Theme = content.level_content.theme;
        ApplyContent(record, content.content_id, content.level_content.w, content.level_content.rc,
                     content.level_content.mtx, true);
        // ApplyContent leaves the hint fields alone. The numbered record is reused from level to
        // level, so without this the hints of the previous level would carry over.
        record.ParrotWord.clear();
        record.TipWord.clear();
        record.TipMap.clear();
    }
    GetReminderWords();
    // Uses the board of the record, not of the content, so a resumed level comes back with its
    // stored board.
    ResolveMatrix(record.RawMTX);
    // Raised in memory only; the next save of the statistics writes it.
    info.TryCount += 1;
    return true;
}

void LevelDataController::ApplyContent(LevelEntity& record, const std::string& contentId,
                                       const std::string& w, const std::string& rc, const std::string& mtx,
                                       bool trimWords)
{
    // A size text of "5,5" gives 5 rows and 5 columns. Callers have passed it through IsPlayable
    // first.
    const auto [rows, columns] = GetRowAndColumn(rc);
    record.ContentId = contentId;
    record.Row = rows;
    record.RawRow = rows;
    record.Column = columns;
    record.RawColumn = columns;
    record.Words = Net::ContentRules::SplitWords(w, trimWords);
    // Counts the words still to find; EndSaveLevelData takes zero as completed. "PINK,BLACK,RED"
    // starts at 3.
    record.Remainder = static_cast<std::int32_t>(record.Words.size());
    record.BonusWords.clear();
    // One empty slot for each answer word, so both lists have the same length.
    record.GainWords.assign(record.Words.size(), std::string());
    record.RawMTX = mtx;
    record.LastRawMTX = mtx;
    record.ContentRc = rc;
}

bool LevelDataController::GetDailyEntity(const std::string& startDate)
{
    // Taken before StartDate changes, so a failed load also brings the old date back.
    SwitchState previous = Switched();
    // Must precede the content request, which reads the date from this member.
    StartDate = startDate;
    _gameType = Game::GameType::Daily;
    _dailyLevelEntity = Fresh<LevelEntity>("Daily");
    _currentLevelEntity = _dailyLevelEntity.get();
    _netLevelEntity = Fresh<Net::NetLevelEntity>("Daily");
    if (!_dailyLevelEntity || !_netLevelEntity || _dailyInfoEntity == nullptr ||
        !IsPlayable("daily " + startDate, _netLevelEntity->level_content.w, _netLevelEntity->level_content.rc,
                    _netLevelEntity->level_content.mtx))
    {
        Engine::Debug::LogWarning("Level load: no content for the daily challenge of " + startDate);
        Restore(std::move(previous));
        return false;
    }
    const Net::LevelContent& content = _netLevelEntity->level_content;
    _dailyInfoEntity->TodayContentId = _netLevelEntity->content_id;
    _dailyInfoEntity->TodayTheme = content.theme;
    _dailyInfoEntity->TodayTryCount = 0;
    ApplyContent(*_dailyLevelEntity, _netLevelEntity->content_id, content.w, content.rc, content.mtx, true);
    _dailyInfoEntity->TodayComplete = false;
    FinishDailyLoad();
    return true;
}

bool LevelDataController::GetPhotoDailyEntity(std::int32_t level)
{
    SwitchState previous = Switched();
    _gameType = Game::GameType::Photo;
    _dailyLevelEntity = Fresh<LevelEntity>("Photo");
    _currentLevelEntity = _dailyLevelEntity.get();
    auto document = _photoDailyCollection->FindById(level);
    _photoDailyEntity = document ? std::make_shared<Net::PhotoDailyEntity>(std::move(*document)) : nullptr;
    // The document is tested before its fields are passed on. LoadDailyDocument then checks the
    // new record too, so Coords can be set below without another test.
    if (!_photoDailyEntity ||
        !LoadDailyDocument(Game::GameType::Photo, _photoDailyEntity->content_id,
                           _photoDailyEntity->level_content.w, _photoDailyEntity->level_content.theme,
                           _photoDailyEntity->level_content.rc, _photoDailyEntity->level_content.mtx))
    {
        Engine::Debug::LogWarning("Level load: no picture challenge " + std::to_string(level));
        Restore(std::move(previous));
        return false;
    }
    _dailyLevelEntity->Coords = _photoDailyEntity->level_content.coords;
    FinishDailyLoad();
    return true;
}

bool LevelDataController::GetQuotesDailyEntity(std::int32_t level)
{
    SwitchState previous = Switched();
    _gameType = Game::GameType::Quotes;
    _dailyLevelEntity = Fresh<LevelEntity>("Quotes");
    _currentLevelEntity = _dailyLevelEntity.get();
    auto document = _quotesDailyCollection->FindById(level);
    _quotesDailyEntity = document ? std::make_shared<Net::QuotesDailyEntity>(std::move(*document)) : nullptr;
    if (!_quotesDailyEntity ||
        !LoadDailyDocument(Game::GameType::Quotes, _quotesDailyEntity->content_id,
                           _quotesDailyEntity->level_content.w, _quotesDailyEntity->level_content.theme,
                           _quotesDailyEntity->level_content.rc, _quotesDailyEntity->level_content.mtx))
    {
        Engine::Debug::LogWarning("Level load: no quotation challenge " + std::to_string(level));
        Restore(std::move(previous));
        return false;
    }
    // For a quotation the theme field carries the sentence, so it goes to the record here, and
    // LoadDailyDocument leaves TodayTheme as it was.
    _dailyLevelEntity->Sentence = _quotesDailyEntity->level_content.theme;
    FinishDailyLoad();
    return true;
}

bool LevelDataController::GetCluesDailyEntity(std::int32_t level)
{
    SwitchState previous = Switched();
    _gameType = Game::GameType::Parrot;
    _dailyLevelEntity = Fresh<LevelEntity>("Parrot");
    _currentLevelEntity = _dailyLevelEntity.get();
    // Comes after the snapshot, so a failed load restores the position in the clues of the earlier
    // challenge.
    _clueCycle.Reset();
    auto document = _cluesDailyCollection->FindById(level);
    _cluesDailyEntity = document ? std::make_shared<Net::CluesDailyEntity>(std::move(*document)) : nullptr;
    if (!_cluesDailyEntity ||
        !LoadDailyDocument(Game::GameType::Parrot, _cluesDailyEntity->content_id,
                           _cluesDailyEntity->level_content.w, _cluesDailyEntity->level_content.theme,
                           _cluesDailyEntity->level_content.rc, _cluesDailyEntity->level_content.mtx))
    {
        Engine::Debug::LogWarning("Level load: no clue challenge " + std::to_string(level));
        Restore(std::move(previous));
        return false;
    }
    FinishDailyLoad();
    return true;
}

bool LevelDataController::LoadDailyDocument(Game::GameType type, const std::string& contentId,
                                            const std::string& w, const std::string& theme,
                                            const std::string& rc, const std::string& mtx)
{
    // Everything that can fail is tested before the first write, because the caller's Restore does
    // not cover the daily statistics.
    if (!_dailyLevelEntity || _dailyInfoEntity == nullptr ||
        !IsPlayable("challenge " + contentId, w, rc, mtx))
    {
        return false;
    }
    _dailyInfoEntity->TodayContentId = contentId;
    if (type != Game::GameType::Quotes)
    {
        _dailyInfoEntity->TodayTheme = theme;
    }
    _dailyInfoEntity->TodayTryCount = 0;
    // Words of stored challenges are split without trimming, unlike those of numbered levels and
    // the board-only daily.
    ApplyContent(*_dailyLevelEntity, contentId, w, rc, mtx, false);
    _dailyInfoEntity->TodayComplete = false;
    return true;
}

void LevelDataController::FinishDailyLoad()
{
    // The count was set to 0 just before, so it is 1 after a daily load and IsFirstEntry turns
    // false.
    _dailyInfoEntity->TodayTryCount += 1;
    GetReminderWords();
    ResolveMatrix(_dailyLevelEntity->RawMTX);
}

bool LevelDataController::StoreCurrent()
{
    // Daily records live in memory only. False is therefore the normal result for them and does
    // not mean that a write failed.
    if (_gameType != Game::GameType::Common)
    {
        return false;
    }
    return _levelCollection->Update(*_levelEntity);
}

bool LevelDataController::StartSaveLevelData()
{
    if (_gameType == Game::GameType::Common)
    {
        if (_levelInfoEntity)
        {
            _levelInfoCollection->Update(*_levelInfoEntity);
        }
    }
    else
    {
        _dailyInfoCollection->Update(*_dailyInfoEntity);
    }
    // The result speaks for the level record alone, not for the statistics written above.
    return StoreCurrent();
}

bool LevelDataController::EndSaveLevelData()
{
    if (Current().Remainder == 0)
    {
        if (_gameType == Game::GameType::Common)
        {
            if (_levelInfoEntity)
            {
                // A non-zero PlayedCount makes IsPlayed true, so the level's content is requested
                // as a replay from then on. Clearing TryCount makes the next visit count as a
                // first entry again.
                _levelInfoEntity->PlayedCount += 1;
                _levelInfoEntity->TryCount = 0;
                _levelInfoCollection->Update(*_levelInfoEntity);
            }
        }
        else
        {
            _dailyInfoEntity->TodayComplete = true;
            _dailyInfoCollection->Update(*_dailyInfoEntity);
        }
    }
    return StoreCurrent();
}

bool LevelDataController::SaveLevelData()
{
    return StoreCurrent();
}

bool LevelDataController::SaveTipId(const std::string& word)
{
    Current().TipWord = word;
    return StoreCurrent();
}

bool LevelDataController::SaveParrotWord(const std::string& word)
{
    Current().ParrotWord = word;
    // While a parrot tutorial step is active, the word is kept in memory only and false is
    // returned.
    if (_tutorialController != nullptr && _tutorialController->ParrotTutorialNo() != 0)
    {
        return false;
    }
    return StoreCurrent();
}

void LevelDataController::ClearWord(int idx)
{
    // The reminder lists are rebuilt only when the record accepted the index.
    if (LevelWords::ClearWord(Current(), idx))
    {
        GetReminderWords();
    }
}

void LevelDataController::GetReminderWords()
{
    ReminderWords = LevelWords::Remaining(Current());
    // Saved before the rebuild, so it holds the list from before this call. If the remaining words
    // go from PINK,RED to RED, this keeps "PINK,RED" while RawReminderWords becomes "RED".
    LastRawReminderWords = RawReminderWords;
    RawReminderWords.clear();
    for (std::size_t i = 0; i < ReminderWords.size(); ++i)
    {
        RawReminderWords += (i == 0 ? "" : ",") + ReminderWords[i];
    }
}

bool LevelDataController::GainBonus(const std::string& word)
{
    if (!LevelWords::AddBonus(Current(), word))
    {
        return false;
    }
    // The store result is dropped on purpose of the return value: true means the word was
    // accepted, also in a daily, where nothing is stored.
    StoreCurrent();
    return true;
}

int LevelDataController::FindIndex(const std::string& word) const
{
    return LevelWords::FindIndex(Current(), word);
}

void LevelDataController::SetTipMap(const std::string& word, std::int32_t index)
{
    // Indexing creates the entry when the word gets its first hint.
    Current().TipMap[word].insert(index);
    StoreCurrent();
}

void LevelDataController::ClearTipMap()
{
    Current().TipMap.clear();
    StoreCurrent();
}

std::vector<std::string> LevelDataController::AnswerListWords() const
{
    return LevelWords::AnswerList(Current());
}

std::string LevelDataController::GetClues()
{
    if (_gameType != Game::GameType::Parrot || ReminderWords.empty())
    {
        return {};
    }
    // The clue is for the first word still to find, so it moves to another word once that one is
    // cleared. Without a clue document the cycle receives null.
    return _clueCycle.Next(ReminderWords.front(),
                           _cluesDailyEntity ? &_cluesDailyEntity->words_clues : nullptr);
}

std::int64_t LevelDataController::Id() const
{
    if (_gameType == Game::GameType::Common)
    {
        return _levelInfoEntity ? _levelInfoEntity->Id : 0;
    }
    // Dailies share the id of their statistics record, whichever kind is in play, with 1 when
    // there is none.
    return _dailyInfoEntity != nullptr ? _dailyInfoEntity->Id : 1;
}

std::int64_t LevelDataController::GetId() const
{
    // Unlike Id, gives 0 for every daily kind.
    return _gameType == Game::GameType::Common ? Id() : 0;
}

std::int32_t LevelDataController::GetGameType() const
{
    switch (_gameType)
    {
    case Game::GameType::Photo:
        return 2;
    case Game::GameType::Parrot:
        return 3;
    case Game::GameType::Quotes:
        return 5;
    // Common and Daily both report 1.
    default:
        return 1;
    }
}

std::string LevelDataController::ContentId() const
{
    if (_gameType == Game::GameType::Common)
    {
        return _levelInfoEntity ? _levelInfoEntity->ContentId : std::string();
    }
    // No null test is needed after a successful daily load, since each of them fails without the
    // daily statistics.
    return _dailyInfoEntity->TodayContentId;
}

std::string LevelDataController::NetTheme() const
{
    if (_gameType == Game::GameType::Common)
    {
        return _levelInfoEntity ? _levelInfoEntity->Theme : std::string();
    }
    return _dailyInfoEntity->TodayTheme;
}

bool LevelDataController::IsFirstEntry() const
{
    if (_gameType == Game::GameType::Common)
    {
        // A successful load raises TryCount, so this is true only before the load or after a
        // completed level has been saved.
        return !_levelInfoEntity || _levelInfoEntity->TryCount == 0;
    }
    return _dailyInfoEntity->TodayTryCount == 0;
}

bool LevelDataController::IsPlayed() const
{
    // Looks at the numbered statistics whatever the game type, so during a daily it still speaks
    // for the numbered level loaded last.
    return _levelInfoEntity && _levelInfoEntity->PlayedCount != 0;
}

std::string LevelDataController::PhotoName() const
{
    if (!_photoDailyEntity)
    {
        return {};
    }
    std::string image = _photoDailyEntity->level_content.image;
    constexpr std::string_view jpg = ".jpg";
    // The size test comes first because the subtraction would wrap around for a name shorter than
    // four characters. "cat.jpg" gives "Assets/AssetBundle/Photo/cat.png"; the match is
    // case-sensitive, so "cat.JPG" keeps its ending.
    if (image.size() >= jpg.size() && image.compare(image.size() - jpg.size(), jpg.size(), jpg) == 0)
    {
        image.replace(image.size() - jpg.size(), jpg.size(), ".png");
    }
    return "Assets/AssetBundle/Photo/" + image;
}

} // namespace Game::Entity
