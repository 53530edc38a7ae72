// The game's report in every scene dump: the state a player cannot see but tools check from outside.
#pragma once

#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "di/SignalBus.h"
#include "engine/Application.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Framework::ABSystem
{
class AssetBundleSystem;
}

namespace Gui
{
class Toolkit;
}

namespace Tween
{
class TweenManager;
}

namespace Game
{
class IGameManager;
namespace Entity
{
class GlobalDataController;
class LevelDataController;
} // namespace Entity
namespace Signal
{
struct GameEndSignal;
struct GameStartSignal;
} // namespace Signal

// Adds the report "game" to the application's scene dumps:
// {"coins", "props": [shuffle, hint, spyglass, parrot], "currentLevel", "unlockMaxLevel",
//  "inLevel" (a level runs), "levelId", "gameType" (the level's kind: 1 numbered, 2 to 5 the daily
//  challenges), "boardLetters" (the board's letters, sorted),
//  "answerLetters" (the letters of the answers not found, sorted), "answers" (those answers),
//  "winsThisLevel" (successful level ends since the last level start), "panels" (the names of the
//  shown children of the UI root, top down), "coinFlight" (a reward's coin flight runs),
//  "objects" (live scene objects of every loaded scene), "assets" and "assetRefs" (asset handles
//  held by the asset system and the sum of their references), and with PLINDOR_REPORT_ASSET_KEYS
//  set "assetKeys" (the references per asset key)}.
// Reads only; never changes the game. Bound as a single instance. Main thread only.
class StateReport : public Di::IInitializable, public Di::IDisposable
{
public:
    static constexpr const char* Name = "game";

    void Inject(Di::Injector& in);
    void Initialize() override;
    void Dispose() override;

    // The report's JSON text now.
    std::string Json() const;

private:
    void OnGameStart(const Signal::GameStartSignal& signal);
    void OnGameEnd(const Signal::GameEndSignal& signal);

    Engine::Application* _application = nullptr;
    Entity::GlobalDataController* _globalDataController = nullptr;
    Entity::LevelDataController* _levelDataController = nullptr;
    IGameManager* _gameManager = nullptr;
    Di::SignalBus* _signalBus = nullptr;
    Gui::Toolkit* _toolkit = nullptr;
    Tween::TweenManager* _tweens = nullptr;
    Framework::ABSystem::AssetBundleSystem* _assets = nullptr;
    Engine::CallbackHandle _report;
    std::vector<Di::Connection> _connections;
    int _winsThisLevel = 0;
};

} // namespace Game
