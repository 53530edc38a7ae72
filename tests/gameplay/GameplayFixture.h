// A game container with the real rules (level in play, player state, lexicon, cameras, touch,
// stage, game manager) over in-memory databases and a scripted library, and small fakes of the
// board view, the flying letters, the audio and the services.
#pragma once

#include "data/Config/ConfigSheets.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelFixture.h"
#include "data/Helpers/Clock.h"
#include "data/Signal/Signals.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "gameplay/Controllers/CameraController.h"
#include "gameplay/Controllers/TouchController.h"
#include "gameplay/GameManager.h"
#include "gameplay/Services/IInfoMatchLog.h"
#include "gameplay/Services/ITutorialSteps.h"
#include "gameplay/Stage/StageController.h"
#include "gameplay/View/IAudioController.h"
#include "gameplay/View/ICharacterController.h"
#include "gameplay/View/IFlutterController.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace GameplayTest
{

// Frames a fake animation lasts.
inline Engine::Routine WaitFrames(int frames)
{
    // A count of zero or less runs no pass, so the routine ends without waiting for a frame;
    // WaitFrames(3) suspends three times.
    for (int i = 0; i < frames; ++i)
    {
        co_await Engine::NextFrame{};
    }
}

// The board view: which blocks exist and what was asked of them, in order.
class FakeCharacterController final : public Game::Controllers::ICharacterController
{
public:
    // Ids of the blocks on the board. ShowTipNode looks an id up here, so a star can only land on
    // a block that was created and not yet removed.
    std::set<std::int32_t> Blocks;
    // Column indices, not node ids: the columns whose row count was above zero in the last
    // CreateShadow.
    std::set<int> Shadows;
    std::vector<std::string> Calls;
    std::set<std::int32_t> Locked;
    // The id that carries the star, or -1 for no star.
    std::int32_t StarOn = -1;
    int ClearFrames = 3;
    // Id and letter pairs in the order CreateCharacterData was called, kept until
    // ClearCharacterData; the cell arguments are dropped.
    std::vector<std::pair<std::int32_t, char>> PendingLayout;

    // Stays true until both sets are empty, so ClearNode alone is not enough while a column still
    // has its shadow.
    bool NeedClear() override { return !Blocks.empty() || !Shadows.empty(); }
    void ClearNode() override { Blocks.clear(); }
    void ClearShadow() override { Shadows.clear(); }
    // Replaces the whole set: rows {2, 0, 3} leave shadows in columns 0 and 2.
    void CreateShadow(const std::vector<std::int32_t>& rows) override
    {
        // HideShadowNode comes through here with new counts; without this clear, a column that has
        // since emptied would keep its old shadow.
        Shadows.clear();
        for (std::size_t c = 0; c < rows.size(); ++c)
        {
            if (rows[c] > 0)
            {
                Shadows.insert(static_cast<int>(c));
            }
        }
    }
    void CreateCharacterNode(std::int32_t id, int, int, char, Engine::Vector2) override { Blocks.insert(id); }
    // Nothing is animated: the caller gets a default handle, and the call leaves no entry in
    // Calls.
    Tween::SequenceHandle InitFallDown(float, float, float) override { return {}; }
    Tween::SequenceHandle InitShadowNode(float, float, const std::vector<std::int32_t>&) override
    {
        return {};
    }
    void MarkNode(std::int32_t id) override { Calls.push_back("mark " + std::to_string(id)); }
    void UnmarkNode(std::int32_t id) override { Calls.push_back("unmark " + std::to_string(id)); }
    void MarkSelect(const std::vector<std::int32_t>&) override { Calls.push_back("markselect"); }
    void ResetSelect(const std::vector<std::int32_t>&, Engine::Vector3) override { Calls.push_back("reset"); }
    void CollectBonusResetSelect(const std::vector<std::int32_t>&) override { Calls.push_back("bonusreset"); }
    void CollectBonusShake(const std::vector<std::int32_t>&) override { Calls.push_back("shake"); }
    // An id with no block takes the star off instead of leaving it on the previous block, so -1
    // after this call means the tip pointed at nothing.
    void ShowTipNode(std::int32_t id, bool) override { StarOn = Blocks.count(id) != 0 ? id : -1; }
    void UnShowTip() override { StarOn = -1; }
    void FlushReset() override { Calls.push_back("flushreset"); }
    // Answers from Locked alone, so a test can hold a single block by inserting its id there.
    bool IsLock(std::int32_t id) const override { return Locked.count(id) != 0; }
    void HighLightNodes(const std::vector<std::int32_t>& ids) override;
    void HighLightAllNodes() override { Calls.push_back("highlight all"); }
    Engine::Routine ClearSelect(std::vector<std::int32_t> ids) override;
    // Records only the id, as "fall 7" for block 7; the target cell and the duration are ignored,
    // so tests of where a block lands must ask the level data instead.
    Tween::TweenHandle FallDownNode(std::int32_t id, Engine::Vector2Int, float) override
    {
        Calls.push_back("fall " + std::to_string(id));
        return {};
    }
    Tween::TweenHandle Combine(std::int32_t id, Engine::Vector2Int, float) override
    {
        Calls.push_back("combine " + std::to_string(id));
        return {};
    }
    // The duration is ignored: the shadows match the given row counts as soon as this returns,
    // with no frame to wait for.
    void HideShadowNode(const std::vector<std::int32_t>& rows, float) override { CreateShadow(rows); }
    void ClearCharacterData() override { PendingLayout.clear(); }
    void CreateCharacterData(std::int32_t id, int, int, char chara) override
    {
        PendingLayout.emplace_back(id, chara);
    }
    Engine::Routine ExchangeNode(float) override;
};

// The flying letters: every flight with the copy of the ids it was given. A flight scribbles
// over its own ids when it ends, as a flight that renames colliding letters would.
class FakeFlutterController final : public Game::Controllers::IFlutterController
{
public:
    struct Flight
    {
        std::vector<std::int32_t> ids;
        std::string word;
        std::string key;
        bool bonus = false;
    };
    std::vector<Flight> Flights;
    int FlightFrames = 5;
    int Despawns = 0;
    Game::Controllers::FlyTargetMap Targets;

    // Keeps only the latest map; each call replaces the targets of the one before.
    void SetFlyTarget(Game::Controllers::FlyTargetMap targets, float, Engine::Vector3) override
    {
        Targets = std::move(targets);
    }
    Engine::Routine FlyCharacter(std::vector<std::int32_t> ids, std::vector<Engine::Vector2Int>, int,
                                 std::string word, std::string key) override;
    Engine::Routine CollectBonus(std::vector<std::int32_t> ids, std::vector<Engine::Vector2Int>,
                                 std::string word) override;
    void DespawnAll() override { ++Despawns; }
};

// Sound names in the order they were asked for. Music is dropped, so a test can compare Sounds
// without allowing for background tracks.
class FakeAudioController final : public Game::Controllers::IAudioController
{
public:
    std::vector<std::string> Sounds;
    void PlayAudio(const std::string& name, bool) override { Sounds.push_back(name); }
    // The selection's length becomes part of the name: a length of 3 is recorded as "node3" here
    // and as "unnode3" by PlayUnSelectedCombo.
    void PlaySelectCombo(int len) override { Sounds.push_back("node" + std::to_string(len)); }
    void PlayUnSelectedCombo(int len) override { Sounds.push_back("unnode" + std::to_string(len)); }
    void PlayMusic(const std::string&, bool) override {}
};

// One object stands behind both the match log and the tutorial steps. Words go to Logs and
// tutorial steps to Steps, so each can be checked without filtering out the other.
class FakeServices final : public Game::Controllers::IInfoMatchLog, public Game::Controllers::ITutorialSteps
{
public:
    std::vector<std::string> Logs;
    std::set<std::int64_t> TutorialLevels;
    int BonusTutorials = 0;
    void AddTick(std::int32_t) override {}
    void RemoveTick(std::int32_t) override {}
    // Keeps the outcome and the word only, as "match CAT" or "miss CA"; ids, cells and the number
    // are dropped.
    void MatchWordLog(const std::vector<std::int32_t>&, const std::vector<Engine::Vector2Int>&, int,
                      bool match, const std::string& word) override
    {
        Logs.push_back((match ? "match " : "miss ") + word);
    }
    void MatchBonusWordLog(const std::vector<std::int32_t>&, const std::vector<Engine::Vector2Int>&, int,
                           const std::string& word) override
    {
        Logs.push_back("bonus " + word);
    }
    // Levels with a prop tutorial. They count for the Common game type only, whereas
    // TutorialLevels is matched by level number whatever the type.
    std::set<std::int64_t> PropTutorialLevels;
    std::vector<std::string> Steps;
    // Number of the last game step shown, 0 before the first. DailyTutorial2 adds to Steps but
    // leaves this as it is.
    int GameStep = 0;
    bool HasTutorial(std::int64_t level, Game::GameType) const override
    {
        return TutorialLevels.count(level) != 0;
    }
    void ShowGainBoundsTutorial() override { ++BonusTutorials; }
    bool HasPropTutorial(Game::GameType type, std::int64_t level) const override
    {
        return type == Game::GameType::Common && PropTutorialLevels.count(level) != 0;
    }
    // The address serves as an identity. A test that ends the tutorial's hold must fire its lock
    // signal with this same value; a pointer to one of the two base interfaces may hold a
    // different address.
    const void* LockOwner() const override { return this; }
    void ShowGame1Tutorial(Engine::Vector2, const std::string& text) override { Step(1, text); }
    void ShowGame2Tutorial(Engine::Vector2) override { Step(2, {}); }
    void ShowGame3Tutorial(Engine::Vector2, const std::string& text) override { Step(3, text); }
    void ShowGame4Tutorial(Engine::Vector2) override { Step(4, {}); }
    int GameTutorialStep() const override { return GameStep; }
    void DailyTutorial2() override { Steps.push_back("daily 2"); }

private:
    // Step 3 with the text "HI" is recorded as "game 3 HI"; a step without text gives "game 2",
    // with no trailing space, which is the form the tests compare.
    void Step(int number, const std::string& text)
    {
        GameStep = number;
        Steps.push_back("game " + std::to_string(number) + (text.empty() ? "" : " " + text));
    }
};

// A level as the library answers it: words "A,B,...", rows x columns, the board string (top
// row first, '0' for an empty cell).
struct Board
{
    // With 3 rows and 3 columns, "000DOGCAT" is an empty top row, DOG in the middle and CAT at the
    // bottom. Cells count from the bottom left, so {0, 0} is the C and {0, 1} the D.
    std::string words;
    int rows;
    int columns;
    std::string mtx;
};

// A test calls Build first, then StartLevel, then swipes and runs frames. The manager and
// container pointers start null, so accessors such as Manager() and Stage() must not be used
// before Build.
class GameplayFixture : public testing::Test
{
protected:
    void SetUp() override;

    void TearDown() override;

    // Builds the container; `boards` are the numbered levels 2, 3, ... the library answers (level
    // 1 is the game's own built-in board).
    void Build(const std::vector<Board>& boards, const std::vector<std::string>& lexicon = {});

    // One frame: the container's tick (touch, then the game manager), then the engine's frame
    // (routines).
    void Frame();
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame();
        }
    }

    // Starts numbered level `level` and runs the entry until the board takes touches.
    void StartLevel(int level = 2);

    // A swipe by cells, straight from the callbacks: press on `from`, move to `to`, release.
    void Swipe(Engine::Vector2Int from, Engine::Vector2Int to);

    Game::GameManager& Manager() { return *_manager; }
    Game::StageController& Stage() { return _container->Resolve<Game::StageController>(); }
    Game::Entity::LevelDataController& Level()
    {
        return _container->Resolve<Game::Entity::LevelDataController>();
    }
    Game::Entity::GlobalDataController& Player()
    {
        return _container->Resolve<Game::Entity::GlobalDataController>();
    }
    Game::Controllers::TouchController& Touch()
    {
        return _container->Resolve<Game::Controllers::TouchController>();
    }
    Game::Controllers::CameraController& Cameras()
    {
        return _container->Resolve<Game::Controllers::CameraController>();
    }
    Di::SignalBus& Bus() { return _container->Resolve<Di::SignalBus>(); }
    LevelTest::ScriptedLibrary& Library() { return *_library; }
    Engine::Application& App() { return *_app; }
    Engine::Camera& MainCamera() { return *_camera; }
    Engine::Camera& BgCamera() { return *_bgCamera; }

    // The fakes are made with the fixture, before SetUp, so a test can prepare them ahead of
    // Build. GoogleTest makes a new fixture for each test, so no record carries over to the next.
    std::shared_ptr<FakeCharacterController> View = std::make_shared<FakeCharacterController>();
    std::shared_ptr<FakeFlutterController> Flutter = std::make_shared<FakeFlutterController>();
    std::shared_ptr<FakeAudioController> Audio = std::make_shared<FakeAudioController>();
    std::shared_ptr<FakeServices> Services = std::make_shared<FakeServices>();
    std::vector<Game::Signal::UILetterChooseSignal> Letters;
    // Results of ended levels: a win adds one true, while a forced start that cuts a level short
    // adds nothing.
    std::vector<bool> Ends;
    // More bindings made by a test before the container initialises.
    std::function<void(Di::Container&)> ExtraBindings;
    // The player has not played the first level's tutorial.
    bool NewPlayer = false;

private:
    template <class T> void BindCollection(DocDb::Database& db);
    template <class T, class F> void Bind(DocDb::Database& db, F factory);

    // Members are destroyed in reverse order: the signal connections first, then the container,
    // and only then the clock, the databases and the application. Moving the container above those
    // would make it outlive them.
    Engine::SceneRegistry _scenes;
    std::unique_ptr<Engine::Application> _app;
    // Plain pointers that own nothing by themselves; null until they are set.
    Game::GameManager* _manager = nullptr;
    Engine::Camera* _camera = nullptr;
    Engine::Camera* _bgCamera = nullptr;
    // Player records and words live in separate databases, both in memory, so each test starts
    // from empty ones and leaves no file behind.
    DocDb::Database _player = DocDb::Database::OpenInMemory();
    DocDb::Database _words = DocDb::Database::OpenInMemory();
    // Starts from the same value in every test, so results do not depend on the machine's time.
    Game::Helpers::ManualClock _clock{1'770'000'000'000};
    LevelTest::ScriptedLibrary* _library = nullptr;
    std::shared_ptr<TarnelSDK::Word> _word;
    std::unique_ptr<Di::Container> _container;
    Di::Connection _letters;
    Di::Connection _ends;
};

} // namespace GameplayTest
