// Column shadows and their fades.
#include "gameplay/View/ShadowNode.h"

#include "engine/GameObject.h"
#include "gameplay/View/CharacterNode.h"
#include "tween/TweenManager.h"

namespace Game::View
{

// Drives one sprite's alpha through tweens, gated by two flags: init, set by the first fade-in,
// and show, the state last asked for. Reinitialize clears both for a new column; InitShow then has
// to run before Show has any effect, while Show2 skips that check. A show or hide that passes its
// gate flips the flag, completes the opposite tween by id and starts its own through Fade. Setup
// must come first, because these calls use _tweens unchecked.
void ShadowNode::OnCreated()
{
    _sprite = Object().GetComponent<Engine::SpriteRenderer>();
}

void ShadowNode::Reinitialize(int idx, float yOffset, const Engine::Sprite& sprite)
{
    _idx = idx;
    GetTransform().SetLocalPosition({static_cast<float>(idx) * CharacterNode::CellSize, yOffset, 0});
    if (_sprite != nullptr)
    {
        _sprite->SetSprite(sprite);
        _sprite->SetColor(CharacterNode::Alpha0);
    }
    init = false;
    show = false;
}

Tween::TweenHandle ShadowNode::Fade(float target, float duration, Tween::Ease ease, const std::string& id)
{
    Engine::SpriteRenderer* sprite = _sprite;
    if (sprite == nullptr || _tweens == nullptr)
    {
        return {};
    }
    // The start value is read from the sprite, so a fade continues from the current alpha and
    // leaves the other colour channels alone.
    auto fade = _tweens->To([sprite] { return sprite->GetColor().a; },
                            [sprite](float a)
                            {
                                Engine::Color color = sprite->GetColor();
                                color.a = a;
                                sprite->SetColor(color);
                            },
                            target, duration);
    // The callbacks hold raw pointers to this node and its renderer; the target set here is what
    // lets OnDestroy kill them by node.
    fade.SetEase(ease).SetId(id).SetTarget(this).OnComplete([this] { OnCompleteHandler(); });
    return fade;
}

Tween::TweenHandle ShadowNode::InitShow(float duration)
{
    if (init)
    {
        return {};
    }
    init = true;
    show = true;
    _tweens->Kill(hideId(), true);
    return Fade(1.0f, duration, Tween::Ease::InQuint, showId());
}

void ShadowNode::Show(float duration)
{
    if (show || !init)
    {
        return;
    }
    Show2(duration);
}

void ShadowNode::Show2(float duration)
{
    if (show)
    {
        return;
    }
    show = true;
    _tweens->Kill(hideId(), true);
    Fade(1.0f, duration, Tween::DefaultEase, showId());
}

Tween::TweenHandle ShadowNode::Hide(float duration)
{
    if (!show)
    {
        return {};
    }
    show = false;
    _tweens->Kill(showId(), true);
    return Fade(0.0f, duration, Tween::Ease::Linear, hideId());
}

void ShadowNode::OnCompleteHandler()
{
    // The final colour follows show as it stands when the handler runs, not the target of the fade
    // that ended.
    if (_sprite != nullptr)
    {
        _sprite->SetColor(show ? Engine::Color::White() : CharacterNode::Alpha0);
    }
}

void ShadowNode::OnDespawned()
{
    if (_sprite != nullptr)
    {
        _sprite->SetColor(CharacterNode::Alpha0);
    }
}

void ShadowNode::OnDestroy()
{
    if (_tweens != nullptr)
    {
        _tweens->KillTarget(this);
    }
}

} // namespace Game::View
