// Coin flights.
#include "gameplay/Effect/RewardAnimation.h"

#include "assets/PrefabInstantiator.h"
#include "assets/PrefabTemplate.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "gameplay/Effect/ABaseParEffect.h"
#include "tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace Game::Effect
{
namespace
{
// The coin and the prop icons the top overlay flies, by sprite index.
constexpr const char* SpriteKeys[] = {
    "Assets/AssetBundle/Eff/Tex/bigGold.png",     "Assets/AssetBundle/Eff/Tex/prop_icon_1.png",
    "Assets/AssetBundle/Eff/Tex/prop_icon_2.png", "Assets/AssetBundle/Eff/Tex/prop_icon_3.png",
    "Assets/AssetBundle/Eff/Tex/prop_icon_4.png",
};

// Gets the coin component or adds it, so the callers can use the reference without a null check
// even when the template lacks one.
EffCoinPrefab& CoinOf(Engine::GameObject& coin)
{
    EffCoinPrefab* effect = coin.GetComponent<EffCoinPrefab>();
    return effect != nullptr ? *effect : coin.AddComponent<EffCoinPrefab>();
}
} // namespace

CoinSplit CoinSplit::Of(std::int64_t num, int maxCoins)
{
    CoinSplit split;
    // Zero or negative amounts give zero coins; returning here also keeps the divisions below away
    // from a zero coin count.
    if (num <= 0)
    {
        return split;
    }
    // One coin per five, rounded up, then capped; the minimum is taken in 64 bits so that the cast
    // to int cannot cut off a large amount. 23 with a cap of 10 gives 27 / 5 = 5 coins, step 4 and
    // remainder 3, so the arrivals are 5, 5, 5, 4, 4. 100 gives 20, capped to 10 coins of 10.
    // `maxCoins` must be at least 1.
    split.coins = static_cast<int>(std::min<std::int64_t>((num + 4) / 5, maxCoins));
    split.step = num / split.coins;
    split.remainder = num - split.step * split.coins;
    return split;
}

void RewardAnimation::Inject(Di::Injector& in)
{
    in(_camera, "MainCamera", Di::Optional);
    in(_scene, Di::Optional);
    in(_assetBundleSystem);
    in(_instantiator);
    in(_tweens);
}

void RewardAnimation::Initialize()
{
    _listCoins.clear();
    // The camera is preferred as parent, the scene is the fallback. With neither, `_coinParent`
    // stays null, TakeCoin makes no coins and the amounts are delivered without a flight.
    if (_camera != nullptr)
        _coinParent = &_camera->Object().CreateChild("EffCoinParent");
    else if (_scene != nullptr)
        _coinParent = &_scene->CreateObject("EffCoinParent");
    _prefab = _assetBundleSystem->LoadRes<Assets::PrefabTemplate>(CoinPrefabKey);
    if (!_prefab)
    {
        Engine::Debug::LogError(std::string("RewardAnimation: no coin template ") + CoinPrefabKey);
    }
}

void RewardAnimation::Dispose()
{
    if (_tweens != nullptr)
    {
        // The flights' lambdas hold raw pointers into the coins, so their sequences are killed
        // before the parent object is destroyed. The match works because FlyCoin sets the coin as
        // the sequence's target.
        for (Engine::GameObject* coin : _listCoins)
        {
            _tweens->KillTarget(coin);
        }
    }
    if (_coinParent != nullptr)
    {
        _coinParent->Destroy();
        _coinParent = nullptr;
    }
    _listCoins.clear();
}

Engine::GameObject* RewardAnimation::TakeCoin()
{
    for (Engine::GameObject* coin : _listCoins)
    {
        // Inactive means free: a flight's last callback switches its coin off. Activating it
        // before returning keeps the next call in the same loop from handing out the same coin.
        if (!coin->ActiveSelf())
        {
            coin->SetActive(true);
            return coin;
        }
    }
    if (!_prefab || _coinParent == nullptr)
    {
        return nullptr;
    }
    Engine::GameObject& coin = _instantiator->Instantiate(*_prefab, *_coinParent);
    EffCoinPrefab& effect = CoinOf(coin);
    std::vector<Engine::Sprite> sprites;
    // The order of the keys is the order of the sprites, which `animType` later selects from; a
    // new icon belongs at the end so the existing indices keep their meaning.
    for (const char* key : SpriteKeys)
    {
        Engine::Sprite sprite;
        sprite.texture = _assetBundleSystem->LoadRes<Engine::Texture>(key);
        sprites.push_back(sprite);
    }
    effect.SetSprites(std::move(sprites));
    _listCoins.push_back(&coin);
    return &coin;
}

void RewardAnimation::PlayCoinAnim(Engine::Vector3 startPos, Engine::Vector3 targetWorldPos, std::int64_t num,
                                   float radius, std::function<void(std::int64_t)> onStepComplete,
                                   int animType)
{
    // Shared, because the arrival callbacks run long after this call has returned; the flight
    // lives until the last coin's callback lets go of it.
    auto flight = std::make_shared<Flight>();
    flight->split = CoinSplit::Of(num, MaxAnimCount);
    flight->onStep = std::move(onStepComplete);
    // Points around the start, ordered from lower left to upper right.
    std::vector<Engine::Vector3> points;
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    while (static_cast<int>(points.size()) < flight->split.coins)
    {
        const float x = unit(_random);
        const float y = unit(_random);
        // Points outside the unit circle are drawn again, which spreads the rest evenly over the
        // disc: (0.5, 0.5) gives 0.5 and stays, (0.9, 0.9) gives 1.62 and is dropped. The loop
        // therefore may run more often than there are coins.
        if (x * x + y * y <= 1.0f)
        {
            points.push_back({startPos.x + x * radius, startPos.y + y * radius, startPos.z});
        }
    }
    // The position in this order becomes the coin's index and so its delay in FlyCoin: the lower
    // left coins leave first.
    std::stable_sort(points.begin(), points.end(),
                     [](const Engine::Vector3& a, const Engine::Vector3& b)
                     { return a.x + a.y < b.x + b.y; });
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        Engine::GameObject* coin = TakeCoin();
        if (coin == nullptr)
        {
            // Without coins to show, the arrivals still deliver the amount.
            if (flight->onStep)
                flight->onStep(flight->split.Arrival(flight->arrived));
            ++flight->arrived;
            continue;
        }
        coin->GetTransform().SetParent(&_coinParent->GetTransform(), true);
        CoinOf(*coin).SetSprite(animType);
        coin->GetTransform().SetPosition(startPos);
        FlyCoin(*coin, static_cast<int>(i), startPos, points[i], targetWorldPos, flight);
    }
}

