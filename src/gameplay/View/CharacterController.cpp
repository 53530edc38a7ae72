// The board's view over the block and shadow pools.
#include "gameplay/View/CharacterController.h"

#include "assets/PrefabInstantiator.h"
#include "assets/PrefabTemplate.h"
#include "data/Config/ConfigController.h"
#include "data/Config/ConfigSheets.h"
#include "data/Entity/LevelDataController.h"
#include "data/Installers/TemplatePool.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "gameplay/IGameManager.h"
#include "gameplay/View/CharacterNode.h"
#include "gameplay/View/IAudioController.h"
#include "gameplay/View/ShadowNode.h"
#include "tween/TweenManager.h"

#include <set>

namespace Game::View
{
namespace
{
// Shows the board with pooled blocks and column shadows, kept in two maps: blocks by node id,
// shadows by column index. Spawning prepares an object and the caller files it in its map;
// returning stops its tweens and gives it back, and the caller must drop the map entry. Falls and
// moves are handed out as tweens for others to run, while the coroutines wait for theirs before
// changing the block map. For an exchange, the target cells are collected first, then ExchangeNode
// matches blocks to them by letter and rekeys the map.
std::string FaceKey(int variant)
{
    std::string key = CharacterController::FaceKeyFormat;
    key.replace(key.find("{0}"), 3, std::to_string(variant));
    return key;
}

// A pooled object may still carry the component from an earlier use, so it is looked up before one
// is added; adding blindly would stack a second copy on reuse.
template <class T> T& ComponentOf(Engine::GameObject& object)
{
    if (T* found = object.GetComponent<T>())
    {
        return *found;
    }
    return object.AddComponent<T>();
}

// Ends when the sequence completed or was killed. The awaiter is a named local: a temporary
// awaiter holding a callable is destroyed twice by some compilers' coroutine code.
Engine::Routine WaitFor(Tween::SequenceHandle sequence)
{
    Engine::WaitUntil done{[sequence] { return !sequence.IsActive(); }};
    co_await done;
}
} // namespace

// Services marked Optional may be null, and the code that uses one tests it first. The pools,
// signal bus, asset system and tweens are required.
void CharacterController::Inject(Di::Injector& in)
{
    in(_characterNodePool);
    in(_shadowNodePool);
    in(_signalBus);
    in(_configController, Di::Optional);
    in(_assetBundleSystem);
    in(_audioController, Di::Optional);
    in(_levelDataController, Di::Optional);
    in(_gameManager, Di::Optional);
    in(_tweens);
    in(_instantiator, Di::Optional);
    in(_scene, Di::Optional);
}

void CharacterController::Initialize()
{
    _signalBus->Subscribe<Signal::UIThemeSignal>(this, &CharacterController::OnGameThemeHandler);
    _signalBus->Subscribe<Signal::UIPanelSwitchWindowSignal>(this, &CharacterController::OnPanelSwitch);
    // Called by hand because a theme signal arrives only on a change; the faces must be loaded
    // before SpawnNode passes them to the first block.
    OnGameThemeHandler();
    LoadShadowSprite();
}

// Gives back the holds taken by LoadFace and LoadShadowSprite, one unload for each recorded load.
// Clearing the key or flag afterwards keeps a second call from unloading again.
void CharacterController::Dispose()
{
    _signalBus->TryUnsubscribe<Signal::UIThemeSignal>(this, &CharacterController::OnGameThemeHandler);
    _signalBus->TryUnsubscribe<Signal::UIPanelSwitchWindowSignal>(this, &CharacterController::OnPanelSwitch);
    _characterNodes.clear();
    for (std::string& key : _faceKeys)
    {
        if (!key.empty())
        {
            _assetBundleSystem->UnLoadByPath(key);
            key.clear();
        }
    }
    if (_shadowHeld)
    {
        _assetBundleSystem->UnLoadByPath(ShadowKey);
        _shadowHeld = false;
    }
}

// Each slot keeps its own hold, even when two slots use the same variant: both load the key and
// each later unloads it once. The new face is loaded before the old one is given back, so a theme
// that keeps the variant does not let go of the texture in between. After a failed load the slot's
// key is empty, and there is nothing to unload for it later.
Engine::Sprite CharacterController::LoadFace(int variant, std::size_t slot)
{
    const std::string key = FaceKey(variant);
    Engine::Sprite sprite;
    sprite.texture = _assetBundleSystem->LoadRes<Engine::Texture>(key);
    // The face this slot held before (of the replaced theme) is given back, under its own key.
    if (!_faceKeys[slot].empty())
    {
        _assetBundleSystem->UnLoadByPath(_faceKeys[slot]);
    }
    _faceKeys[slot] = sprite.texture != nullptr ? key : std::string();
    return sprite;
}

void CharacterController::OnGameThemeHandler()
{
    std::shared_ptr<::ThemeConfigData> row =
        _configController != nullptr ? _configController->GetCurThemeConfigData() : nullptr;
    if (!row)
    {
        Engine::Debug::LogWarning("CharacterController: no theme row; blocks keep their faces");
        return;
    }
    // The order fixes what each slot means: normal, pressed, tip, answer. SpawnNode passes
    // _faces[0] to _faces[3] to SetTheme in this same order, so both places must change together.
    const int variants[4] = {row->blocknormalcolor, row->blockpresscolor, row->blocktipcolor,
                             row->answercolor};
    for (std::size_t i = 0; i < 4; ++i)
    {
        _faces[i] = LoadFace(variants[i], i);
    }
}

// The flag limits this to one hold however often it is called. A failed load leaves it false, so a
// later call tries again.
void CharacterController::LoadShadowSprite()
{
    if (_shadowHeld)
    {
        return;
    }
    _shadow.texture = _assetBundleSystem->LoadRes<Engine::Texture>(ShadowKey);
    _shadowHeld = _shadow.texture != nullptr;
}

void CharacterController::OnPanelSwitch(const Signal::UIPanelSwitchWindowSignal& signal)
{
    // Kept beyond this call because InitShadowNode reads it, so that shadows do not appear while
    // the window is open.
    _isMainToWindow = signal.IsMainToWindow;
    for (const auto& [id, node] : _characterNodes)
    {
        if (node->IsNeedFade())
        {
            node->FadeSelf(signal.IsMainToWindow, PanelFadeTime);
        }
    }
    for (const auto& [column, shadow] : _shadowNodes)
    {
        if (signal.IsMainToWindow)
            shadow->Hide(PanelFadeTime);
        else
            shadow->Show(PanelFadeTime);
    }
}

// Returns null for an unknown id. The calls by id below rely on this to ignore blocks that have
// already left the board.
CharacterNode* CharacterController::Node(std::int32_t id) const
{
    const auto found = _characterNodes.find(id);
    return found != _characterNodes.end() ? found->second : nullptr;
}

// Prepares a pooled block but does not file it in the map; null when the pool gives no object. The
// services are set before the other calls on the block, and Reinitialize comes last to give it its
// id, cell and letter.
CharacterNode* CharacterController::SpawnNode(std::int32_t id, Engine::Vector2Int pos, char chara,
                                              Engine::Vector3 offset)
{
    Engine::GameObject* object = _characterNodePool->Spawn();
    if (object == nullptr)
    {
        return nullptr;
    }
    CharacterNode& node = ComponentOf<CharacterNode>(*object);
    NodeServices services;
    services.tweens = _tweens;
    // The callable captures this controller, so a block must not use it after the controller is
    // gone. Without a parent the new object goes into the scene; the result is null when the
    // prefab, the instantiator or a place to put it is lacking.
    services.instantiate = [this](const std::string& key, Engine::GameObject* parent) -> Engine::GameObject*
    {
        auto prefab = _assetBundleSystem->LoadRes<Assets::PrefabTemplate>(key);
        if (!prefab || _instantiator == nullptr || (_scene == nullptr && parent == nullptr))
        {
            return nullptr;
        }
        Engine::GameObject& made = parent != nullptr ? _instantiator->Instantiate(*prefab, *parent)
                                                     : _instantiator->Instantiate(*prefab, *_scene);
        _assetBundleSystem->UnLoadByPath(key); // the parsed template is copied; keep no hold on it
        return &made;
    };
    node.Setup(std::move(services));
    node.GetSelfComponent();
    node.SetTheme(_faces[0], _faces[1], _faces[2], _faces[3]);
    node.OnSpawned();
    // Only x comes from the cell: column 3 stands at 3 * CellSize. The height is the caller's
    // offset, not the row, and offset.x is not used. Scale and rotation are reset too, since a
    // reused object may keep those of its last animation.
    object->GetTransform().SetLocalPosition(
        {static_cast<float>(pos.x) * CharacterNode::CellSize, offset.y, 0});
    object->GetTransform().SetLocalScale(Engine::Vector3::One());
    object->GetTransform().SetLocalEulerAngles({0, 0, 0});
    node.Reinitialize(id, pos, chara);
    return &node;
}

void CharacterController::ReturnNode(CharacterNode& node)
{
    if (_tweens != nullptr)
    {
        // Stops the block's tweens before the pool can hand it out again; otherwise an old
        // animation would go on moving a block that now stands for another cell.
        _tweens->KillTarget(&node);
    }
    node.OnDespawned();
    _characterNodePool->Despawn(&node.Object());
}

ShadowNode* CharacterController::SpawnShadow(int idx)
{
    Engine::GameObject* object = _shadowNodePool->Spawn();
    if (object == nullptr)
    {
        return nullptr;
    }
    ShadowNode& shadow = ComponentOf<ShadowNode>(*object);
    shadow.Setup(*_tweens);
    shadow.OnCreated();
    shadow.Reinitialize(idx, ShadowY, _shadow);
    return &shadow;
}

void CharacterController::ReturnShadow(ShadowNode& shadow)
{
    _tweens->KillTarget(&shadow);
    shadow.OnDespawned();
    _shadowNodePool->Despawn(&shadow.Object());
}

bool CharacterController::NeedClear()
{
    return !_characterNodes.empty() || !_shadowNodes.empty();
}

// ReturnNode leaves the map alone, so the loop can walk it safely; the entries, which now point to
// pooled blocks, are dropped in one go afterwards.
void CharacterController::ClearNode()
{
    for (const auto& [id, node] : _characterNodes)
    {
        ReturnNode(*node);
    }
    _characterNodes.clear();
}

void CharacterController::ClearShadow()
{
    for (const auto& [column, shadow] : _shadowNodes)
    {
        ReturnShadow(*shadow);
    }
    _shadowNodes.clear();
}

// Starts from no shadows and makes one per filled column: heights {3, 0, 2} give shadows for
// columns 0 and 2.
void CharacterController::CreateShadow(const std::vector<std::int32_t>& actualRows)
{
    ClearShadow();
    for (std::size_t c = 0; c < actualRows.size(); ++c)
    {
        if (actualRows[c] > 0)
        {
            if (ShadowNode* shadow = SpawnShadow(static_cast<int>(c)))
            {
                _shadowNodes[static_cast<int>(c)] = shadow;
            }
        }
    }
}

void CharacterController::CreateCharacterNode(std::int32_t id, int x, int y, char chara,
                                              Engine::Vector2 offset)
{
    // A block already filed under this id goes back to the pool first; overwriting its entry would
    // lose the only pointer to it here. If the spawn then fails, the id simply has no block.
    if (CharacterNode* old = Node(id))
    {
        ReturnNode(*old);
        _characterNodes.erase(id);
    }
    if (CharacterNode* node = SpawnNode(id, {x, y}, chara, {offset.x, offset.y, 0}))
    {
        _characterNodes[id] = node;
    }
}

Tween::SequenceHandle CharacterController::InitFallDown(float intervalY, float intervalX, float duration)
{
    Tween::SequenceHandle sequence = _tweens->Sequence();
    for (const auto& [id, node] : _characterNodes)
    {
        CharacterNode* block = node;
        auto fall = block->InitFallDownNode(block->Pos.x, intervalX, duration);
        fall.OnComplete(
            [this, block]
            {
                if (_audioController != nullptr)
                {
                    _audioController->PlayAudio(DropSoundKey, false);
                }
                block->OnCompleteFallDownNode();
            });
        // The row sets the start time: with intervalY 0.1 a block in row 3 starts at 0.3. The
        // column's share of the delay is left to InitFallDownNode, which gets Pos.x and intervalX.
        sequence.Insert(static_cast<float>(block->Pos.y) * intervalY, fall);
    }
    return sequence;
}

Tween::SequenceHandle CharacterController::InitShadowNode(float intervalX, float duration,
                                                          const std::vector<std::int32_t>& actualRows)
{
    Tween::SequenceHandle sequence = _tweens->Sequence();
    for (std::size_t c = 0; c < actualRows.size(); ++c)
    {
        const auto shadow = _shadowNodes.find(static_cast<int>(c));
        // CreateShadow must have run before, since this only animates existing shadows. Column 2
        // with intervalX 0.05 starts at 0.1, and empty columns still count in the spacing because
        // the index is used.
        if (actualRows[c] > 0 && shadow != _shadowNodes.end() && !_isMainToWindow)
        {
            auto show = shadow->second->InitShow(duration);
            if (show.IsValid())
            {
                sequence.Insert(static_cast<float>(c) * intervalX, show);
            }
        }
    }
    return sequence;
}

void CharacterController::MarkNode(std::int32_t id)
{
    if (CharacterNode* node = Node(id))
        node->MarkNode();
}

void CharacterController::UnmarkNode(std::int32_t id)
{
    if (CharacterNode* node = Node(id))
        node->UnmarkNode();
}

void CharacterController::UnmarkNode(std::int32_t id, Engine::Vector3 dir)
{
    if (CharacterNode* node = Node(id))
        node->UnmarkNode(dir);
}

void CharacterController::ShakeNode(std::int32_t id)
{
    if (CharacterNode* node = Node(id))
        node->ShakeNode();
}

void CharacterController::MarkSelect(const std::vector<std::int32_t>& ids)
{
    for (std::int32_t id : ids)
    {
        if (CharacterNode* node = Node(id))
            node->MarkSelect();
    }
}

void CharacterController::ResetSelect(const std::vector<std::int32_t>& ids, Engine::Vector3 vec)
{
    // A zero vector means no direction and selects the plain unmark; anything else is passed on to
    // the blocks as the direction.
    const bool plain = vec.x == 0 && vec.y == 0 && vec.z == 0;
    for (std::int32_t id : ids)
    {
        if (plain)
            UnmarkNode(id);
        else
            UnmarkNode(id, vec);
    }
}

void CharacterController::CollectBonusResetSelect(const std::vector<std::int32_t>& ids)
{
    for (std::int32_t id : ids)
        UnmarkNode(id);
}

void CharacterController::CollectBonusShake(const std::vector<std::int32_t>& ids)
{
    for (std::int32_t id : ids)
        ShakeNode(id);
}

void CharacterController::ShowTipNode(std::int32_t id, bool showParticle)
{
    if (CharacterNode* node = Node(id))
    {
        Engine::Debug::Log("ShowTipNode : " + std::to_string(id));
        node->ShowTip(showParticle);
    }
    else if (_levelDataController != nullptr)
    {
        _levelDataController->SaveTipId("");
    }
}

void CharacterController::ReShowTipNode(std::int32_t id)
{
    Engine::Debug::Log("ReShowTipNode id :" + std::to_string(id));
    if (CharacterNode* node = Node(id))
        node->ReShowTip();
}

void CharacterController::UnShowTipNode(std::int32_t id)
{
    Engine::Debug::Log("FlushTip UnShowTipNode id :" + std::to_string(id));
    if (CharacterNode* node = Node(id))
    {
        Engine::Debug::Log("FlushTip  UnShowTipNode  before hide star ps");
        node->UnShowTip();
        node->HideStarPs();
    }
}

void CharacterController::UnShowTip()
{
    for (const auto& [id, node] : _characterNodes)
        node->UnShowTip();
}

void CharacterController::FlushReset()
{
    for (const auto& [id, node] : _characterNodes)
        node->FlushReset();
}

// An unknown id counts as unlocked, so a false result does not prove that a block exists;
// TouchSelection tests for -1 before asking.
bool CharacterController::IsLock(std::int32_t id) const
{
    const CharacterNode* node = Node(id);
    return node != nullptr && node->IsLock();
}

// Each block on the board gets a call, lit or not, so the blocks outside `ids` are switched off by
// the same pass and an empty list switches off the whole board.
void CharacterController::HighLightNodes(const std::vector<std::int32_t>& ids)
{
    const std::set<std::int32_t> lit(ids.begin(), ids.end());
    for (const auto& [id, node] : _characterNodes)
        node->HighLightNode(lit.count(id) != 0);
}

void CharacterController::HighLightAllNodes()
{
    for (const auto& [id, node] : _characterNodes)
        node->HighLightNode(true);
}

void CharacterController::DespawnNode(std::int32_t id)
{
    if (CharacterNode* node = Node(id))
    {
        // The entry goes first so that the map never points to a block the pool already owns;
        // `node` is a copy of the pointer and stays usable.
        _characterNodes.erase(id);
        ReturnNode(*node);
    }
}

// `ids` is taken by value because the coroutine reads it again after the wait, when a caller's
// vector might be gone.
Engine::Routine CharacterController::ClearSelect(std::vector<std::int32_t> ids)
{
    Tween::SequenceHandle sequence = _tweens->Sequence();
    for (std::int32_t id : ids)
    {
        if (CharacterNode* node = Node(id))
        {
            // All the clears start at time 0 and run together, so the wait lasts as long as the
            // longest of them.
            sequence.Insert(0.0f, node->ClearSelect());
        }
    }
    co_await WaitFor(sequence);
    for (std::int32_t id : ids)
    {
        // Blocks are looked up again by id rather than kept as pointers over the wait: one
        // returned to the pool in the meantime is skipped, and an id listed twice is returned
        // once.
        DespawnNode(id);
    }
}

// The tween is handed to the caller, and the handle is empty when no block has this id, so test it
// before use. The map entry keeps its key; only the block moves.
Tween::TweenHandle CharacterController::FallDownNode(std::int32_t id, Engine::Vector2Int pos, float intervalY)
{
    CharacterNode* node = Node(id);
    if (node == nullptr)
    {
        return {};
    }
    auto fall = node->FallDownNode(pos, intervalY);
    fall.OnComplete([node] { node->OnCompleteFallDownNode(); });
    return fall;
}

Tween::TweenHandle CharacterController::Combine(std::int32_t id, Engine::Vector2Int pos, float intervalY)
{
    CharacterNode* node = Node(id);
    if (node == nullptr)
    {
        return {};
    }
    auto move = node->Combine(pos, intervalY);
    move.OnComplete([node] { node->OnCompleteFallDownNode(); });
    return move;
}

// Brings the shadows in line with the new column heights. With shadows at 0 and 1 and heights {2,
// 0, 1}, column 0 is left alone, column 1 fades out and column 2 gets a new shadow. Columns beyond
// the end of `actualRows` are not looked at.
void CharacterController::HideShadowNode(const std::vector<std::int32_t>& actualRows, float duration)
{
    for (std::size_t i = 0; i < actualRows.size(); ++i)
    {
        const int c = static_cast<int>(i);
        const auto found = _shadowNodes.find(c);
        if (actualRows[i] <= 0 && found != _shadowNodes.end())
        {
            ShadowNode* shadow = found->second;
            // Removed before the fade ends, so a column that fills again meanwhile gets a fresh
            // shadow instead of finding the one on its way out.
            _shadowNodes.erase(found);
            auto hide = shadow->Hide(duration);
            if (hide.IsValid())
            {
                hide.OnComplete(
                    [this, shadow]
                    {
                        shadow->OnCompleteHandler();
                        ReturnShadow(*shadow);
                    });
            }
            else
            {
                // Without a valid tween there is no completion to wait for, so the shadow is
                // returned at once.
                ReturnShadow(*shadow);
            }
        }
        else if (actualRows[i] > 0 && found == _shadowNodes.end())
        {
            if (ShadowNode* shadow = SpawnShadow(c))
            {
                _shadowNodes[c] = shadow;
                shadow->Show2(duration);
            }
        }
    }
}

// ExchangeNode reads this list without emptying it, so clear it before entering the cells of
// another exchange; leftover cells would compete for blocks.
void CharacterController::ClearCharacterData()
{
    _characterDatas.clear();
}

// Holds one entry per id: a repeated id overwrites the earlier cell in place, which keeps two
// entries from sending blocks to the same id.
void CharacterController::CreateCharacterData(std::int32_t id, int x, int y, char chara)
{
    for (CharacterData& data : _characterDatas)
    {
        if (data.id == id)
        {
            data = {id, {x, y}, chara};
            return;
        }
    }
    _characterDatas.push_back({id, {x, y}, chara});
}

// Takes the first block, in order of its old id, that has the wanted letter and no cell yet;
// blocks with equal letters are interchangeable. If block 1 is B and block 2 is A, cell 5 wanting
// A takes block 2. This relies on UnExchangeNode turning false once ExchangeNode has given the
// block a cell, or one block could be picked twice.
Tween::TweenHandle CharacterController::Exchange(const CharacterData& data, float duration)
{
    for (const auto& [id, node] : _characterNodes)
    {
        if (node->UnExchangeNode() && node->Character == data.chara)
        {
            return node->ExchangeNode(data.id, data.pos, duration);
        }
    }
    return {};
}

Engine::Routine CharacterController::ExchangeNode(float duration)
{
    // The counters describe one exchange only, so they start from zero each time.
    _lastExchange = {};
    Tween::SequenceHandle sequence = _tweens->Sequence();
    for (const CharacterData& data : _characterDatas)
    {
        auto move = Exchange(data, duration);
        if (move.IsValid())
        {
            sequence.Insert(0.0f, move);
            ++_lastExchange.moved;
        }
        else
        {
            ++_lastExchange.unmatchedCells;
        }
    }
    co_await WaitFor(sequence);

    // Every block is keyed by the id of the cell it now stands on. A block that found no cell
    // would keep an id that may now be another block's: it goes back to the pool instead.
    std::map<std::int32_t, CharacterNode*> keyed;
    std::vector<CharacterNode*> returned;
    for (const auto& [id, node] : _characterNodes)
    {
        // Read before OnCompleteExchangeNode, so that whatever that call resets cannot change the
        // answer.
        const bool moved = !node->UnExchangeNode();
        node->OnCompleteExchangeNode();
        if (!moved)
        {
            ++_lastExchange.unmatchedBlocks;
            returned.push_back(node);
        }
        else if (!keyed.emplace(node->Id, node).second)
        {
            ++_lastExchange.collisions;
            returned.push_back(node);
        }
    }
    for (CharacterNode* node : returned)
    {
        ReturnNode(*node);
    }
    // Replacing the whole map also drops the returned blocks. Nothing suspends between the loop
    // above and this line, so other main-thread code never sees the half-changed state.
    _characterNodes = std::move(keyed);
    // Cells wanting A, A, B with blocks A, B, B give two moves, one cell without a block and one
    // block without a cell. The error is logged after the map has been put in order, so the board
    // remains usable with the blocks that matched.
    if (_lastExchange.unmatchedCells > 0 || _lastExchange.unmatchedBlocks > 0 || _lastExchange.collisions > 0)
    {
        Engine::Debug::LogError(
            "CharacterController: exchange left " + std::to_string(_lastExchange.unmatchedCells) +
            " cells without a block, " + std::to_string(_lastExchange.unmatchedBlocks) +
            " blocks without a cell and " + std::to_string(_lastExchange.collisions) + " ids given twice");
    }
}

} // namespace Game::View
