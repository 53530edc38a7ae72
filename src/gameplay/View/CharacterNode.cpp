// Letter blocks: looks, selection animations, hint mark and moves.
#include "gameplay/View/CharacterNode.h"

#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "engine/TextMesh.h"
#include "tween/TweenManager.h"

namespace Game::View
{
namespace
{
constexpr const char* CubeBombKey = "Assets/AssetBundle/Eff/EFF/EFFPar_CubeBomb.prefab";
constexpr const char* TipStarKey = "Assets/AssetBundle/Eff/EFF/EFF_TipStar.prefab";
// Tint that HighLightNode(false) fades a locked block and its letter to: 0.7 on the three colour
// channels, still opaque.
constexpr Engine::Color Grey{0.7f, 0.7f, 0.7f, 1.0f};

Engine::Color WithAlpha(Engine::Color color, float alpha)
{
    color.a = alpha;
    return color;
}
} // namespace

// Caches the parts that the other methods draw on, so it has to run before them. The child names
// "press" and "tip" must match the block's object tree. A part that is not found leaves its
// pointer as it was, which is why the rest of the class tests these pointers before use.
void CharacterNode::GetSelfComponent()
{
    Engine::GameObject& object = Object();
    _normal = object.GetComponent<Engine::SpriteRenderer>();
    _collider = object.GetComponent<Engine::BoxCollider2D>();
    if (Engine::Transform* press = GetTransform().Find("press"))
    {
        _press = press->Object().GetComponent<Engine::SpriteRenderer>();
    }
    if (Engine::Transform* tip = GetTransform().Find("tip"))
    {
        _tip = tip->Object().GetComponent<Engine::SpriteRenderer>();
    }
    // The letter has no fixed child name: the first child with a text mesh in its subtree wins, so
    // the order of the children matters if a second text is ever added.
    for (const auto& child : object.Children())
    {
        if (auto* text = child->GetComponentInChildren<Engine::TextMesh>(true))
        {
            _text = text;
            break;
        }
    }
}

// Gives the block a new identity and drops whatever states it held, a lock or hint included. The
// transform, faces and colours are not touched here; OnReset and OnSpawned set those.
void CharacterNode::Reinitialize(std::int32_t id, Engine::Vector2Int pos, char chara)
{
    Id = id;
    Pos = pos;
    Character = chara;
    _state = static_cast<int>(CharacterState::Idle);
    if (_text != nullptr)
    {
        _text->SetText(std::string(1, chara));
    }
    // Must follow the assignment of Pos, because the draw order is computed from it.
    SortingOrder();
}

// Stacks the block's parts from one base value: with a base of 10 the plain face draws at 10, the
// hint face at 11, the press face at 12 and the letter at 13. It has to be called again after Pos
// changes, or the block keeps the order of its old cell.
void CharacterNode::SortingOrder()
{
    const int base = BaseOrder(Pos);
    if (_normal != nullptr)
        _normal->SetSortingOrder(base);
    if (_tip != nullptr)
        _tip->SetSortingOrder(base + 1);
    if (_press != nullptr)
        _press->SetSortingOrder(base + 2);
    if (_text != nullptr)
        _text->SetSortingOrder(base + 3);
    StarOrder();
}

void CharacterNode::StarOrder()
{
    // The hint's star sparkles on the block's face, under its letter: drawn over the letter, a star
    // adds strokes to it (an F would read as an E).
    if (_tipStarPs != nullptr)
    {
        if (auto* emitter = _tipStarPs->GetComponent<Engine::ParticleEmitter>())
        {
            // Above the hint face (base + 1) and one below the letter (base + 3); the press face
            // has the same order.
            emitter->SetSortingOrder(BaseOrder(Pos) + 2);
        }
    }
}

// Stores the four faces and puts the first three on the plain, press and hint renderers. The
// fourth is only kept, for MarkSelect. Since the plain renderer gets color1 back, a block showing
// the answer face loses it here.
void CharacterNode::SetTheme(const Engine::Sprite& color1, const Engine::Sprite& color2,
                             const Engine::Sprite& color3, const Engine::Sprite& color4)
{
    _color1 = color1;
    _color2 = color2;
    _color3 = color3;
    _color4 = color4;
    if (_normal != nullptr)
        _normal->SetSprite(color1);
    if (_press != nullptr)
        _press->SetSprite(color2);
    if (_tip != nullptr)
        _tip->SetSprite(color3);
    if (_collider != nullptr)
    {
        // The collider ends up enabled even if it was off before the call.
        _collider->SetEnabled(false);
        _collider->SetEnabled(true);
    }
}

void CharacterNode::Show(Engine::SpriteRenderer* sprite, bool shown)
{
    if (sprite != nullptr)
    {
        sprite->SetEnabled(shown);
    }
}

void CharacterNode::SetLetterColor(Engine::Color color)
{
    if (_text != nullptr)
    {
        _text->SetColor(color);
    }
}

// Puts faces and tints back to their starting look, undoing what fades, dimming or MarkSelect left
// on the renderers. The hint face and letter colour follow the Tip state at the time of the call,
// so the state has to be settled first.
void CharacterNode::OnSpawned()
{
    const bool tipped = EqualState(CharacterState::Tip);
    SetLetterColor(tipped ? SelectedColor : Engine::Color::White());
    if (_normal != nullptr)
    {
        _normal->SetSprite(_color1);
        _normal->SetColor(Engine::Color::White());
        Show(_normal, true);
    }
    if (_press != nullptr)
    {
        _press->SetSprite(_color2);
        _press->SetColor(Engine::Color::White());
        Show(_press, false);
    }
    if (_tip != nullptr)
    {
        _tip->SetSprite(_color3);
        _tip->SetColor(Engine::Color::White());
        Show(_tip, tipped);
    }
}

// The star is an object created for this one hint, so it is destroyed here and does not go along
// with the block to its next use.
void CharacterNode::OnDespawned()
{
    _state = static_cast<int>(CharacterState::Idle);
    HideStarPs();
}

// Snaps scale, rotation and position to rest for the current Pos. On a falling block this would
// jump straight to the landing cell, so the mark and unmark code calls it only when FallDown is
// not set.
void CharacterNode::OnReset()
{
    Engine::Transform& transform = GetTransform();
    transform.SetLocalScale(Engine::Vector3::One());
    transform.SetLocalEulerAngles({0, 0, 0});
    transform.SetLocalPosition(RestPosition(Pos));
}

// False only when the scale is exactly zero on all three axes, which is the target of
// ClearSelect's shrink: such a block has nothing left to fade.
bool CharacterNode::IsNeedFade() const
{
    const Engine::Vector3 scale = GetTransform().LocalScale();
    return !(scale.x == 0 && scale.y == 0 && scale.z == 0);
}

// Starts one alpha tween per sprite renderer plus one for the letter, each from its present alpha.
// The setter reads the colour again at each step, so a tint changed during the fade is kept.
// Renderers are not switched off at the end, and no state is changed.
void CharacterNode::FadeSelf(bool isToZero, float duration)
{
    const float target = isToZero ? 0.0f : 1.0f;
    for (Engine::SpriteRenderer* sprite : Object().GetComponentsInChildren<Engine::SpriteRenderer>(true))
    {
        _services.tweens
            ->To([sprite] { return sprite->GetColor().a; },
                 [sprite](float a) { sprite->SetColor(WithAlpha(sprite->GetColor(), a)); }, target, duration)
            .SetTarget(this);
    }
    if (Engine::TextMesh* text = _text)
    {
        _services.tweens
            ->To([text] { return text->Alpha(); }, [text](float a) { text->SetAlpha(a); }, target, duration)
            .SetTarget(this);
    }
}

// Picks the letter colour from what is displayed, not from the state flags: SelectedColor while
// the hint face is enabled or the plain renderer has the fourth face's texture, white otherwise.
// Call it after Show(_tip, ...), or it decides on the old picture. The null test on the texture
// keeps a block without a theme from matching by accident.
void CharacterNode::SetTextColor()
{
    const bool tipShown = _tip != nullptr && _tip->Enabled();
    const bool answerFace =
        _normal != nullptr && _color4.texture != nullptr && _normal->GetSprite().texture == _color4.texture;
    SetLetterColor(tipShown || answerFace ? SelectedColor : Engine::Color::White());
}

// Ends this block's tween of the given kind. The true argument makes it complete instead of just
// stopping, so its OnComplete callback runs inside this call; whether the matching state is still
// set at that moment decides what the callback does.
void CharacterNode::KillOwn(const char* kind)
{
    if (_services.tweens != nullptr)
    {
        _services.tweens->Kill(TweenId(kind), true);
    }
}

// Kills before removing the state, so the completion still sees Mark and leaves the press face
// shown in white. UnmarkNode(dir) and ShakeNode then fade that face out. UnmarkNode() uses the
// opposite order because it wants the face gone at once.
void CharacterNode::StopMark()
{
    if (EqualState(CharacterState::Mark))
    {
        KillOwn("Mark");
        RemoveState(CharacterState::Mark);
    }
}

// The state must still be set during the kill: the completion then hides the press face and puts
// the block at rest before the next animation starts from there.
void CharacterNode::StopUnmark()
{
    if (EqualState(CharacterState::Unmark))
    {
        KillOwn("Unmark");
        RemoveState(CharacterState::Unmark);
    }
}

// Same order as StopUnmark, and for the same reason: the completion tidies up only while Shake is
// set.
void CharacterNode::StopShake()
{
    if (EqualState(CharacterState::Shake))
    {
        KillOwn("Shake");
        RemoveState(CharacterState::Shake);
    }
}

void CharacterNode::MarkNode()
{
    if (EqualState(CharacterState::Mark) || EqualState(CharacterState::Exchange) ||
        EqualState(CharacterState::Lock))
    {
        return;
    }
    AddState(CharacterState::Mark);
    // Both stops run their completions, which hide the press face. They come before the new
    // sequence is built, so that its start callback has the last word and shows the face.
    StopUnmark();
    StopShake();
    Engine::Transform* transform = &GetTransform();
    auto scaleTo = [this, transform](float s, float duration)
    {
        return _services.tweens->To([transform] { return transform->LocalScale(); },
                                    [transform](Engine::Vector3 v) { transform->SetLocalScale(v); },
                                    Engine::Vector3{s, s, s}, duration);
    };
    Tween::SequenceHandle sequence = _services.tweens->Sequence();
    sequence.SetId(TweenId("Mark")).SetTarget(this);
    sequence.OnStart(
        [this]
        {
            // The hint face is hidden while the block is marked, but the Tip state stays, which
            // lets the unmark and shake code bring the face back.
            Show(_tip, false);
            if (_press != nullptr)
            {
                Show(_press, true);
                _press->SetColor(Engine::Color::White());
            }
            SetLetterColor(SelectedColor);
            if (!EqualState(CharacterState::FallDown))
            {
                OnReset();
            }
        });
    sequence.Insert(0.0f, scaleTo(1.3f, 0.12f));
    sequence.Insert(0.12f, scaleTo(1.0f, 0.12f));
    sequence.OnComplete(
        [this]
        {
            // The test separates the ways this can end: after a full pulse or StopMark the mark is
            // still set and the press face stays, while UnmarkNode() has already removed it.
            if (EqualState(CharacterState::Mark) && _press != nullptr)
            {
                Show(_press, true);
                _press->SetColor(Engine::Color::White());
            }
            if (!EqualState(CharacterState::FallDown))
            {
                OnReset();
            }
        });
}

// Animated unmark: a push along dir, then the press face fades out. With dir (1, 0, 0) the punch
// is 0.3 units for 0.2 s, and the fade runs from 0.2 s to 0.7 s. Unmark stays set after the
// animation; MarkNode or ShakeNode clears it through StopUnmark, and until then another call
// returns at once.
void CharacterNode::UnmarkNode(Engine::Vector3 dir)
{
    if (EqualState(CharacterState::Unmark) || EqualState(CharacterState::Exchange) ||
        EqualState(CharacterState::Lock))
    {
        return;
    }
    AddState(CharacterState::Unmark);
    StopMark();
    StopShake();
    if (EqualState(CharacterState::Tip))
    {
        SetLetterColor(SelectedColor);
        Show(_tip, true);
        Show(_press, true);
        SetTextColor();
    }
    Tween::SequenceHandle sequence = _services.tweens->Sequence();
    sequence.SetId(TweenId("Unmark")).SetTarget(this);
    // The punch writes the local position, as the fall tween does, so a falling block gets only
    // the fade.
    if (!EqualState(CharacterState::FallDown))
    {
        Engine::Transform* transform = &GetTransform();
        sequence.Insert(0.0f, _services.tweens->Punch([transform] { return transform->LocalPosition(); },
                                                      [transform](Engine::Vector3 v)
                                                      { transform->SetLocalPosition(v); },
                                                      dir * 0.3f, 0.2f, 30, 1.0f));
    }
    if (Engine::SpriteRenderer* press = _press)
    {
        sequence.Insert(0.2f, _services.tweens->To([press] { return press->GetColor().a; },
                                                   [press](float a)
                                                   { press->SetColor(WithAlpha(press->GetColor(), a)); },
                                                   0.0f, 0.5f));
    }
    sequence.OnComplete(
        [this]
        {
            // Skipped if the state was cleared in the meantime, for example by Reinitialize, so an
            // old animation does not change the faces of a block that has a new identity.
            if (EqualState(CharacterState::Unmark))
            {
                Show(_press, false);
                if (_press != nullptr)
                    _press->SetColor(Alpha0);
                Show(_tip, EqualState(CharacterState::Tip));
                SetTextColor();
                if (!EqualState(CharacterState::FallDown))
                {
                    OnReset();
                }
            }
        });
    SetTextColor();
}

// Immediate unmark without animation, for blocks that are marked; on others it does nothing.
// Unlike the version with a direction, it sets no Unmark state.
void CharacterNode::UnmarkNode()
{
    if (!EqualState(CharacterState::Mark) || EqualState(CharacterState::Exchange) ||
        EqualState(CharacterState::Lock))
    {
        return;
    }
    RemoveState(CharacterState::Mark);
    // The pulse ends here (its completion finds the mark gone), so a quick re-mark never runs two.
    KillOwn("Mark");
    Show(_press, false);
    Show(_tip, EqualState(CharacterState::Tip));
    SetTextColor();
    if (!EqualState(CharacterState::FallDown))
    {
        OnReset();
    }
}

// Wobble of 10 degrees around z for 0.5 s, with the press face fading from 0.2 s to 0.7 s. Like
// Unmark, the Shake state outlasts the animation and blocks a second shake until MarkNode or
// UnmarkNode(dir) calls StopShake.
void CharacterNode::ShakeNode()
{
    if (EqualState(CharacterState::Shake) || EqualState(CharacterState::Exchange) ||
        EqualState(CharacterState::Lock))
    {
        return;
    }
    AddState(CharacterState::Shake);
    StopMark();
    StopUnmark();
    // Marking hid the hint face, so a hinted block gets it back here, before SetTextColor looks at
    // it.
    Show(_tip, EqualState(CharacterState::Tip));
    SetTextColor();
    Tween::SequenceHandle sequence = _services.tweens->Sequence();
    sequence.SetId(TweenId("Shake")).SetTarget(this);
    if (!EqualState(CharacterState::FallDown))
    {
        Engine::Transform* transform = &GetTransform();
        auto punch =
            _services.tweens->Punch([transform] { return transform->LocalEulerAngles(); },
                                    [transform](Engine::Vector3 v) { transform->SetLocalEulerAngles(v); },
                                    Engine::Vector3{0, 0, 10}, 0.5f, 18, 1.0f);
        punch.SetEase(Tween::Ease::InCirc);
        sequence.Insert(0.0f, punch);
    }
    if (Engine::SpriteRenderer* press = _press)
    {
        sequence.Insert(0.2f, _services.tweens->To([press] { return press->GetColor().a; },
                                                   [press](float a)
                                                   { press->SetColor(WithAlpha(press->GetColor(), a)); },
                                                   0.0f, 0.5f));
    }
    sequence.OnComplete(
        [this]
        {
            if (EqualState(CharacterState::Shake))
            {
                SetLetterColor(Engine::Color::White());
                Show(_press, false);
                if (_press != nullptr)
                    _press->SetColor(Alpha0);
                Show(_tip, EqualState(CharacterState::Tip));
                SetTextColor();
                OnReset();
            }
        });
}

// Turns the hint on once; further calls return while Tip is set. The burst is optional, the star
// is not.
void CharacterNode::ShowTip(bool showParticle)
{
    if (EqualState(CharacterState::Tip))
    {
        return;
    }
    AddState(CharacterState::Tip);
    if (_unTipSeq.IsActive())
    {
        // Killed without completing: the completion of UnShowTip would hide the hint face and
        // destroy the star that are about to be shown. The fade-in below carries on from the alpha
        // reached, so a linear 0.2 s fade-out cut at 0.1 s resumes from about 0.5.
        _unTipSeq.Kill(false);
    }
    SetLetterColor(SelectedColor);
    Show(_tip, true);
    SetTextColor();
    if (showParticle)
    {
        ShowTipParticle();
    }
    ShowTipStarPs();
    if (Engine::SpriteRenderer* tip = _tip)
    {
        _services.tweens
            ->To([tip] { return tip->GetColor().a; },
                 [tip](float a) { tip->SetColor(WithAlpha(tip->GetColor(), a)); }, 1.0f, 0.4f)
            .SetTarget(this);
    }
}

// Only brings the hint face and letter colour back, for instance after MarkNode hid them. The Tip
// state, star and alpha are left as they are.
void CharacterNode::ReShowTip()
{
    Show(_tip, true);
    SetTextColor();
}

// The state and star go at once, while the face takes 0.2 s to fade. The face is still enabled
// during that time, so the letter keeps its selected colour until the completion hides the face
// and picks the colour again.
void CharacterNode::UnShowTip()
{
    if (!EqualState(CharacterState::Tip))
    {
        return;
    }
    RemoveState(CharacterState::Tip);
    HideStarPs();
    SetTextColor();
    Tween::SequenceHandle sequence = _services.tweens->Sequence();
    sequence.SetTarget(this);
    if (Engine::SpriteRenderer* tip = _tip)
    {
        auto fade = _services.tweens->To([tip] { return tip->GetColor().a; },
                                         [tip](float a) { tip->SetColor(WithAlpha(tip->GetColor(), a)); },
                                         0.0f, 0.2f);
        fade.SetEase(Tween::Ease::Linear);
        sequence.Append(fade);
    }
    sequence.OnComplete(
        [this]
        {
            Show(_tip, false);
            SetTextColor();
            HideStarPs();
        });
    // Kept so that a ShowTip during the fade can cancel it.
    _unTipSeq = sequence;
}

// The burst is created without a parent and placed at the block's world position, so it stays
// there and plays on even if the block moves or is cleared.
void CharacterNode::ShowTipParticle()
{
    if (!_services.instantiate)
    {
        return;
    }
    Engine::GameObject* effect = _services.instantiate(CubeBombKey, nullptr);
    if (effect == nullptr)
    {
        return;
    }
    effect->GetTransform().SetPosition(GetTransform().Position());
    effect->GetTransform().SetLocalScale({2, 2, 2});
    if (auto* emitter = effect->GetComponent<Engine::ParticleEmitter>())
    {
        // The effect removes itself when its particles stop. The callback is set before Play so
        // that the stop cannot be missed.
        emitter->SetStoppedCallback([effect] { effect->Destroy(); });
        emitter->Play(true);
    }
    else
    {
        // Without an emitter no stop callback would ever come, so the object is removed right
        // away.
        effect->Destroy();
    }
}

// The star is a child of the block and therefore moves and scales with it. Any earlier star is
// destroyed first, so the block never holds two.
void CharacterNode::ShowTipStarPs()
{
    HideStarPs();
    if (!_services.instantiate)
    {
        return;
    }
    _tipStarPs = _services.instantiate(TipStarKey, &Object());
    if (_tipStarPs != nullptr)
    {
        _tipStarPs->GetTransform().SetLocalPosition({0, 0, 0});
        _tipStarPs->GetTransform().SetLocalScale({2, 2, 2});
        StarOrder();
        if (auto* emitter = _tipStarPs->GetComponent<Engine::ParticleEmitter>())
        {
            emitter->Play(true);
        }
    }
}

void CharacterNode::HideStarPs()
{
    if (_tipStarPs != nullptr)
    {
        _tipStarPs->Destroy();
        _tipStarPs = nullptr;
    }
}

// Shared move for falls and combines. The target is computed from Pos when the tween is built, so
// callers set Pos first. FallDown stays set until OnCompleteFallDownNode, which whoever runs the
// returned tween has to call on landing; until then marking does not reset the position.
Tween::TweenHandle CharacterNode::MoveToRest(float duration, Tween::Ease ease, float delay)
{
    AddState(CharacterState::FallDown);
    Engine::Transform* transform = &GetTransform();
    auto move = _services.tweens->To([transform] { return transform->LocalPosition(); },
                                     [transform](Engine::Vector3 v) { transform->SetLocalPosition(v); },
                                     RestPosition(Pos), duration);
    move.SetEase(ease).SetTarget(this);
    if (delay > 0)
    {
        move.SetDelay(delay);
    }
    return move;
}

// Opening drop to the cell already in Pos, staggered by column: with intervalX 0.05, column 0
// starts at once and column 3 after 0.15 s.
Tween::TweenHandle CharacterNode::InitFallDownNode(int x, float intervalX, float duration)
{
    return MoveToRest(duration, Tween::Ease::InQuint, static_cast<float>(x) * intervalX);
}

Tween::TweenHandle CharacterNode::FallDownNode(Engine::Vector2Int pos, float duration)
{
    Pos = pos;
    return MoveToRest(duration, Tween::Ease::InQuart, 0);
}

// Differs from FallDownNode only in the easing; it also sets FallDown and needs
// OnCompleteFallDownNode at the end.
Tween::TweenHandle CharacterNode::Combine(Engine::Vector2Int pos, float duration)
{
    Pos = pos;
    return MoveToRest(duration, Tween::DefaultEase, 0);
}

// The draw order is updated only on landing, so the block keeps the order of its old cell while it
// moves.
void CharacterNode::OnCompleteFallDownNode()
{
    RemoveState(CharacterState::FallDown);
    SortingOrder();
}

// Blanks the letter and shrinks the block to nothing in 0.2 s. Exchange serves here as a busy
// flag: it makes MarkNode, UnmarkNode and ShakeNode refuse, so none of them resets the scale
// during the shrink.
Tween::TweenHandle CharacterNode::ClearSelect()
{
    if (_text != nullptr)
    {
        _text->SetText("");
    }
    AddState(CharacterState::Exchange);
    Engine::Transform* transform = &GetTransform();
    auto shrink = _services.tweens->To([transform] { return transform->LocalScale(); },
                                       [transform](Engine::Vector3 v) { transform->SetLocalScale(v); },
                                       Engine::Vector3{0, 0, 0}, 0.2f);
    shrink.SetTarget(this);
    return shrink;
}

// Moves the block to another cell under a new id. Id changes at once, so a map keyed by id must be
// updated to match. Exchange stays set until OnCompleteExchangeNode, which also brings the draw
// order up to date.
Tween::TweenHandle CharacterNode::ExchangeNode(std::int32_t id, Engine::Vector2Int pos, float duration)
{
    Pos = pos;
    Id = id;
    AddState(CharacterState::Exchange);
    if (_press != nullptr)
    {
        Show(_press, false);
        _press->SetColor(Engine::Color::White());
    }
    Engine::Transform* transform = &GetTransform();
    const Engine::Vector3 p0 = transform->LocalPosition();
    const Engine::Vector3 p2 = RestPosition(pos);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Picks one of the two corners between start and end at random, so that swapping blocks do not
    // all bend the same way. From (0, 0) to (2, 3) the curve passes through (0, 3) or (2, 0).
    // Within one row or column the corner falls on the start or the end point in x and y.
    const Engine::Vector3 p1 =
        unit(_random) > 0.5f ? Engine::Vector3{p0.x, p2.y, p0.z} : Engine::Vector3{p2.x, p0.y, p0.z};
    auto path = _services.tweens->Path([transform](Engine::Vector3 v) { transform->SetLocalPosition(v); },
                                       std::vector<Engine::Vector3>{p0, p1, p2}, duration,
                                       Tween::PathType::CatmullRom);
    path.SetEase(Tween::Ease::Linear).SetTarget(this);
    return path;
}

void CharacterNode::OnCompleteExchangeNode()
{
    RemoveState(CharacterState::Exchange);
    SortingOrder();
}

// Puts on the answer face. No state records this: SetTextColor recognises it by the texture, and
// SetTheme or OnSpawned takes it off by restoring the first face.
void CharacterNode::MarkSelect()
{
    if (_normal != nullptr)
    {
        _normal->SetSprite(_color4);
    }
    SetLetterColor(SelectedColor);
}

// True fades to white and unlocks, false fades to grey and locks. The lock changes immediately,
// not after the 0.4 s fade, so a dimmed block refuses marks and shakes from this call on.
void CharacterNode::HighLightNode(bool b)
{
    const Engine::Color target = b ? Engine::Color::White() : Grey;
    if (Engine::SpriteRenderer* normal = _normal)
    {
        _services.tweens
            ->To([normal] { return normal->GetColor(); }, [normal](Engine::Color c) { normal->SetColor(c); },
                 target, 0.4f)
            .SetTarget(this);
    }
    if (Engine::TextMesh* text = _text)
    {
        _services.tweens
            ->To([text] { return text->GetColor(); }, [text](Engine::Color c) { text->SetColor(c); }, target,
                 0.4f)
            .SetTarget(this);
    }
    if (b)
        RemoveState(CharacterState::Lock);
    else
        AddState(CharacterState::Lock);
}

void CharacterNode::OnDestroy()
{
    if (_services.tweens != nullptr)
    {
        // The tween callbacks hold raw pointers to this block and its parts, so they must not
        // outlive it. This finds them by target, which is why new tweens in this class, or the
        // sequence that holds them, need SetTarget(this).
        _services.tweens->KillTarget(this);
    }
}

} // namespace Game::View
