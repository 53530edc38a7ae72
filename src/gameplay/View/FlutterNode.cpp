// Flying letters: the hand-stepped answer flight and the bonus arc.
#include "gameplay/View/FlutterNode.h"

#include "data/Helpers/CurveHelper.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextMesh.h"
#include "framework/Tween/Ease.h"
#include "tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game::View
{

// Carries one letter through either kind of flight and keeps its start, range and elapsed time
// between steps. OnCreated comes first, as it stores the tween manager and looks up the text and
// face, either of which may be missing. Reinitialize then prepares each use. An answer flight
// calls OnFlyBefore once, Fly until it returns true, then FadeOut; a bonus flight needs only
// FlyBonus. Tweens made here have the node as target, so they can be killed through it.
void FlutterNode::OnCreated(Tween::TweenManager& tweens)
{
    _tweens = &tweens;
    _textMesh = Object().GetComponentInChildren<Engine::TextMesh>(true);
    _face = Object().GetComponent<Engine::SpriteRenderer>();
    if (_textMesh != nullptr)
    {
        _textMesh->SetSortingOrder(TextOrder);
    }
    if (_face != nullptr)
    {
        // One order below the text (999 against 1000), so the letter is drawn over its face.
        _face->SetSortingOrder(TextOrder - 1);
    }
}

void FlutterNode::Reinitialize(std::int32_t id, Engine::Vector3 bornPos, Engine::Vector3 targetPos,
                               float scale, char character)
{
    _id = id;
    GetTransform().SetPosition(bornPos);
    GetTransform().SetLocalScale(Engine::Vector3::One());
    _targetPos = targetPos;
    // The size at the end of the answer flight: a scale of 1 shrinks the letter from 1 to 0.6.
    _scale = Engine::Vector3::One() * (scale * 0.6f);
    _duration = Duration;
    if (_textMesh != nullptr)
    {
        _textMesh->SetText(std::string(1, character));
        // Also restores the alpha, which FadeOut left at 0 if the letter was used before.
        _textMesh->SetColor(Engine::Color::White());
    }
    if (_face != nullptr)
    {
        _face->SetColor(Engine::Color::White());
    }
}

void FlutterNode::OnFlyBefore(int /*dir*/)
{
    _elapsedScale = 0;
    _startScale = GetTransform().LocalScale();
    _rangeScale = _scale - _startScale;
    _elapsedPosition = 0;
    _startPosition = GetTransform().Position();
    _rangePosition = _targetPos - _startPosition;
}

bool FlutterNode::Fly(bool /*first*/, float t)
{
    // Both steps run before the results are combined; joining the calls directly with && would
    // hold the movement back until the scaling had finished.
    const bool scaled = DoScale(_duration, t);
    const bool moved = DoMove(_duration, t);
    return scaled && moved;
}

bool FlutterNode::DoScale(float duration, float t)
{
    // The end is reported one call after it is reached. With a duration of 0.8 and steps of 0.5,
    // elapsed goes to 0.5, then is clamped to 0.8, and the third call returns true. A duration of
    // 0 returns here, before the division.
    if (_elapsedScale >= duration)
    {
        GetTransform().SetLocalScale(_scale);
        return true;
    }
    _elapsedScale = std::min(_elapsedScale + t, duration);
    GetTransform().SetLocalScale(_startScale +
                                 _rangeScale * Framework::Tween::Ease::SineOut(_elapsedScale / duration));
    return false;
}

bool FlutterNode::DoMove(float duration, float t)
{
    // Same stepping as DoScale on a separate clock; the last call assigns the target itself, so no
    // rounding error remains.
    if (_elapsedPosition >= duration)
    {
        GetTransform().SetPosition(_targetPos);
        return true;
    }
    _elapsedPosition = std::min(_elapsedPosition + t, duration);
    GetTransform().SetPosition(
        _startPosition + _rangePosition * Framework::Tween::Ease::QuadInOut(_elapsedPosition / duration));
    return false;
}

Tween::TweenHandle FlutterNode::FlyBonus(Engine::Vector3 endPos, float scale)
{
    Engine::Transform* transform = &GetTransform();
    transform->SetLocalScale(Engine::Vector3::One() * scale);
    float time = 0;
    std::vector<Engine::Vector3> points =
        Helpers::CurveHelper::GetParaCurvePoints(transform->Position(), endPos, 25.0f, 10, time);
    // Falls back to a straight half-second line when the curve has too few points or its time is
    // zero, negative, NaN or infinite.
    if (points.size() < 2 || !(time > 0) || !std::isfinite(time))
    {
        points = {transform->Position(), endPos};
        time = 0.5f;
    }
    // Runs beside the move with the same time and ease but isn't returned, so the caller's
    // sequence and callback follow the move alone.
    auto shrink = _tweens->To([transform] { return transform->LocalScale(); },
                              [transform](Engine::Vector3 v) { transform->SetLocalScale(v); },
                              Engine::Vector3{0.3f, 0.3f, 0.3f}, time);
    shrink.SetEase(Tween::Ease::InCirc).SetTarget(this);
    auto move = _tweens->Path([transform](Engine::Vector3 v) { transform->SetPosition(v); }, points, time,
                              Tween::PathType::Linear);
    move.SetEase(Tween::Ease::InCirc).SetTarget(this);
    return move;
}

Tween::TweenHandle FlutterNode::FadeOut()
{
    Engine::TextMesh* text = _textMesh;
    Engine::SpriteRenderer* face = _face;
    // One tween drives both parts, starting from the text's alpha. Without a text it starts at 0,
    // so the face turns transparent at the first update.
    auto fade = _tweens->To([text] { return text != nullptr ? text->Alpha() : 0.0f; },
                            [text, face](float a)
                            {
                                if (text != nullptr)
                                    text->SetAlpha(a);
                                if (face != nullptr)
                                {
                                    Engine::Color c = face->GetColor();
                                    c.a = a;
                                    face->SetColor(c);
                                }
                            },
                            0.0f, 0.15f);
    fade.SetTarget(this);
    return fade;
}

void FlutterNode::OnDestroy()
{
    // Null if the node is destroyed before OnCreated. Otherwise the tweens must end here, since
    // their callbacks hold raw pointers to the transform, text and face.
    if (_tweens != nullptr)
    {
        _tweens->KillTarget(this);
    }
}

} // namespace Game::View
