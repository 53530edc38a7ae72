// The small background scripts.
#include "gameplay/Effect/Background/SceneScripts.h"

#include "engine/Animation.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "tween/TweenManager.h"

#include <algorithm>

namespace Game::Effect::Background
{

// Runs the small per-object scripts of the background scenes: a walker, blinking lights, a spinner
// and a pause reporter. The walker and the spinner keep their own progress and write the transform
// each frame. The lights hand their fades to the tween manager as one sequence per cycle, and the
// frame step watches that sequence to know when to build the next. The scripts share no state with
// one another.
void ComRepeatBack::Start()
{
    const Engine::Vector3 position = GetTransform().LocalPosition();
    _target = {isInitMax ? xMax : xMin, position.y, position.z};
    _start = position;
    // A fraction of the leg, not a distance: Speed 1 gives 0.001, so a leg takes about 1000 frames
    // however long it is.
    _step = Speed * 0.001f;
    _progress = 0;
}

void ComRepeatBack::Update()
{
    _progress += _step;
    // Clamped so that the last step of a leg lands exactly on the target.
    const float t = std::min(_progress, 1.0f);
    GetTransform().SetLocalPosition(_start + (_target - _start) * t);
    if (_progress < 1)
    {
        return;
    }
    // The side of xMiddle the target lies on picks the other end: with ends -5 and 5 and middle 0,
    // target 5 becomes -5. A target equal to xMiddle stays, so xMiddle belongs strictly between
    // the ends.
    if (_target.x > xMiddle)
        _target.x = xMin;
    else if (_target.x < xMiddle)
        _target.x = xMax;
    if (auto* sprite = Object().GetComponent<Engine::SpriteRenderer>())
        sprite->SetFlipX(!sprite->FlipX());
    _progress = 0;
    _start = GetTransform().LocalPosition();
}

void LightFade::Resolve()
{
    if (_resolved)
    {
        return;
    }
    // Set before the lookups, so a path that finds nothing is not searched again every frame.
    _resolved = true;
    auto sprites = [this](const std::vector<std::string>& paths, std::vector<Engine::SpriteRenderer*>& into)
    {
        // A list filled beforehand is kept and its paths are ignored.
        if (!into.empty())
            return;
        for (const std::string& path : paths)
        {
            Engine::Transform* found = GetTransform().Find(path);
            if (auto* sprite =
                    found != nullptr ? found->Object().GetComponent<Engine::SpriteRenderer>() : nullptr)
                into.push_back(sprite);
        }
    };
    sprites(LightPaths, _Lights);
    sprites(Group1Paths, _List1LightArr);
    sprites(Group2Paths, _List2LightArr);
    auto animation = [this](const std::string& path) -> Engine::Animation*
    {
        Engine::Transform* found = path.empty() ? nullptr : GetTransform().Find(path);
        return found != nullptr ? found->Object().GetComponent<Engine::Animation>() : nullptr;
    };
    if (_lightCycleAnim1 == nullptr)
        _lightCycleAnim1 = animation(Anim1Path);
    if (_lightCycleAnim2 == nullptr)
        _lightCycleAnim2 = animation(Anim2Path);
}

void LightFade::Start()
{
    Resolve();
}

void LightFade::Update()
{
    Resolve();
    // An inactive sequence means that its fades ended or were killed; either way the next cycle is
    // built in this same frame.
    if (!_due && !_cycle.IsActive())
    {
        _due = true;
    }
    if (_due)
    {
        RunCycle();
    }
}

void LightFade::OnDestroy()
{
    // The fades hold plain renderer pointers, so they must not outlive the scene. This works
    // because the sequence and its tweens carry this object as their target.
    if (_services.tweens != nullptr)
        _services.tweens->KillTarget(this);
}

void LightFade::RunCycle()
{
    Resolve();
    if (_Lights.empty() || _services.tweens == nullptr)
    {
        return;
    }
    std::mt19937& random = _services.random != nullptr ? *_services.random : _ownRandom;
    std::vector<std::size_t> indexes(_Lights.size());
    for (std::size_t i = 0; i < indexes.size(); ++i)
        indexes[i] = i;
    // Drops one index at random, so three lights give two fades. The upper bound relies on the
    // empty check above.
    std::uniform_int_distribution<std::size_t> sitOut(0, indexes.size() - 1);
    indexes.erase(indexes.begin() + static_cast<std::ptrdiff_t>(sitOut(random)));

    auto playIdle = [](Engine::Animation* animation)
    {
        if (animation != nullptr && !animation->IsPlaying() && !animation->Clips().empty())
            animation->Play(animation->Clips().front().name);
    };
    auto inGroup = [](const std::vector<Engine::SpriteRenderer*>& group, Engine::SpriteRenderer* light)
    { return std::find(group.begin(), group.end(), light) != group.end(); };
    _cycle = _services.tweens->Sequence();
    _cycle.SetTarget(this);
    for (std::size_t index : indexes)
    {
        Engine::SpriteRenderer* light = _Lights[index];
        float target = 0;
        float seconds = 0;
        // The current alpha picks the direction: a light at 0 rises to alphaMax, one at 0.6 falls
        // to the default target 0.
        if (light->GetColor().a < 0.1f)
        {
            target = alphaMax;
            seconds = std::uniform_real_distribution<float>(1, 2)(random);
            if (inGroup(_List1LightArr, light) && _lightCycleAnim1 != nullptr &&
                !_lightCycleAnim1->IsPlaying())
                playIdle(_lightCycleAnim1);
            else if (inGroup(_List2LightArr, light) && _lightCycleAnim2 != nullptr &&
                     !_lightCycleAnim2->IsPlaying())
                playIdle(_lightCycleAnim2);
        }
        else
        {
            seconds = std::uniform_real_distribution<float>(2, 4)(random);
        }
        // Joined fades start together, so the cycle lasts as long as its longest one. The setter
        // reads the colour afresh and changes alpha alone.
        _cycle.Join(_services.tweens
                        ->To([light] { return light->GetColor().a; },
                             [light](float a)
                             {
                                 Engine::Color c = light->GetColor();
                                 c.a = a;
                                 light->SetColor(c);
                             },
                             target, seconds)
                        .SetEase(Tween::Ease::Linear)
                        .SetTarget(this));
    }
    // Cleared only once a cycle is built; the early return above leaves it due.
    _due = false;
}

void Rotate::Start()
{
    _angles = GetTransform().LocalEulerAngles();
}

void Rotate::Update()
{
    // Adds to the stored angles instead of reading them back, so x and z hold their first-frame
    // values. A full turn takes 3.6 seconds.
    _angles.y += 100.0f * GetApplication().GetTime().DeltaTime();
    GetTransform().SetLocalEulerAngles(_angles);
}

void life::OnApplicationPause(bool paused)
{
    // Calling an empty std::function would throw.
    if (_services.reportPause)
        _services.reportPause(paused);
}

} // namespace Game::Effect::Background
