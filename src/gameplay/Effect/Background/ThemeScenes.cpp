// The behaviour of the authored background scenes.
#include "gameplay/Effect/Background/ThemeScenes.h"

#include "engine/Animation.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "physics/World.h"
#include "tween/TweenManager.h"

#include <cmath>

namespace Game::Effect::Background
{
namespace
{
// Drives the authored background scenes: swaying trees with two water layers, a timed comet, a
// pool of falling drops, an intro clip followed by a second clip, and randomly flashing lights.
// OnSetUp turns authored paths into pointers and leaves references that were assigned beforehand
// alone. OnFrame then advances each scene with timers, or checks that its tweens or clips are
// still running. Parts that are not found stay null or are left out of their lists, and the scene
// carries on without them. Random picks draw on the scene's generator.
template <class T> T* FindComponent(Engine::Transform& root, const std::string& path)
{
    if (path.empty())
        return nullptr;
    Engine::Transform* found = root.Find(path);
    return found != nullptr ? found->Object().GetComponent<T>() : nullptr;
}

float DeltaTime(const Engine::Component& component)
{
    return component.GetApplication().GetTime().DeltaTime();
}

void SetAlpha(Engine::SpriteRenderer& sprite, float alpha)
{
    // Goes through the whole colour so that red, green and blue keep their present values.
    Engine::Color color = sprite.GetColor();
    color.a = alpha;
    sprite.SetColor(color);
}
} // namespace

// ---- BackGround1 ----

void BackGround1::OnSetUp()
{
    BaseBg::OnSetUp();
    Engine::Transform& root = GetTransform();
    if (tree1 == nullptr && !Tree1Path.empty())
        tree1 = root.Find(Tree1Path);
    if (tree2 == nullptr && !Tree2Path.empty())
        tree2 = root.Find(Tree2Path);
    if (tree3 == nullptr && !Tree3Path.empty())
        tree3 = root.Find(Tree3Path);
    if (whaterBgFore1 == nullptr)
        whaterBgFore1 = FindComponent<Engine::SpriteRenderer>(root, WaterFore1Path);
    if (whaterBgFore2 == nullptr)
        whaterBgFore2 = FindComponent<Engine::SpriteRenderer>(root, WaterFore2Path);
    if (sha == nullptr)
        sha = FindComponent<Engine::SpriteRenderer>(root, ShaPath);
    // The angles are taken before any sway has turned a tree; StartTweens returns to them on every
    // restart.
    for (Engine::Transform* tree : {tree1, tree2, tree3})
    {
        if (tree != nullptr)
            _restAngles.emplace_back(tree, tree->LocalEulerAngles());
    }
}

Tween::TweenHandle BackGround1::Sway(Engine::Transform& tree, float degrees, float seconds, Tween::Ease ease)
{
    Engine::Transform* target = &tree;
    // tree1 carries two sways on the same z angle, which is why they are blendable. Own ties the
    // tween to the scene's life, and the endless yoyo swings it back and forth until it is killed.
    Tween::TweenHandle handle = Own(Services()
                                        .tweens
                                        ->To([target] { return target->LocalEulerAngles().z; },
                                             [target](float z)
                                             {
                                                 Engine::Vector3 e = target->LocalEulerAngles();
                                                 e.z = z;
                                                 target->SetLocalEulerAngles(e);
                                             },
                                             degrees, seconds)
                                        .SetBlendable()
                                        .SetEase(ease)
                                        .SetLoops(-1, Tween::LoopType::Yoyo));
    // Kept so that StartTweens can stop every sway before it resets the angles.
    _sways.push_back(handle);
    return handle;
}

void BackGround1::StartTweens()
{
    // Without a tween manager _swaying is not set here, so OnFrame simply comes back to this
    // return.
    if (Services().tweens == nullptr)
    {
        return;
    }
    // Start again from the first angles: a sway stopped half-way leaves its offset behind.
    for (Tween::TweenHandle& sway : _sways)
        sway.Kill();
    _sways.clear();
    for (auto& [tree, angles] : _restAngles)
        tree->SetLocalEulerAngles(angles);
    // Set even when there are no trees; otherwise OnFrame would restart the water every frame.
    _swaying = true;
    if (tree1 != nullptr)
    {
        // Only this sway is watched by OnFrame; its loss stands for the loss of all the sways.
        _mainSway = Sway(*tree1, -20, 6, Tween::Ease::OutQuad);
        Sway(*tree1, -6, 4, Tween::Ease::Linear);
    }
    if (tree2 != nullptr)
        Sway(*tree2, -4, 2, Tween::Ease::Linear);
    if (tree3 != nullptr)
        Sway(*tree3, -8, 6, Tween::Ease::Linear);
    // The old sequences have to go first, or they would write the same scale and colour as the new
    // ones.
    _water1.Kill();
    _water2.Kill();
    _water2Started = false;
    StartWater1();
}

void BackGround1::StartWater1()
{
    // The first layer is whaterBgFore2 and the second is whaterBgFore1, the reverse of their
    // numbers.
    Engine::SpriteRenderer* water = whaterBgFore2;
    if (water == nullptr)
    {
        // Without a first layer the second one still breathes.
        StartWater2();
        return;
    }
    // Relies on the null check in StartTweens, through which this method is reached.
    Tween::TweenManager& tweens = *Services().tweens;
    Engine::Transform* t = &water->GetTransform();
    t->SetLocalScale({1, MaxScale, 1});
    water->SetColor(Engine::Color::White());
    auto scaleY = [&tweens, t](float y, float seconds, Tween::Ease ease)
    {
        return tweens
            .To([t] { return t->LocalScale().y; },
                [t](float v)
                {
                    Engine::Vector3 s = t->LocalScale();
                    s.y = v;
                    t->SetLocalScale(s);
                },
                y, seconds)
            .SetEase(ease);
    };
    auto fade = [&tweens, water](float a, float seconds)
    {
        return tweens
            .To([water] { return water->GetColor().a; }, [water](float v) { SetAlpha(*water, v); }, a,
                seconds)
            .SetEase(Tween::Ease::Linear);
    };
    // One loop lasts 11 seconds: 1 at rest, 5 shrinking and fading out, 5 growing and fading in.
    // The second layer's loop is also 11 seconds long, so the two stay in step once both run.
    _water1 = Own(tweens.Sequence());
    _water1.AppendInterval(1)
        .Append(Own(scaleY(MinScale, 5, Tween::Ease::InQuad)))
        .Join(Own(fade(0, 5).OnStart(
            [this]
            {
                // The second layer begins as the first starts to fade, one second in. The flag
                // allows one launch per StartTweens, even if this callback runs again in a later
                // loop.
                if (!_water2Started)
                    StartWater2();
            })))
        .AppendCallback(
            [t] {
                // The jump from MinScale to 1 happens while the layer is fully transparent, so it
                // does not show.
                t->SetLocalScale({1, 1, 1});
            })
        .Append(Own(scaleY(MaxScale, 5, Tween::Ease::OutQuad)))
        .Join(Own(fade(1, 5)))
        .SetLoops(-1);
}

void BackGround1::StartWater2()
{
    // Set before the null check, so a missing renderer still counts as launched and is not tried
    // again.
    _water2Started = true;
    Engine::SpriteRenderer* water = whaterBgFore1;
    if (water == nullptr)
    {
        return;
    }
    Tween::TweenManager& tweens = *Services().tweens;
    Engine::Transform* t = &water->GetTransform();
    t->SetLocalScale({1, 1, 1});
    water->SetColor({1, 1, 1, 0});
    auto scaleY = [&tweens, t](float y, float seconds, Tween::Ease ease)
    {
        return tweens
            .To([t] { return t->LocalScale().y; },
                [t](float v)
                {
                    Engine::Vector3 s = t->LocalScale();
                    s.y = v;
                    t->SetLocalScale(s);
                },
                y, seconds)
            .SetEase(ease);
    };
    auto fade = [&tweens, water](float a, float seconds)
    {
        return tweens
            .To([water] { return water->GetColor().a; }, [water](float v) { SetAlpha(*water, v); }, a,
                seconds)
            .SetEase(Tween::Ease::Linear);
    };
    _water2 = Own(tweens.Sequence());
    // Starts out of sight, grows and fades in over 5 seconds while the first layer fades out,
    // holds for 1 second, then shrinks and fades out over 5.
    _water2.Append(Own(scaleY(MaxScale, 5, Tween::Ease::OutQuad)))
        .Join(Own(fade(1, 5)))
        .AppendInterval(1)
        .Append(Own(scaleY(MinScale, 5, Tween::Ease::InQuad)))
        .Join(Own(fade(0, 5)))
        .AppendCallback(
            [t] {
                // Back to the starting height while transparent, ready for the next loop.
                t->SetLocalScale({1, 1, 1});
            })
        .SetLoops(-1);
}

void BackGround1::OnFrame()
{
    BaseBg::OnFrame();
    // The sways loop forever, so an inactive one was stopped from outside.
    if (_swaying && tree1 != nullptr && !_mainSway.IsActive())
    {
        _swaying = false;
    }
    // The second layer counts as stopped only after its launch, because it is rightly idle during
    // the first layer's opening second. Losing either layer restarts everything, which brings
    // trees and water back together.
    const bool waterStopped = (whaterBgFore2 != nullptr && !_water1.IsActive()) ||
                              (_water2Started && whaterBgFore1 != nullptr && !_water2.IsActive());
    if (!_swaying || waterStopped)
    {
        StartTweens();
    }
}

// ---- BackGround2 ----

void BackGround2::OnSetUp()
{
    BaseBg::OnSetUp();
    if (ParComet == nullptr)
        ParComet = FindComponent<Engine::ParticleEmitter>(GetTransform(), CometPath);
    // Starting from 0, the first frame with any elapsed time takes the timer below zero and sends
    // a comet at once.
    _timer = 0;
}

float BackGround2::CacCometPlayTimer()
{
    const int low = static_cast<int>(std::floor(SpwanRangeDuration.x));
    const int high = static_cast<int>(std::floor(SpwanRangeDuration.y));
    // Whole seconds with the upper end left out: a range of 3 to 6 gives 3, 4 or 5. When no whole
    // second lies between the floored ends the lower one is used, since the distribution needs an
    // ordered range.
    if (high <= low)
    {
        return static_cast<float>(low);
    }
    std::uniform_int_distribution<int> pick(low, high - 1);
    return static_cast<float>(pick(Random()));
}

void BackGround2::PlayComet()
{
    if (ParComet == nullptr)
    {
        return;
    }
    // Ordering the ends lets the range be authored either way round.
    std::uniform_real_distribution<float> pick(std::min(SpwanRangePos.x, SpwanRangePos.y),
                                               std::max(SpwanRangePos.x, SpwanRangePos.y));
    Engine::Transform& t = ParComet->GetTransform();
    Engine::Vector3 p = t.LocalPosition();
    p.x = pick(Random());
    t.SetLocalPosition(p);
    ParComet->Play(true);
}

void BackGround2::OnFrame()
{
    BaseBg::OnFrame();
    _timer -= DeltaTime(*this);
    if (_timer < 0)
    {
        PlayComet();
        // The timer is set afresh, not added to, so the overshoot is dropped. It keeps running
        // even without a comet.
        _timer = CacCometPlayTimer();
    }
}

// ---- BackGround8 ----

void BackGround8::OnSetUp()
{
    BaseBg::OnSetUp();
    if (WhaterDropPool.empty())
    {
        for (const std::string& path : DropPaths)
        {
            if (auto* drop = FindComponent<Engine::ParticleEmitter>(GetTransform(), path))
                WhaterDropPool.push_back(drop);
        }
    }
    WhaterDropRig.clear();
    for (Engine::ParticleEmitter* drop : WhaterDropPool)
    {
        auto* body = drop->Object().GetComponent<Physics::Rigidbody2D>();
        // A kinematic body marks a drop as waiting. ReleaseDrop and DropsInFlight read that flag
        // and keep no other record.
        if (body != nullptr)
            body->SetKinematic(true);
        // Null is stored for a drop without a body, so that index i means the same drop in both
        // lists.
        WhaterDropRig.push_back(body);
    }
}

int BackGround8::DropsInFlight() const
{
    int count = 0;
    for (const Physics::Rigidbody2D* body : WhaterDropRig)
    {
        if (body != nullptr && !body->IsKinematic())
            ++count;
    }
    return count;
}

void BackGround8::ReleaseDrop()
{
    for (std::size_t i = 0; i < WhaterDropRig.size(); ++i)
    {
        Physics::Rigidbody2D* body = WhaterDropRig[i];
        // Takes the first waiting drop in pool order; when none waits, the call does nothing.
        if (body == nullptr || !body->IsKinematic())
            continue;
        std::uniform_real_distribution<float> pick(std::min(randomXMin, randomXMax),
                                                   std::max(randomXMin, randomXMax));
        Engine::Transform& t = body->GetTransform();
        // The drop is placed while still frozen, so physics takes over from the new position.
        t.SetLocalPosition({pick(Random()), ParInitY, 0});
        body->SetKinematic(false);
        WhaterDropPool[i]->Play(true);
        return;
    }
}

void BackGround8::OnFrame()
{
    BaseBg::OnFrame();
    const float dt = DeltaTime(*this);
    if (!_started)
    {
        _started = true;
        _released = 0;
        // The first drop also waits a full interval: with 0.5 seconds, three drops leave at about
        // 0.5, 1.0 and 1.5.
        _releaseWait = ReleaseInterval;
    }
    if (_released < static_cast<int>(WhaterDropPool.size()))
    {
        _releaseWait -= dt;
        if (_releaseWait <= 0)
        {
            ++_released;
            // Adding keeps the overshoot, so the releases do not drift: a wait of -0.02 becomes
            // 0.48 with an interval of 0.5. At most one drop leaves this way per frame.
            _releaseWait += ReleaseInterval;
            ReleaseDrop();
        }
    }
    for (std::size_t i = 0; i < WhaterDropRig.size(); ++i)
    {
        Physics::Rigidbody2D* body = WhaterDropRig[i];
        if (body == nullptr || body->IsKinematic())
            continue;
        // Falling below DropMinY is not enough: the drop's particles must have died out too, or
        // moving it would cut them short.
        if (body->GetTransform().LocalPosition().y < DropMinY && !WhaterDropPool[i]->IsAlive())
        {
            // Freezing comes first, so this drop is itself available to ReleaseDrop. The one
            // released may be another waiting drop earlier in the pool.
            body->SetKinematic(true);
            ReleaseDrop();
        }
    }
}

// ---- BackGround9 ----

void BackGround9::OnFrame()
{
    BaseBg::OnFrame();
    auto* animation = Object().GetComponent<Engine::Animation>();
    if (!_started)
    {
        _started = true;
        if (animation != nullptr)
        {
            animation->Play(ClipName);
            _secondPending = true;
        }
        // Returning here leaves the test for the intro's end to a later frame.
        return;
    }
    // The loop follows once the intro has ended; a scene on its way out starts nothing.
    if (_secondPending && animation != nullptr && !animation->IsPlaying(ClipName) && !IsExiting())
    {
        // Cleared so that the second clip is started once. The exit stops every clip, which would
        // otherwise look like the intro's end; the IsExiting test tells the two apart.
        _secondPending = false;
        animation->Play(ClipName2);
    }
}

// ---- BackGround28 ----

void BackGround28::OnSetUp()
{
    BaseBg::OnSetUp();
    if (_animLight.empty())
    {
        for (const std::string& path : LightPaths)
        {
            // Only animations that were found are added, so OnFrame can use these entries without
            // a null check.
            if (auto* light = FindComponent<Engine::Animation>(GetTransform(), path))
                _animLight.push_back(light);
        }
    }
}

void BackGround28::OnFrame()
{
    // The frame that uses up the wait still returns: 0.01 less 0.016 leaves -0.006, and the next
    // frame picks a light.
    if (_ranDur > 0)
    {
        _ranDur -= DeltaTime(*this);
        return;
    }
    std::vector<Engine::Animation*> idle;
    for (Engine::Animation* light : _animLight)
    {
        if (!light->IsPlaying())
            idle.push_back(light);
    }
    std::uniform_real_distribution<float> wait(std::min(_ranMin, _ranMax), std::max(_ranMin, _ranMax));
    // Drawn before the idle check, so when all lights are busy the scene waits again instead of
    // looking every frame.
    _ranDur = wait(Random());
    if (idle.empty())
    {
        return;
    }
    // The index range is valid only because an empty list returned above.
    std::uniform_int_distribution<std::size_t> pick(0, idle.size() - 1);
    Engine::Animation* light = idle[pick(Random())];
    // A light without clips uses up its turn and nothing plays until the next wait is over.
    if (!light->Clips().empty())
        light->Play(light->Clips().front().name);
}

} // namespace Game::Effect::Background
