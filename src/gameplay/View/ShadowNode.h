// The shadow behind one board column, fading in and out as the column fills and empties.
#pragma once

#include "engine/Component.h"
#include "engine/SpriteRenderer.h"
#include "tween/TweenHandle.h"

#include <string>

namespace Tween
{
class TweenManager;
}

namespace Game::View
{

// The column-shadow component (its own sprite renderer). It fades in once at level start
// (InitShow), then shows and hides with the column; each fade first completes the opposite one.
// Tween ids "ShadowNode_Show_{idx}" and "ShadowNode_Hide_{idx}". Main thread only.
class ShadowNode : public Engine::Component
{
public:
    void Setup(Tween::TweenManager& tweens) { _tweens = &tweens; }
    void OnCreated();
    void Reinitialize(int idx, float yOffset, const Engine::Sprite& sprite);
    Tween::TweenHandle InitShow(float duration);
    void Show(float duration);
    void Show2(float duration);
    Tween::TweenHandle Hide(float duration);
    void OnCompleteHandler();
    void OnDespawned();

    int Index() const { return _idx; }
    bool Shown() const { return show; }
    bool Initialised() const { return init; }
    Engine::SpriteRenderer* Sprite() const { return _sprite; }
    std::string showId() const { return "ShadowNode_Show_" + std::to_string(_idx); }
    std::string hideId() const { return "ShadowNode_Hide_" + std::to_string(_idx); }

protected:
    void OnDestroy() override;

private:
    Tween::TweenHandle Fade(float target, float duration, Tween::Ease ease, const std::string& id);

    Tween::TweenManager* _tweens = nullptr;
    Engine::SpriteRenderer* _sprite = nullptr;
    int _idx = 0;
    bool init = false;
    bool show = false;
};

} // namespace Game::View
