// Fuzz target: the level-content library's answers as the game reads them. The input holds, cut
// at lines "--": a level answer, a daily answer, a rebuild answer, a shuffle answer, a chapter
// answer and an offer answer. A level in play is loaded from the first, the daily challenge from
// the second, and the board of whichever loaded is rebuilt and shuffled with the next two.
#include "FuzzInput.h"
#include "LevelInPlayBindings.h"
#include "data/Entity/LevelContentFactories.h"
#include "data/Entity/LevelDataController.h"
#include "data/Net/ServiceRecords.h"
#include "data/SDK/IWordSDK.h"
#include "data/SDK/Level.h"
#include "data/SDK/Word.h"
#include "docdb/Document.h"
#include "engine/Debug.h"

#include <memory>

namespace
{

using namespace Game::Entity;

// A library that gives the answers of the current input.
class AnswerLibrary final : public TarnelSDK::IWordSDK
{
public:
    std::vector<std::string> answers = std::vector<std::string>(6);

    std::string initSDK(const std::string&, const std::string&) override { return {}; }
    std::string getPlatformName() override { return "Fuzz"; }
    void RunCallbackAfterAppFocus(bool) override {}
    void Log(const TarnelSDK::MessageMap&) override {}
    void Event(const TarnelSDK::MessageMap&) override {}
    void LogGameStart(const TarnelSDK::MessageMap&) override {}
    void LogGameEnd(const TarnelSDK::MessageMap&) override {}
    void LogGamePause() override {}
    void LogGameResume() override {}
    std::string GetChapter() override { return answers[4]; }
    std::string GetLevelContent(std::int32_t, bool) override { return answers[0]; }
    std::string GetDailyChallenge(const std::string&) override { return answers[1]; }
    std::string IsNeedRebuild(std::int32_t, const std::string&, const std::string&,
                              const std::string&) override
    {
        return answers[2];
    }
    std::string Shuffle(std::int32_t, const std::string&, const std::string&, const std::string&) override
    {
        return answers[3];
    }
    std::string GetGiftInfo(const TarnelSDK::MessageMap&) override { return answers[5]; }
    std::string GetUniqInfo() override { return {}; }
};

// The game container of the level in play over in-memory databases, as the game scene binds it
// (the bindings the level tests share), with level 2's statistics.
struct LevelInPlay
{
    AnswerLibrary* library = nullptr;
    std::shared_ptr<TarnelSDK::Word> word;
    DocDb::Database player = DocDb::Database::OpenInMemory();
    DocDb::Database words = DocDb::Database::OpenInMemory();
    std::unique_ptr<Di::Container> container;

    LevelInPlay()
    {
        auto answers = std::make_unique<AnswerLibrary>();
        library = answers.get();
        word = std::make_shared<TarnelSDK::Word>(std::move(answers));
        container = std::make_unique<Di::Container>();
        TestSupport::BindLevelInPlay(*container, word, player, words, [] { return std::int64_t{2}; });
        container->Initialize();
    }

    // The board of the loaded level asked to be rebuilt, then shuffled.
    void PlayOn(LevelDataController& level)
    {
        level.GetReminderWords();
        if (level.NeedFlush())
        {
            level.GetFlushEntity();
        }
        level.GetShuffleEntity();
        level.SaveLevelData();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Engine::Debug::SetQuiet(true);
    static LevelInPlay game;
    game.library->answers = Fuzz::Parts(data, size, 6);
    auto& level = game.container->Resolve<LevelDataController>();
    if (level.GetLevelEntity(true))
    {
        game.PlayOn(level);
    }
    if (level.GetDailyEntity("2026-05-20"))
    {
        game.PlayOn(level);
    }
    LevelContentFactories::GetChapterEntity(*game.word);
    TarnelSDK::Level::FromJson(game.library->answers[0]);
    if (const auto gift = DocDb::ParseDocument(game.library->answers[5]))
    {
        try
        {
            gift->get<Game::GiftInfo>();
        }
        catch (const nlohmann::json::exception&)
        {
            // A member of the wrong type: an expected refusal.
        }
    }
    return 0;
}
