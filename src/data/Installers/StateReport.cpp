// The game's report in the scene dumps.
#include "data/Installers/StateReport.h"

#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Signal/Signals.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "framework/ABSystem/Asset.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "gameplay/Effect/RewardAnimation.h"
#include "gameplay/IGameManager.h"
#include "tween/TweenManager.h"
#include "ui/Root.h"
#include "ui/Toolkit.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace Game
{

namespace
{
// Builds a JSON snapshot of the running game for the application's scene dumps. Initialize
// subscribes to level start and end and registers a callback through which the application calls
// Json; Json then reads the controllers, UI, scenes and asset system as they are at that moment.
// Only the win count is gathered between dumps, by the two signal handlers. Dispose undoes the
// registrations, because their callbacks capture this object.
std::int64_t CountObjects(const Engine::GameObject& object)
{
    // Starts at 1 for the object itself: a root with two children, one of which has a child of its
    // own, gives 4.
    std::int64_t count = 1;
    for (const auto& child : object.Children())
    {
        count += CountObjects(*child);
    }
    return count;
}
} // namespace

void StateReport::Inject(Di::Injector& in)
{
    // The optional dependencies may stay null, and each is tested before use; the two data
    // controllers and the signal bus are required.
    in(_application, Di::Optional);
    in(_globalDataController);
    in(_levelDataController);
    in(_gameManager, Di::Optional);
    in(_signalBus);
    in(_toolkit, Di::Optional);
    in(_tweens, Di::Optional);
    in(_assets, Di::Optional);
}

void StateReport::Initialize()
{
    _connections.push_back(_signalBus->Subscribe<Signal::GameStartSignal>(
        [this](const Signal::GameStartSignal& s) { OnGameStart(s); }));
    _connections.push_back(_signalBus->Subscribe<Signal::GameEndSignal>([this](const Signal::GameEndSignal& s)
                                                                        { OnGameEnd(s); }));
    if (_application != nullptr)
    {
        _report = _application->AddDumpReport(Name, [this] { return Json(); });
    }
}

void StateReport::Dispose()
{
    _connections.clear();
    if (_application != nullptr && _report)
    {
        _application->RemoveDumpReport(_report);
        // Emptying the handle keeps a second Dispose from removing the report again.
        _report = {};
    }
}

void StateReport::OnGameStart(const Signal::GameStartSignal& /*signal*/)
{
    _winsThisLevel = 0;
}

void StateReport::OnGameEnd(const Signal::GameEndSignal& signal)
{
    // A failed end leaves the count as it is; only the next level start resets it.
    if (signal.Success)
    {
        ++_winsThisLevel;
    }
}

std::string StateReport::Json() const
{
    const Entity::GlobalDataController& player = *_globalDataController;
    // Without a game manager no level counts as running, so the level fields below are reported as
    // 0 or empty.
    const bool inLevel = _gameManager != nullptr && _gameManager->IsGameStart();
    std::string board;
    std::string answers;
    if (inLevel)
    {
        const auto& letters = _levelDataController->CMatrix();
        for (int y = 0; y < letters.Rows(); ++y)
        {
            for (int x = 0; x < letters.Columns(); ++x)
            {
                // '0' marks an empty cell and is left out.
                if (letters(y, x) != '0')
                {
                    board += letters(y, x);
                }
            }
        }
        for (const std::string& word : _levelDataController->ReminderWords)
        {
            answers += word;
        }
        // Sorting drops the layout, so the two texts can be compared as bags of letters: rows
        // "CA0" and "T00" give "ACT", and so does the one remaining word "CAT".
        std::sort(board.begin(), board.end());
        std::sort(answers.begin(), answers.end());
    }
    nlohmann::json panels = nlohmann::json::array();
    if (_toolkit != nullptr)
    {
        const auto& children = _toolkit->GetRoot().Children();
        // Walked from last to first, because the report lists the panels top down.
        for (auto it = children.rbegin(); it != children.rend(); ++it)
        {
            if ((*it)->Visible())
            {
                panels.push_back((*it)->Name());
            }
        }
    }
    std::int64_t objects = 0;
    if (_application != nullptr)
    {
        Engine::SceneManager& scenes = _application->GetSceneManager();
        for (std::size_t i = 0; i < scenes.SceneCount(); ++i)
        {
            for (const auto& root : scenes.GetSceneAt(i).RootObjects())
            {
                objects += CountObjects(*root);
            }
        }
    }
    std::int64_t assetRefs = 0;
    std::size_t assets = 0;
    // With PLINDOR_REPORT_ASSET_KEYS set, the references per asset key too: a listing to compare
    // two moments of a session by, for finding who keeps what it asked for.
    static const bool listKeys = std::getenv("PLINDOR_REPORT_ASSET_KEYS") != nullptr;
    nlohmann::json keys = nlohmann::json::object();
    if (_assets != nullptr)
    {
        assets = _assets->Assets().size();
        for (const auto& asset : _assets->Assets())
        {
            assetRefs += asset->References();
            if (listKeys)
            {
                // Handles that share a path are added up: with 2 and 3 references the key ends at
                // 5. The default 0 covers the first handle of a path.
                keys[asset->AssetPath()] = keys.value(asset->AssetPath(), 0) + asset->References();
            }
        }
    }
    // nlohmann::json makes an object of this list because each element is a pair that starts with
    // a string; the four prop counts have no such form and become an array, so their order carries
    // the meaning.
    nlohmann::json report{
        {"coins", player.Coin()},
        {"props", {player.Prop1(), player.Prop2(), player.Prop3(), player.Prop4()}},
        {"currentLevel", player.CurrentLevel()},
        {"unlockMaxLevel", player.UnlockMaxLevel()},
        {"inLevel", inLevel},
        {"levelId", inLevel ? _levelDataController->Id() : 0},
        {"gameType", inLevel ? static_cast<std::int64_t>(_levelDataController->GameType()) : 0},
        {"themeId", _globalDataController->ShowThemeId()},
        {"boardLetters", board},
        {"answerLetters", answers},
        {"answers", inLevel ? _levelDataController->ReminderWords : std::vector<std::string>{}},
        {"winsThisLevel", _winsThisLevel},
        {"panels", panels},
        {"coinFlight", _tweens != nullptr && _tweens->IsTweening(Effect::RewardAnimation::TweenId)},
        {"objects", objects},
        {"assets", assets},
        {"assetRefs", assetRefs},
    };
    // The member is left out, not written empty, when the listing is off.
    if (listKeys)
    {
        report["assetKeys"] = std::move(keys);
    }
    return report.dump();
}

} // namespace Game
