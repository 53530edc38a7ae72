// The coin flight: a handful of coin sprites fly from a start point to a target, one callback per arrival.
#pragma once

#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "engine/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace Assets
{
class PrefabInstantiator;
class PrefabTemplate;
} // namespace Assets
namespace Engine
{
class Camera;
class GameObject;
class Scene;
} // namespace Engine
namespace Framework::ABSystem
{
class AssetBundleSystem;
}
namespace Tween
{
class TweenManager;
}

namespace Game::Effect
{

class EffCoinPrefab;

// How an amount splits into coins: `coins` coins, the first `remainder` arrivals worth
// `step` + 1, the others `step`; the arrivals add up to the amount.
struct CoinSplit
{
    int coins = 0;
    std::int64_t step = 0;
    std::int64_t remainder = 0;

    static CoinSplit Of(std::int64_t num, int maxCoins);
    // The amount of the k-th arrival (k from 0).
    std::int64_t Arrival(int k) const { return k < remainder ? step + 1 : step; }
};

// Flies coins (or prop icons) under the object "EffCoinParent" of the main camera (or of the
// scene). Each flight keeps its own step callback and counters, so flights that overlap each
// deliver exactly their own amount. Coin objects are made only when more fly at once than ever
// before and are reused. Tweens carry the id "RewardAnim" (a return home that kills the others
// lets them finish). Main thread only.
class RewardAnimation : public Di::IInitializable, public Di::IDisposable
{
public:
    static constexpr int MaxAnimCount = 10;
    static constexpr const char* CoinPrefabKey = "Assets/AssetBundle/Eff/EFF/CoinPrefab.prefab";
    static constexpr const char* TweenId = "RewardAnim";

    void Inject(Di::Injector& in);
    void Initialize() override;
    void Dispose() override;

    // Flies min(ceil(num / 5), 10) coins from `startPos` spread within `radius` to
    // `targetWorldPos`; every arrival calls `onStepComplete` with its share. Nothing for num <= 0.
    void PlayCoinAnim(Engine::Vector3 startPos, Engine::Vector3 targetWorldPos, std::int64_t num,
                      float radius, std::function<void(std::int64_t)> onStepComplete, int animType);
    void PlayPropAnim() {}
    void UnSpawnGmAll();
    static float GetYOfCurve(float x) { return x * x + x; }

    std::size_t CoinCount() const { return _listCoins.size(); }

private:
    struct Flight
    {
        CoinSplit split;
        int arrived = 0;
        std::function<void(std::int64_t)> onStep;
    };

    Engine::GameObject* TakeCoin();
    void FlyCoin(Engine::GameObject& coin, int index, Engine::Vector3 start, Engine::Vector3 spread,
                 Engine::Vector3 target, const std::shared_ptr<Flight>& flight);

    Engine::Camera* _camera = nullptr;
    Engine::Scene* _scene = nullptr;
    Framework::ABSystem::AssetBundleSystem* _assetBundleSystem = nullptr;
    Assets::PrefabInstantiator* _instantiator = nullptr;
    Tween::TweenManager* _tweens = nullptr;
    Engine::GameObject* _coinParent = nullptr;
    std::shared_ptr<Assets::PrefabTemplate> _prefab;
    std::vector<Engine::GameObject*> _listCoins;
    std::mt19937 _random{0xC011u};
};

} // namespace Game::Effect