void RewardAnimation::FlyCoin(Engine::GameObject& coin, int index, Engine::Vector3 start,
                              Engine::Vector3 spread, Engine::Vector3 target,
                              const std::shared_ptr<Flight>& flight)
{
    EffCoinPrefab* effect = &CoinOf(coin);
    Engine::SpriteRenderer* sprite = effect->Renderer();
    Engine::Transform* transform = &coin.GetTransform();
    auto alpha = [sprite](float target, float duration, Tween::TweenManager& tweens)
    {
        // Without a renderer the tween changes nothing but still takes its time, so the steps
        // after it keep their timing.
        return tweens.To([sprite] { return sprite != nullptr ? sprite->GetColor().a : 0.0f; },
                         [sprite](float a)
                         {
                             if (sprite != nullptr)
                             {
                                 Engine::Color c = sprite->GetColor();
                                 c.a = a;
                                 sprite->SetColor(c);
                             }
                         },
                         target, duration);
    };
    // A new or reused coin may still be visible from before; it starts transparent so that the
    // fade-in begins at zero.
    if (sprite != nullptr)
    {
        Engine::Color c = sprite->GetColor();
        c.a = 0;
        sprite->SetColor(c);
    }
    (void)start;
    Tween::SequenceHandle sequence = _tweens->Sequence();
    sequence.SetId(TweenId).SetTarget(&coin);
    sequence.Append(alpha(1.0f, 0.3f, *_tweens));
    sequence.Join(_tweens->To([transform] { return transform->Position(); },
                              [transform](Engine::Vector3 v) { transform->SetPosition(v); }, spread, 0.3f));
    // Staggers the departures: index 0 leaves at once, index 9 waits 0.45 s. With 0.3 s of
    // spreading and 0.5 s of arc, the first coin arrives after 0.8 s and the tenth after 1.25 s.
    sequence.AppendInterval(static_cast<float>(index) * 0.05f);
    // The arc: x moves evenly, y follows the circular ease-in of the same progress, so y changes
    // slowly at first and steeply near the target. Measuring progress by time, not by x, keeps a
    // target straight above the spread point from dividing by zero.
    auto arc = _tweens->To([] { return 0.0f; },
                           [transform, spread, target](float p)
                           {
                               // At p = 0.6 this gives 1 - 0.8 = 0.2, at p = 1 it gives 1, so the
                               // coin ends exactly on the target's x and y. The clamp keeps a p
                               // slightly above 1 from turning the root into NaN.
                               const float c = 1.0f - std::sqrt(std::max(0.0f, 1.0f - p * p));
                               transform->SetPosition({spread.x + (target.x - spread.x) * p,
                                                       spread.y + (target.y - spread.y) * c, spread.z});
                           },
                           1.0f, 0.5f);
    // The curve is already in the lambda; another ease would bend both axes a second time.
    arc.SetEase(Tween::Ease::Linear);
    arc.OnComplete(
        [effect, flight]
        {
            effect->SetTranEmission(true);
            effect->Play();
            // Counts arrivals, not coin indices, so the larger shares go to whichever coins land
            // first. The counter moves on before the callback runs.
            const int k = flight->arrived++;
            if (flight->onStep)
            {
                flight->onStep(flight->split.Arrival(k));
            }
        });
    sequence.Append(arc);
    sequence.Append(alpha(0.0f, 0.2f, *_tweens));
    // Keeps the coin active while its arrival effect plays; switching it off earlier would cut the
    // effect short and free the coin too soon.
    sequence.AppendInterval(effect->GetBoomDuration());
    Engine::GameObject* owner = &coin;
    sequence.AppendCallback([owner] { owner->SetActive(false); });
}

void RewardAnimation::UnSpawnGmAll()
{
    for (Engine::GameObject* coin : _listCoins)
    {
        coin->SetActive(false);
    }
}

} // namespace Game::Effect
