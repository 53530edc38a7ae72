// The flying letters of found words: answer flights into the answer list, bonus arcs into the bonus button.
#pragma once

#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "gameplay/View/IFlutterController.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Engine
{
class Application;
class Scene;
} // namespace Engine
namespace Tween
{
class TweenManager;
}
namespace Game
{
class FlutterNodePool;
namespace Controllers
{
class CameraController;
class IAudioController;
} // namespace Controllers
} // namespace Game

namespace Game::View
{

class FlutterNode;

// Runs both flights as routines (on the game manager, by the caller). Letters come from the
// flying-letter pool and are kept by id while in use; an id still held by another flight's letter
// is replaced by a fresh one from a counter, and each flight returns exactly the letters it
// spawned. A letter starts at the centre of its block's cell. Main thread only.
class FlutterController : public Controllers::IFlutterController,
                          public Di::IInitializable,
                          public Di::IDisposable
{
public:
    static constexpr const char* ReachSoundKey = "Assets/AssetBundle/Audio/bounds_reach_target.ogg";
    // Fresh ids start here, far above any node id of a board.
    static constexpr std::int32_t FirstFreshId = 1 << 24;

    void Inject(Di::Injector& in);
    void Initialize() override;
    void Dispose() override;

    void SetFlyTarget(Controllers::FlyTargetMap targets, float scale, Engine::Vector3 collectTarget) override;
    Engine::Routine FlyCharacter(std::vector<std::int32_t> ids, std::vector<Engine::Vector2Int> poss, int dir,
                                 std::string word, std::string targetKey) override;
    Engine::Routine CollectBonus(std::vector<std::int32_t> ids, std::vector<Engine::Vector2Int> poss,
                                 std::string word) override;
    void DespawnAll() override;

    // A letter for `character` at `pos` flying to `target`; `cId` becomes a fresh id when taken.
    FlutterNode* Spawn(std::int32_t& cId, char character, Engine::Vector3 pos, Engine::Vector3 target);
    void Despawn(std::int32_t id);
    // The letters in flight by id.
    const std::map<std::int32_t, FlutterNode*>& InFlight() const { return _flutterNodes; }
    // The UI-layer start point of the block of cell (x, y): its centre.
    Engine::Vector3 StartPoint(Engine::Vector2Int cell) const;

private:
    void CheckId(std::int32_t& cId);
    float FrameTime() const;

    Game::FlutterNodePool* _flutterNodePool = nullptr;
    Controllers::CameraController* _cameraController = nullptr;
    Controllers::IAudioController* _audioController = nullptr;
    Tween::TweenManager* _tweens = nullptr;
    Engine::Scene* _scene = nullptr;

    Controllers::FlyTargetMap _flyTargets;
    float _scale = 1;
    Engine::Vector3 _collectTarget;
    std::map<std::int32_t, FlutterNode*> _flutterNodes;
    std::int32_t _nextFreshId = FirstFreshId;
};

} // namespace Game::View
