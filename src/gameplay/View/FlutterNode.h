// One flying letter: from its block to its answer slot, or along an arc into the bonus button.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "tween/TweenHandle.h"

#include <cstdint>

namespace Engine
{
class TextMesh;
class SpriteRenderer;
} // namespace Engine
namespace Tween
{
class TweenManager;
}

namespace Game::View
{

// The flying-letter component (made from the built-in template "FlutterNode": a small face and a
// text child). The answer flight is stepped by hand each frame (Fly); the bonus arc is a tween.
// Main thread only.
class FlutterNode : public Engine::Component
{
public:
    static constexpr float Duration = 0.8f;
    static constexpr int TextOrder = 1000;

    void OnCreated(Tween::TweenManager& tweens);
    void Reinitialize(std::int32_t id, Engine::Vector3 bornPos, Engine::Vector3 targetPos, float scale,
                      char character);
    void OnFlyBefore(int dir);
    // One step of `t` seconds; true once scale and position have reached their ends.
    bool Fly(bool first, float t);
    bool DoScale(float duration, float t);
    bool DoMove(float duration, float t);
    bool DoRotation(float duration, float t) { return DoMove(duration, t); }
    Tween::TweenHandle FlyBonus(Engine::Vector3 endPos, float scale);
    Tween::TweenHandle FadeOut();

    std::int32_t Id() const { return _id; }
    Engine::TextMesh* Text() const { return _textMesh; }
    Engine::Vector3 TargetPos() const { return _targetPos; }

protected:
    void OnDestroy() override;

private:
    Tween::TweenManager* _tweens = nullptr;
    Engine::TextMesh* _textMesh = nullptr;
    Engine::SpriteRenderer* _face = nullptr;
    std::int32_t _id = 0;
    Engine::Vector3 _targetPos;
    Engine::Vector3 _scale;
    float _duration = Duration;
    float _elapsedScale = 0;
    Engine::Vector3 _startScale;
    Engine::Vector3 _rangeScale;
    float _elapsedPosition = 0;
    Engine::Vector3 _startPosition;
    Engine::Vector3 _rangePosition;
};

} // namespace Game::View
