// A game container holding the level in play over in-memory databases and a scripted library.
#pragma once

#include "LevelInPlayBindings.h"
#include "engine/Debug.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace LevelTest
{

// A library whose answers the test sets; records what it was asked and sent.
class ScriptedLibrary final : public TarnelSDK::IWordSDK
{
public:
    // Answers by level number; a level without an entry gets an empty string.
    std::map<int, std::string> levels;
    std::string daily;
    // The default answer asks for no rebuild, so a test has to set this only when it wants one.
    std::string rebuild = R"({"need_rebuild":false,"mtx":""})";
    std::string shuffle;
    std::string chapter;
    // Makes GetLevelContent throw, to test how the game copes with a failing library.
    bool failLevelCalls = false;
    int rebuildAsks = 0;
    std::vector<std::string> events;
    // Level and played flag of each request in order, including those that then fail.
    std::vector<std::pair<int, bool>> levelAsks;

    std::string initSDK(const std::string&, const std::string&) override { return {}; }
    std::string getPlatformName() override { return "Test"; }
    void RunCallbackAfterAppFocus(bool) override {}
    void Log(const TarnelSDK::MessageMap&) override {}
    void Event(const TarnelSDK::MessageMap& message) override
    {
        events.push_back(TarnelSDK::EncodeMessage(message));
    }
    void LogGameStart(const TarnelSDK::MessageMap&) override {}
    void LogGameEnd(const TarnelSDK::MessageMap&) override {}
    void LogGamePause() override {}
    void LogGameResume() override {}
    std::string GetChapter() override { return chapter; }
    std::string GetLevelContent(std::int32_t level, bool played) override
    {
        // Noted before the possible throw, so failed requests are counted too.
        levelAsks.emplace_back(level, played);
        if (failLevelCalls)
        {
            throw std::runtime_error("library failure");
        }
        // Uses find because operator[] would add an empty entry for each unknown level.
        const auto it = levels.find(level);
        return it == levels.end() ? std::string() : it->second;
    }
    std::string GetDailyChallenge(const std::string&) override { return daily; }
    std::string IsNeedRebuild(std::int32_t, const std::string&, const std::string&,
                              const std::string&) override
    {
        // Counts the requests whatever the answer is, so a test can also check that no request was
        // made.
        ++rebuildAsks;
        return rebuild;
    }
    std::string Shuffle(std::int32_t, const std::string&, const std::string&, const std::string&) override
    {
        return shuffle;
    }
    std::string GetGiftInfo(const TarnelSDK::MessageMap&) override { return {}; }
    std::string GetUniqInfo() override { return {}; }
};

// A level answer in the library's form.
inline std::string LevelJson(int level, const std::string& contentId, const std::string& w,
                             const std::string& rc, const std::string& mtx,
                             const std::string& theme = "THEME")
{
    // The id fields lie at the top, while the theme, the board and the word lists are nested under
    // level_content.
    DocDb::Document json = {{"level_id", level},
                            {"content_id", contentId},
                            {"level_content", {{"theme", theme}, {"mtx", mtx}, {"w", w}, {"rc", rc}}}};
    return json.dump();
}

// The container of the level in play. The statistics bound are those of `currentLevel`.
class LevelFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        auto library = std::make_unique<ScriptedLibrary>();
        // The raw pointer is taken before the move, because the facade owns the library
        // afterwards. It stays valid as long as `_word` keeps that library.
        _library = library.get();
        _word = std::make_shared<TarnelSDK::Word>(std::move(library));
        // Debug settings are static and outlive the test, so TearDown has to put them back for the
        // next one.
        Engine::Debug::SetQuiet(true);
        Build();
    }

    void TearDown() override
    {
        Engine::Debug::SetSink({});
        Engine::Debug::SetQuiet(false);
        if (_container)
        {
            _container->Dispose();
        }
        _container.reset();
    }

    // A new container over the same databases: a restart of the game scene.
    void Build()
    {
        // The old container is disposed of before the new one opens the same databases, so two
        // never work on them at once.
        if (_container)
        {
            _container->Dispose();
        }
        _container = std::make_unique<Di::Container>();
        Di::Container& c = *_container;
        // The lambda reads currentLevel at each call, so a test can change the level after the
        // container is built.
        TestSupport::BindLevelInPlay(c, _word, _player, _words, [this] { return currentLevel; });
        c.Initialize();
        // Resolved anew on each build, because the earlier pointer belonged to the old container.
        // A reference kept from Level() must not be used after Build either.
        _level = &c.Resolve<Game::Entity::LevelDataController>();
    }

    Game::Entity::LevelDataController& Level() { return *_level; }
    ScriptedLibrary& Library() { return *_library; }
    // The game's facade, over the scripted library unless a test puts another back end in place.
    TarnelSDK::Word& Word() { return *_word; }

    // The stored statistics of `level`.
    Game::Entity::LevelInfoEntity StoredInfo(int level)
    {
        // A missing record gives a default entity, so a test cannot tell it from a stored record
        // with default values.
        return _player.GetCollection<Game::Entity::LevelInfoEntity>().FindById(level).value_or(
            Game::Entity::LevelInfoEntity{});
    }
    Game::Entity::LevelEntity StoredLevel()
    {
        // The level in play is looked up under the fixed id 1, whatever the number of the level.
        return _player.GetCollection<Game::Entity::LevelEntity>().FindById(1).value_or(
            Game::Entity::LevelEntity{});
    }

    // Finds answer `word`, reading from (x, y) in `direction`, as the stage's answer step does;
    // returns the rebuild verdict.
    bool FindWord(const std::string& word, int x, int y, int direction)
    {
        auto& level = Level();
        std::vector<std::int32_t> ids;
        for (std::size_t i = 0; i < word.size(); ++i)
        {
            const int step = static_cast<int>(i);
            // Directions 1 and 2 step to larger and smaller x, 4 and 3 to larger and smaller y.
            // Three letters from (2, 0) in direction 2 are read at x = 2, 1 and 0.
            const int cx = x + (direction == 1 ? step : direction == 2 ? -step : 0);
            const int cy = y + (direction == 4 ? step : direction == 3 ? -step : 0);
            // The ids are collected before anything is cleared, since afterwards the blocks may
            // have fallen to other cells.
            ids.push_back(level.GetNodeIdByVec({cx, cy}));
        }
        const auto letters = level.GetStrByNodeIds(ids);
        // Catches a wrong start or direction in the test itself; as an EXPECT it reports the
        // mismatch and goes on.
        EXPECT_EQ(std::string(letters.begin(), letters.end()), word);
        // Has to come before the clearing, while the board still holds the word.
        level.CacheLastMatrix();
        level.ClearWord(level.FindIndex(word));
        level.ClearMatrix(ids);
        // True means that columns have to close: the closed board is worked out first and then put
        // in place. Otherwise the board after the fall is saved as it is.
        if (level.CutAndCheckerMatrix())
        {
            level.CombineMatrix();
            level.ReplaceActualRows();
            level.ReplaceMatrix();
        }
        else
        {
            level.SaveMatrix();
        }
        // Both branches meet here, so the stored level matches the final board before the rebuild
        // question is asked.
        level.SaveLevelData();
        return level.NeedFlush();
    }

    std::shared_ptr<TarnelSDK::Word> _word;
    std::int64_t currentLevel = 1;
    // Declared before the container, so the databases are destroyed after it. They belong to the
    // fixture, which is why their contents survive a Build.
    DocDb::Database _player = DocDb::Database::OpenInMemory();
    DocDb::Database _words = DocDb::Database::OpenInMemory();
    std::unique_ptr<Di::Container> _container;
    // Not owned; points into the current container and is set by Build.
    Game::Entity::LevelDataController* _level = nullptr;
    ScriptedLibrary* _library = nullptr;
};

} // namespace LevelTest
