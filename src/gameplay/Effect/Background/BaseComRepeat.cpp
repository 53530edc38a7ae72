// The drifting decorations' steps and wraps.
#include "gameplay/Effect/Background/BaseComRepeat.h"

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"

#include <algorithm>

namespace Game::Effect::Background
{

// Steps the drifting decorations of a background scene and wraps them round at the ends of their
// band. OnAwake fixes the signed step, and the subclasses then record the start positions or
// transforms that their OnUpdate works on. The shared move helpers add the step, test the band's
// end with PastEnd and write the local position back once. The linked pair differs: its pieces are
// placed relative to each other, not at the band's end. OnAwake has to run before the first
// OnUpdate, because the step comes from there.
MoveCurve::MoveCurve(std::vector<Key> keys) : _keys(std::move(keys))
{
    // Evaluate walks the keys in ascending time. Keys with equal times keep their given order and
    // make a jump: the first one's value holds at that time, the last one's begins just after it.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

float MoveCurve::Evaluate(float t) const
{
    if (_keys.empty())
    {
        return 0;
    }
    if (t <= _keys.front().time)
    {
        return _keys.front().value;
    }
    for (std::size_t i = 1; i < _keys.size(); ++i)
    {
        const Key& a = _keys[i - 1];
        const Key& b = _keys[i];
        if (t <= b.time)
        {
            const float span = b.time - a.time;
            const float u = span > 0 ? (t - a.time) / span : 1.0f;
            // Smoothstep, flat at both keys. With keys (0, 0) and (1, 2), t = 0.25 gives u = 0.25,
            // smooth = 0.0625 * 2.5 = 0.15625 and the result 0.3125.
            const float smooth = u * u * (3 - 2 * u);
            return a.value + (b.value - a.value) * smooth;
        }
    }
    return _keys.back().value;
}

void BaseComRepeat::OnAwake()
{
    // The step is fixed here while PastEnd reads TargetDir on each call, so a later change of
    // direction must rebuild _moveSpeedVec too.
    _moveSpeedVec = TargetDir == ETargetDir::ERight ? Engine::Vector3{MoveSpeed, 0, 0}
                                                    : Engine::Vector3{-MoveSpeed, 0, 0};
    const float width = MaxLocalPosX - MinLocalPosX;
    // A band of no width gives 0, which avoids the division and makes the curve read at 0.
    moveXPer = width != 0 ? 1.0f / width : 0.0f;
}

bool BaseComRepeat::PastEnd(float x) const
{
    return TargetDir == ETargetDir::ERight ? x > MaxLocalPosX : x < MinLocalPosX;
}

float BaseComRepeat::RandomBetween(float low, float high)
{
    if (high < low)
    {
        // The distribution requires low <= high, so limits given in reverse are put in order
        // first.
        std::swap(low, high);
    }
    std::uniform_real_distribution<float> pick(low, high);
    return pick(_random != nullptr ? *_random : _ownRandom);
}

void BaseComRepeat::Move(Engine::Transform& transform, Engine::Vector3 startPos)
{
    Engine::Vector3 position = transform.LocalPosition() + _moveSpeedVec;
    if (PastEnd(position.x))
    {
        // The overshoot past the end is dropped: the decoration lands exactly on the opposite end.
        position = {TargetDir == ETargetDir::ERight ? MinLocalPosX : MaxLocalPosX, startPos.y, startPos.z};
    }
    transform.SetLocalPosition(position);
}

void BaseComRepeat::MoveAndByCurve(Engine::Transform& transform, Engine::Vector3 startPos,
                                   const MoveCurve& curve)
{
    Engine::Vector3 position = transform.LocalPosition() + _moveSpeedVec;
    // Runs from 0 where the decoration enters the band to 1 where it leaves, in either direction.
    // In the band -11 to 11, moving left at x = 5.5 gives 5.5 / 22 = 0.25.
    const float across = TargetDir == ETargetDir::ERight ? (position.x - MinLocalPosX) * moveXPer
                                                         : (MaxLocalPosX - position.x) * moveXPer;
    position.y = startPos.y + curve.Evaluate(across);
    if (PastEnd(position.x))
    {
        position = {TargetDir == ETargetDir::ERight ? MinLocalPosX : MaxLocalPosX, startPos.y, startPos.z};
    }
    transform.SetLocalPosition(position);
}

void BaseComRepeat::MoveAndRanY(Engine::Transform& transform, Engine::Vector3 startPos, float minY,
                                float maxY)
{
    Engine::Vector3 position = transform.LocalPosition() + _moveSpeedVec;
    if (PastEnd(position.x))
    {
        // The height changes only here, so the first crossing keeps the authored one.
        position = {TargetDir == ETargetDir::ERight ? MinLocalPosX : MaxLocalPosX, RandomBetween(minY, maxY),
                    startPos.z};
    }
    transform.SetLocalPosition(position);
}

void ComRepeatMove::OnAwake()
{
    BaseComRepeat::OnAwake();
    _startPos = GetTransform().LocalPosition();
}

void ComRepeatMove::OnUpdate()
{
    Move(GetTransform(), _startPos);
}

void ComRepeatMove2::OnAwake()
{
    BaseComRepeat::OnAwake();
    // A transform assigned beforehand wins over its path. Both lookups come before the start
    // positions are read.
    if (trans1 == nullptr && !Trans1Path.empty())
        trans1 = GetTransform().Find(Trans1Path);
    if (trans2 == nullptr && !Trans2Path.empty())
        trans2 = GetTransform().Find(Trans2Path);
    if (trans1 != nullptr)
        _startPos1 = trans1->LocalPosition();
    if (trans2 != nullptr)
        _startPos2 = trans2->LocalPosition();
}

void ComRepeatMove2::OnUpdate()
{
    if (trans1 != nullptr)
        Move(*trans1, _startPos1);
    if (trans2 != nullptr)
        Move(*trans2, _startPos2);
}

void ComRepeatMoveCurve::OnAwake()
{
    BaseComRepeat::OnAwake();
    _startPos = GetTransform().LocalPosition();
}

void ComRepeatMoveCurve::OnUpdate()
{
    MoveAndByCurve(GetTransform(), _startPos, _MoveCurve);
}

void ComRepeatMoveRanY::OnAwake()
{
    BaseComRepeat::OnAwake();
    _startPos = GetTransform().LocalPosition();
}

void ComRepeatMoveRanY::OnUpdate()
{
    MoveAndRanY(GetTransform(), _startPos, RanMinLocalY, RanMaxLocalY);
}

void ComRepeatMove_Link::OnAwake()
{
    BaseComRepeat::OnAwake();
    if (trans1 == nullptr && !Trans1Path.empty())
        trans1 = GetTransform().Find(Trans1Path);
    if (trans2 == nullptr && !Trans2Path.empty())
        trans2 = GetTransform().Find(Trans2Path);
    _sprite1 = trans1 != nullptr ? trans1->Object().GetComponent<Engine::SpriteRenderer>() : nullptr;
    _sprite2 = trans2 != nullptr ? trans2->Object().GetComponent<Engine::SpriteRenderer>() : nullptr;
}

void ComRepeatMove_Link::OnUpdate()
{
    MoveLink();
}

float ComRepeatMove_Link::WidthOf(const Engine::SpriteRenderer* sprite,
                                  const Engine::Transform& transform) const
{
    // Without a sprite the width counts as 0, and a leap then shifts by Deviation alone.
    return sprite != nullptr ? sprite->Size().x * transform.LocalScale().x : 0.0f;
}

void ComRepeatMove_Link::MoveLink()
{
    if (trans1 == nullptr || trans2 == nullptr)
    {
        return;
    }
    // Both pieces step before either end is tested, so a leap measures from the other piece's
    // position of this same frame.
    trans1->SetLocalPosition(trans1->LocalPosition() + _moveSpeedVec);
    trans2->SetLocalPosition(trans2->LocalPosition() + _moveSpeedVec);
    if (TargetDir == ETargetDir::ERight)
    {
        if (trans1->LocalPosition().x > MaxLocalPosX)
        {
            Engine::Vector3 p = trans2->LocalPosition();
            // The leaping piece goes one width behind the one that stays, less Deviation, so equal
            // pieces overlap slightly and show no seam. With trans2 at 0.5, a width of 11 and
            // Deviation 0.01, trans1 lands at 0.5 - 10.99 = -10.49.
            p.x -= WidthOf(_sprite2, *trans2) - Deviation;
            trans1->SetLocalPosition(p);
            if (_sprite1 != nullptr)
                _sprite1->SetSortingOrder(OrderLeft);
            if (_sprite2 != nullptr)
                _sprite2->SetSortingOrder(OrderRight);
        }
        if (trans2->LocalPosition().x > MaxLocalPosX)
        {
            Engine::Vector3 p = trans1->LocalPosition();
            p.x -= WidthOf(_sprite1, *trans1) - Deviation;
            trans2->SetLocalPosition(p);
            if (_sprite2 != nullptr)
                _sprite2->SetSortingOrder(OrderLeft);
            if (_sprite1 != nullptr)
                _sprite1->SetSortingOrder(OrderRight);
        }
        return;
    }
    // Drifting left mirrors the leap to the right-hand side and leaves the sorting orders as they
    // are.
    if (trans1->LocalPosition().x < MinLocalPosX)
    {
        Engine::Vector3 p = trans2->LocalPosition();
        p.x += WidthOf(_sprite2, *trans2) - Deviation;
        trans1->SetLocalPosition(p);
    }
    if (trans2->LocalPosition().x < MinLocalPosX)
    {
        Engine::Vector3 p = trans1->LocalPosition();
        p.x += WidthOf(_sprite1, *trans1) - Deviation;
        trans2->SetLocalPosition(p);
    }
}

} // namespace Game::Effect::Background
