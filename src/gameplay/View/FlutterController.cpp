// The two flights of found words' letters.
#include "gameplay/View/FlutterController.h"

#include "data/Installers/TemplatePool.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "gameplay/Controllers/CameraController.h"
#include "gameplay/View/CharacterNode.h"
#include "gameplay/View/FlutterNode.h"
#include "gameplay/View/IAudioController.h"
#include "tween/TweenManager.h"

namespace Game::View
{
namespace
{
// Turns the cells of a found word into pooled letters, moves them and hands them back. Both
// flights take the same path: StartPoint gives the origin, Spawn registers the letter in
// _flutterNodes, the routine waits for the movement, then Despawn runs for the ids the flight
// collected. FlyCharacter steps its letters itself and finds their destinations in what
// SetFlyTarget stored beforehand, while CollectBonus leaves the movement to tweens. NodeOf adds
// the component only when a pooled object lacks it, so OnCreated runs once per component.
FlutterNode& NodeOf(Engine::GameObject& object, Tween::TweenManager& tweens)
{
    FlutterNode* node = object.GetComponent<FlutterNode>();
    if (node == nullptr)
    {
        node = &object.AddComponent<FlutterNode>();
        node->OnCreated(tweens);
    }
    return *node;
}
} // namespace

void FlutterController::Inject(Di::Injector& in)
{
    in(_flutterNodePool);
    // The optional services may stay null: StartPoint, the arrival sound and FrameTime each check
    // before using theirs.
    in(_cameraController, Di::Optional);
    in(_audioController, Di::Optional);
    in(_tweens);
    in(_scene, Di::Optional);
}

void FlutterController::Initialize()
{
    _flyTargets.clear();
}

void FlutterController::Dispose()
{
    DespawnAll();
}

void FlutterController::SetFlyTarget(Controllers::FlyTargetMap targets, float scale,
                                     Engine::Vector3 collectTarget)
{
    _flyTargets = std::move(targets);
    _scale = scale;
    _collectTarget = collectTarget;
}

Engine::Vector3 FlutterController::StartPoint(Engine::Vector2Int cell) const
{
    const Engine::Vector3 centre = CharacterNode::RestPosition(cell);
    return _cameraController != nullptr ? _cameraController->WorldToUIPoint(centre) : centre;
}

void FlutterController::CheckId(std::int32_t& cId)
{
    if (_flutterNodes.count(cId) == 0)
    {
        return;
    }
    // The counter only moves forward, skipping values still in flight. If id 5 is taken, the first
    // replacement is 16777216 (1 << 24) and the next 16777217.
    while (_flutterNodes.count(_nextFreshId) != 0)
    {
        ++_nextFreshId;
    }
    cId = _nextFreshId++;
}

FlutterNode* FlutterController::Spawn(std::int32_t& cId, char character, Engine::Vector3 pos,
                                      Engine::Vector3 target)
{
    // Must come before the map write below, which would otherwise overwrite another letter's entry
    // and leave that letter out of Despawn's reach. The caller's variable changes too, so it has
    // to keep the id as it stands after this call.
    CheckId(cId);
    Engine::GameObject* object = _flutterNodePool->Spawn();
    if (object == nullptr)
    {
        return nullptr;
    }
    FlutterNode& node = NodeOf(*object, *_tweens);
    _flutterNodes[cId] = &node;
    node.Reinitialize(cId, pos, target, _scale, character);
    return &node;
}

void FlutterController::Despawn(std::int32_t id)
{
    const auto found = _flutterNodes.find(id);
    if (found == _flutterNodes.end())
    {
        // An id that is no longer registered is ignored, so a flight may despawn letters that
        // DespawnAll has already taken.
        return;
    }
    FlutterNode* node = found->second;
    _flutterNodes.erase(found);
    // The letter's tweens carry the node as their target; they are stopped before the object
    // returns to the pool, so they can't move it during its next use.
    _tweens->KillTarget(node);
    node->Object().GetTransform().SetLocalScale(Engine::Vector3::One());
    _flutterNodePool->Despawn(&node->Object());
}

void FlutterController::DespawnAll()
{
    // Despawn erases from the map, so the ids are copied first instead of erasing under the
    // running iteration.
    std::vector<std::int32_t> ids;
    for (const auto& [id, node] : _flutterNodes)
    {
        ids.push_back(id);
    }
    for (std::int32_t id : ids)
    {
        // Caught per letter, so one failure doesn't keep the remaining letters from being
        // returned.
        try
        {
            Despawn(id);
        }
        catch (const std::exception& error)
        {
            Engine::Debug::LogError(error.what());
        }
    }
}

float FlutterController::FrameTime() const
{
    return _scene != nullptr ? _scene->GetApplication().GetTime().DeltaTime() : 1.0f / 60.0f;
}

Engine::Routine FlutterController::FlyCharacter(std::vector<std::int32_t> ids,
                                                std::vector<Engine::Vector2Int> poss, int dir,
                                                std::string word, std::string targetKey)
{
    std::vector<FlutterNode*> letters;
    std::vector<std::int32_t> spawned;
    // A non-empty targetKey takes precedence over the word. Without an entry no letter is spawned,
    // and the flight and the fade are both skipped.
    const auto targets = _flyTargets.find(targetKey.empty() ? word : targetKey);
    if (targets != _flyTargets.end())
    {
        // The shortest list decides: a word of 5 letters with 4 targets flies 4 letters.
        const std::size_t count = std::min({word.size(), ids.size(), poss.size(), targets->second.size()});
        for (std::size_t i = 0; i < count; ++i)
        {
            std::int32_t id = ids[i];
            FlutterNode* letter = Spawn(id, word[i], StartPoint(poss[i]), targets->second[i]);
            if (letter == nullptr)
            {
                continue;
            }
            // Captures the start values, so it has to follow Spawn, which places the letter and
            // sets its target.
            letter->OnFlyBefore(dir);
            letters.push_back(letter);
            spawned.push_back(id);
        }
    }
    // The flight: every letter steps each frame; all share the duration, so the first that is
    // done ends it.
    bool done = letters.empty();
    while (!done)
    {
        const float t = FrameTime();
        for (std::size_t i = 0; i < letters.size(); ++i)
        {
            // Fly stands left of the ||, so the remaining letters still take their step in the
            // frame in which an earlier one reports the end.
            done = letters[i]->Fly(i == 0, t) || done;
        }
        if (!done)
        {
            co_await Engine::NextFrame{};
        }
    }
    if (!letters.empty())
    {
        Tween::SequenceHandle fade = _tweens->Sequence();
        for (FlutterNode* letter : letters)
        {
            // All fades are inserted at time 0 and run together, not one after another.
            fade.Insert(0.0f, letter->FadeOut());
        }
        Engine::WaitUntil faded{[fade] { return !fade.IsActive(); }};
        co_await faded;
    }
    for (std::int32_t id : spawned)
    {
        Despawn(id);
    }
}

Engine::Routine FlutterController::CollectBonus(std::vector<std::int32_t> ids,
                                                std::vector<Engine::Vector2Int> poss, std::string word)
{
    std::vector<std::int32_t> spawned;
    Tween::SequenceHandle flight = _tweens->Sequence();
    const std::size_t count = std::min({word.size(), ids.size(), poss.size()});
    for (std::size_t i = 0; i < count; ++i)
    {
        std::int32_t id = ids[i];
        FlutterNode* letter = Spawn(id, word[i], StartPoint(poss[i]), _collectTarget);
        if (letter == nullptr)
        {
            continue;
        }
        auto arc = letter->FlyBonus(_collectTarget, 1.0f);
        // Set on each letter's own arc, so the sound plays once per arriving letter, not once per
        // word.
        arc.OnComplete(
            [this]
            {
                if (_audioController != nullptr)
                {
                    _audioController->PlayAudio(ReachSoundKey, false);
                }
            });
        flight.Insert(0.0f, arc);
        spawned.push_back(id);
    }
    Engine::WaitUntil arrived{[flight] { return !flight.IsActive(); }};
    co_await arrived;
    for (std::int32_t id : spawned)
    {
        Despawn(id);
    }
}

} // namespace Game::View
