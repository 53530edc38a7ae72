// Theme fades and decoration steps of the background scenes.
#include "gameplay/Effect/Background/BaseBg.h"

#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "gameplay/Effect/Background/BaseComRepeat.h"
#include "tween/TweenManager.h"

namespace Game::Effect::Background
{
namespace
{
// Fades all sprites of a background scene in or out, keeping its particles stopped until a fade-in
// ends. Parts are looked up once by EnsureSetUp, which the frame loop and the theme calls go
// through first, so a theme call may come before Start. Each fade is one tween sequence with a
// flag and a stored callback; the finish step lowers the flag, so an end noticed by both the
// sequence and the frame check is handled once.
void SetAlpha(Engine::SpriteRenderer& sprite, float alpha)
{
    Engine::Color color = sprite.GetColor();
    color.a = alpha;
    sprite.SetColor(color);
}
} // namespace

BaseBg::BaseBg(BgServices services) : _services(std::move(services)) {}

BaseBg::~BaseBg() = default;

std::mt19937& BaseBg::Random()
{
    return _services.random != nullptr ? *_services.random : _ownRandom;
}

Tween::TweenHandle BaseBg::Own(Tween::TweenHandle tween)
{
    // The tag lets OnDestroy kill every tween of this scene with one call.
    tween.SetTarget(this);
    return tween;
}

Tween::SequenceHandle BaseBg::Own(Tween::SequenceHandle sequence)
{
    sequence.SetTarget(this);
    return sequence;
}

void BaseBg::EnsureSetUp()
{
    if (_setUp)
    {
        return;
    }
    // Set before the call, so that a set-up step which comes back here returns instead of
    // recursing.
    _setUp = true;
    OnSetUp();
}

void BaseBg::OnSetUp()
{
    if (BackGround == nullptr && !BackGroundPath.empty())
    {
        if (Engine::Transform* found = GetTransform().Find(BackGroundPath))
            BackGround = found->Object().GetComponent<Engine::SpriteRenderer>();
    }
    // Last choice, after a renderer already assigned and one found by path.
    if (BackGround == nullptr)
    {
        BackGround = Object().GetComponent<Engine::SpriteRenderer>();
    }
    for (const std::string& path : ParticlePaths)
    {
        Engine::Transform* found = path.empty() ? &GetTransform() : GetTransform().Find(path);
        if (found == nullptr)
            continue;
        if (auto* emitter = found->Object().GetComponent<Engine::ParticleEmitter>())
            _particleSystems.push_back(emitter);
    }
    RepeatMovesArr = Object().GetComponentsInChildren<BaseComRepeat>(true);
    for (BaseComRepeat* mover : RepeatMovesArr)
    {
        // Handed over before OnAwake so the mover can already draw numbers there. The pointer may
        // refer to this scene's own generator.
        mover->SetRandom(&Random());
        mover->OnAwake();
    }
}

void BaseBg::OnFrame()
{
    for (BaseComRepeat* mover : RepeatMovesArr)
    {
        mover->OnUpdate();
    }
}

void BaseBg::Start()
{
    EnsureSetUp();
}

void BaseBg::Update()
{
    EnsureSetUp();
    // A fade killed from outside ends as if it had finished.
    if (_entering && !_enterFade.IsActive())
    {
        FinishEnter();
    }
    if (_exiting && !_exitFade.IsActive())
    {
        FinishExit();
    }
    OnFrame();
}

void BaseBg::OnDestroy()
{
    if (_services.tweens != nullptr)
    {
        // The tween callbacks hold raw pointers to this scene and its sprites, so none may run
        // after it is gone.
        _services.tweens->KillTarget(this);
    }
}

void BaseBg::SetBackGround(const std::optional<Engine::Sprite>& sprite)
{
    EnsureSetUp();
    if (BackGround != nullptr)
    {
        // No sprite given means an empty one, which replaces the current picture.
        BackGround->SetSprite(sprite.value_or(Engine::Sprite{}));
    }
    IsCommon = true;
}

void BaseBg::SetParticalesScale(Engine::Vector3 scale)
{
    EnsureSetUp();
    for (Engine::ParticleEmitter* emitter : _particleSystems)
    {
        emitter->GetTransform().SetLocalScale(scale);
    }
}

std::vector<Engine::SpriteRenderer*> BaseBg::Sprites() const
{
    return Object().GetComponentsInChildren<Engine::SpriteRenderer>(true);
}

void BaseBg::StopParticles()
{
    for (Engine::ParticleEmitter* emitter : _particleSystems)
    {
        emitter->Stop(true);
        emitter->Clear(true);
    }
}

void BaseBg::PlayParticles()
{
    for (Engine::ParticleEmitter* emitter : _particleSystems)
    {
        emitter->Play(true);
    }
}

void BaseBg::EnterTheme(std::function<void()> done)
{
    EnsureSetUp();
    StopParticles();
    _enterFade.Kill();
    _enterDone = std::move(done);
    const auto sprites = Sprites();
    // With nothing to fade or no tween manager the scene shows at once, and `done` runs before
    // this call returns.
    if (sprites.empty() || _services.tweens == nullptr)
    {
        for (Engine::SpriteRenderer* sprite : sprites)
            sprite->SetColor(Engine::Color::White());
        _entering = true;
        FinishEnter();
        return;
    }
    _enterFade = Own(_services.tweens->Sequence());
    for (Engine::SpriteRenderer* sprite : sprites)
    {
        // Resets the tint to white as well; the fade itself changes only alpha. The joined tweens
        // run side by side, so the whole fade lasts _fadeDuration for any number of sprites.
        sprite->SetColor({1, 1, 1, 0});
        _enterFade.Join(Own(_services.tweens
                                ->To([sprite] { return sprite->GetColor().a; },
                                     [sprite](float a) { SetAlpha(*sprite, a); }, 1.0f, _fadeDuration)
                                .SetEase(Tween::Ease::Linear)));
    }
    _enterFade.OnComplete([this] { FinishEnter(); });
    _entering = true;
}

void BaseBg::FinishEnter()
{
    if (!_entering)
    {
        return;
    }
    _entering = false;
    if (_enterFade.IsValid() && !_enterFade.IsComplete())
    {
        // Killed from outside: show the scene as the fade would have left it.
        for (Engine::SpriteRenderer* sprite : Sprites())
            SetAlpha(*sprite, 1.0f);
    }
    if (auto done = std::move(_enterDone))
    {
        // Cleared before the call, because `done` may start another fade that stores a new
        // callback, which clearing afterwards would erase.
        _enterDone = {};
        done();
    }
    PlayParticles();
}

void BaseBg::ExitTheme(std::function<void()> done)
{
    EnsureSetUp();
    StopParticles();
    for (Engine::Animation* animation : Object().GetComponentsInChildren<Engine::Animation>(true))
    {
        animation->Stop();
    }
    // Leaving cancels an unfinished entry. With the flag still up, the next Update would take the
    // killed fade for a finished one, run the entry callback and restart the particles.
    _enterFade.Kill();
    _entering = false;
    _enterDone = {};
    _exitFade.Kill();
    _exitDone = std::move(done);
    // Raised before the early exit below, since FinishExit does nothing without it.
    _exiting = true;
    const auto sprites = Sprites();
    if (sprites.empty() || _services.tweens == nullptr)
    {
        FinishExit();
        return;
    }
    _exitFade = Own(_services.tweens->Sequence());
    for (Engine::SpriteRenderer* sprite : sprites)
    {
        // Starts from the current alpha, so leaving halfway through an entry at 0.4 goes from 0.4
        // to 0 without a jump.
        _exitFade.Join(Own(_services.tweens
                               ->To([sprite] { return sprite->GetColor().a; },
                                    [sprite](float a) { SetAlpha(*sprite, a); }, 0.0f, _fadeDuration)
                               .SetEase(Tween::Ease::Linear)));
    }
    _exitFade.OnComplete([this] { FinishExit(); });
}

void BaseBg::FinishExit()
{
    if (!_exiting)
    {
        return;
    }
    _exiting = false;
    if (auto done = std::move(_exitDone))
    {
        _exitDone = {};
        done();
    }
}

} // namespace Game::Effect::Background
