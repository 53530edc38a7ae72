// One letter block of the board: its faces, its letter and its selection, hint and move animations.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/SpriteRenderer.h"
#include "gameplay/View/CharacterState.h"
#include "tween/TweenHandle.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string>

namespace Engine
{
class BoxCollider2D;
class GameObject;
class TextMesh;
} // namespace Engine

namespace Tween
{
class TweenManager;
}

namespace Game::View
{

// What blocks need from their controller to animate and to show their hint effects.
struct NodeServices
{
    Tween::TweenManager* tweens = nullptr;
    // Makes an instance of an effect template at a world point (or under `parent`); null when the
    // template cannot be loaded.
    std::function<Engine::GameObject*(const std::string& key, Engine::GameObject* parent)> instantiate;
};

// The block component (made from the block template: a face sprite and a box collider on the
// object, children "tip" and "press" with sprites, a text child for the letter). A block never acts
// by itself: CharacterController drives it. Animations are tween sequences with the ids "Mark{Id}",
// "Unmark{Id}" and "Shake{Id}", so a later animation completes (and so finishes) an earlier one;
// the flags of CharacterState say which animations ran since the last mark. Main thread only.
class CharacterNode : public Engine::Component
{
public:
    static constexpr float CellSize = 1.27f;
    static constexpr float HalfCell = 0.635f;
    // Sorting: each cell owns four orders (face, tip, press, letter); rows never share orders
    // for boards up to MaxColumns wide.
    static constexpr int MaxColumns = 64;
    static constexpr int LayersPerCell = 4;
    static constexpr Engine::Color SelectedColor{83.0f / 255.0f, 50.0f / 255.0f, 26.0f / 255.0f, 1.0f};
    static constexpr Engine::Color Alpha0{1, 1, 1, 0};

    // The rest position of the block of cell (x, y).
    static Engine::Vector3 RestPosition(Engine::Vector2Int pos)
    {
        return {static_cast<float>(pos.x) * CellSize, (static_cast<float>(pos.y) + 0.5f) * CellSize, 0};
    }
    // The sorting order of the face of cell (x, y); tip +1, press +2, letter +3.
    static int BaseOrder(Engine::Vector2Int pos) { return (pos.y * MaxColumns + pos.x) * LayersPerCell; }

    void Setup(NodeServices services) { _services = std::move(services); }
    // Finds the faces, the collider and the letter.
    void GetSelfComponent();

    std::int32_t Id = -1;
    Engine::Vector2Int Pos;
    char Character = ' ';

    int State() const { return _state; }
    void AddState(CharacterState bits) { _state = CharacterStateExtend::Add(_state, bits); }
    void RemoveState(CharacterState bits) { _state = CharacterStateExtend::Remove(_state, bits); }
    bool EqualState(CharacterState bits) const { return CharacterStateExtend::Equal(_state, bits); }
    void ReplaceState(CharacterState removed, CharacterState added)
    {
        _state = CharacterStateExtend::Replace(_state, removed, added);
    }

    void Reinitialize(std::int32_t id, Engine::Vector2Int pos, char chara);
    void SortingOrder();
    void SetTheme(const Engine::Sprite& color1, const Engine::Sprite& color2, const Engine::Sprite& color3,
                  const Engine::Sprite& color4);
    // Resting look (on spawn and before a rebuild or shuffle).
    void OnSpawned();
    void FlushReset() { OnSpawned(); }
    // Flags cleared, star effect gone (the pool's despawn step).
    void OnDespawned();
    void OnReset();
    bool IsNeedFade() const;
    void FadeSelf(bool isToZero, float duration);
    void SetTextColor();

    void MarkNode();
    void UnmarkNode(Engine::Vector3 dir);
    void UnmarkNode();
    void ShakeNode();
    void StopMark();
    void StopUnmark();
    void StopShake();

    void ShowTip(bool showParticle);
    void ReShowTip();
    void UnShowTip();
    void ShowTipParticle();
    void ShowTipStarPs();
    void HideStarPs();
    // The star's drawing order: with the pressed face, above the hint face and under the letter.
    void StarOrder();

    Tween::TweenHandle InitFallDownNode(int x, float intervalX, float duration);
    Tween::TweenHandle FallDownNode(Engine::Vector2Int pos, float duration);
    Tween::TweenHandle Combine(Engine::Vector2Int pos, float duration);
    void OnCompleteFallDownNode();
    Tween::TweenHandle ClearSelect();
    Tween::TweenHandle ExchangeNode(std::int32_t id, Engine::Vector2Int pos, float duration);
    void OnCompleteExchangeNode();
    bool UnExchangeNode() const { return !EqualState(CharacterState::Exchange); }
    void MarkSelect();
    void HighLightNode(bool b);
    bool IsLock() const { return EqualState(CharacterState::Lock); }

    // For tests and the scene dump: the parts of the block.
    Engine::SpriteRenderer* NormalFace() const { return _normal; }
    Engine::SpriteRenderer* PressFace() const { return _press; }
    Engine::SpriteRenderer* TipFace() const { return _tip; }
    Engine::TextMesh* Letter() const { return _text; }
    Engine::GameObject* TipStar() const { return _tipStarPs; }

protected:
    void OnDestroy() override;

private:
    std::string TweenId(const char* kind) const { return kind + std::to_string(Id); }
    void Show(Engine::SpriteRenderer* sprite, bool shown);
    void SetLetterColor(Engine::Color color);
    void KillOwn(const char* kind);
    Tween::TweenHandle MoveToRest(float duration, Tween::Ease ease, float delay);

    NodeServices _services;
    int _state = static_cast<int>(CharacterState::Idle);
    Engine::SpriteRenderer* _normal = nullptr;
    Engine::SpriteRenderer* _press = nullptr;
    Engine::SpriteRenderer* _tip = nullptr;
    Engine::TextMesh* _text = nullptr;
    Engine::BoxCollider2D* _collider = nullptr;
    Engine::Sprite _color1, _color2, _color3, _color4;
    Engine::GameObject* _tipStarPs = nullptr;
    Tween::SequenceHandle _unTipSeq;
    std::mt19937 _random{1271u};
};

} // namespace Game::View
