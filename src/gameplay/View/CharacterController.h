// The board's view: the letter blocks by node id, the column shadows by column, the theme's faces.
#pragma once

#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "engine/SpriteRenderer.h"
#include "gameplay/View/ICharacterController.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Assets
{
class PrefabInstantiator;
}
namespace Engine
{
class GameObject;
class Scene;
} // namespace Engine
namespace Framework::ABSystem
{
class AssetBundleSystem;
}
namespace Di
{
class SignalBus;
}
namespace Tween
{
class TweenManager;
}
namespace Game
{
class CharacterNodePool;
class ShadowNodePool;
class IGameManager;
namespace Config
{
class ConfigController;
}
namespace Entity
{
class LevelDataController;
}
namespace Signal
{
struct UIPanelSwitchWindowSignal;
}
namespace Controllers
{
class IAudioController;
}
} // namespace Game

namespace Game::View
{

class CharacterNode;
class ShadowNode;

// Owns the blocks on the board (from the block pool, by node id) and the shadows (from the
// shadow pool, by column), gives new blocks the shown theme's faces and runs the board's looks
// and moves for the stage rules, the game manager and the tutorial. It holds no rules: callers
// decide from the board matrix. Id-based operations ignore an id without a block. The routines
// run on the game manager. Main thread only.
class CharacterController : public Controllers::ICharacterController,
                            public Di::IInitializable,
                            public Di::IDisposable
{
public:
    static constexpr const char* FaceKeyFormat = "Assets/AssetBundle/Texture/t{0}_block.png";
    static constexpr const char* ShadowKey = "Assets/AssetBundle/Texture/Shadow.png";
    static constexpr const char* DropSoundKey = "Assets/AssetBundle/Audio/stick_drop_1.ogg";
    static constexpr float PanelFadeTime = 0.3f;
    static constexpr float ShadowY = 0.1f;

    // What the last exchange did: blocks moved, cells that found no block with their letter,
    // blocks that found no cell (returned to the pool), and ids given twice (the later block
    // returned to the pool).
    struct ExchangeReport
    {
        int moved = 0;
        int unmatchedCells = 0;
        int unmatchedBlocks = 0;
        int collisions = 0;
    };

    void Inject(Di::Injector& in);
    void Initialize() override;
    void Dispose() override;

    // The four faces of the shown theme; the faces of a replaced theme are given back.
    void OnGameThemeHandler();
    void LoadShadowSprite();
    void OnPanelSwitch(const Signal::UIPanelSwitchWindowSignal& signal);

    bool NeedClear() override;
    void ClearNode() override;
    void ClearShadow() override;
    void CreateShadow(const std::vector<std::int32_t>& actualRows) override;
    void CreateCharacterNode(std::int32_t id, int x, int y, char chara, Engine::Vector2 offset) override;
    Tween::SequenceHandle InitFallDown(float intervalY, float intervalX, float duration) override;
    Tween::SequenceHandle InitShadowNode(float intervalX, float duration,
                                         const std::vector<std::int32_t>& actualRows) override;
    void MarkNode(std::int32_t id) override;
    void UnmarkNode(std::int32_t id) override;
    void UnmarkNode(std::int32_t id, Engine::Vector3 dir);
    void ShakeNode(std::int32_t id);
    void MarkSelect(const std::vector<std::int32_t>& ids) override;
    void ResetSelect(const std::vector<std::int32_t>& ids, Engine::Vector3 vec) override;
    void CollectBonusResetSelect(const std::vector<std::int32_t>& ids) override;
    void CollectBonusShake(const std::vector<std::int32_t>& ids) override;
    void ShowTipNode(std::int32_t id, bool showParticle) override;
    void ReShowTipNode(std::int32_t id);
    void UnShowTipNode(std::int32_t id);
    void UnShowTip() override;
    void FlushReset() override;
    bool IsLock(std::int32_t id) const override;
    void HighLightNodes(const std::vector<std::int32_t>& ids) override;
    void HighLightAllNodes() override;
    void DespawnNode(std::int32_t id);
    Engine::Routine ClearSelect(std::vector<std::int32_t> ids) override;
    Tween::TweenHandle FallDownNode(std::int32_t id, Engine::Vector2Int pos, float intervalY) override;
    Tween::TweenHandle Combine(std::int32_t id, Engine::Vector2Int pos, float intervalY) override;
    void HideShadowNode(const std::vector<std::int32_t>& actualRows, float duration) override;
    void ClearCharacterData() override;
    void CreateCharacterData(std::int32_t id, int x, int y, char chara) override;
    Engine::Routine ExchangeNode(float duration) override;

    const std::map<std::int32_t, CharacterNode*>& CharacterNodes() const { return _characterNodes; }
    const std::map<int, ShadowNode*>& ShadowNodes() const { return _shadowNodes; }
    CharacterNode* Node(std::int32_t id) const;
    const ExchangeReport& LastExchange() const { return _lastExchange; }
    bool IsMainToWindow() const { return _isMainToWindow; }

private:
    struct CharacterData
    {
        std::int32_t id;
        Engine::Vector2Int pos;
        char chara;
    };

    CharacterNode* SpawnNode(std::int32_t id, Engine::Vector2Int pos, char chara, Engine::Vector3 offset);
    void ReturnNode(CharacterNode& node);
    ShadowNode* SpawnShadow(int idx);
    void ReturnShadow(ShadowNode& shadow);
    Tween::TweenHandle Exchange(const CharacterData& data, float duration);
    Engine::Sprite LoadFace(int variant, std::size_t slot);

    Game::CharacterNodePool* _characterNodePool = nullptr;
    Game::ShadowNodePool* _shadowNodePool = nullptr;
    Di::SignalBus* _signalBus = nullptr;
    Config::ConfigController* _configController = nullptr;
    Framework::ABSystem::AssetBundleSystem* _assetBundleSystem = nullptr;
    Controllers::IAudioController* _audioController = nullptr;
    Entity::LevelDataController* _levelDataController = nullptr;
    IGameManager* _gameManager = nullptr;
    Tween::TweenManager* _tweens = nullptr;
    Assets::PrefabInstantiator* _instantiator = nullptr;
    Engine::Scene* _scene = nullptr;

    std::array<Engine::Sprite, 4> _faces;
    std::array<std::string, 4> _faceKeys;
    Engine::Sprite _shadow;
    bool _shadowHeld = false;
    std::map<std::int32_t, CharacterNode*> _characterNodes;
    std::map<int, ShadowNode*> _shadowNodes;
    std::vector<CharacterData> _characterDatas;
    ExchangeReport _lastExchange;
    bool _isMainToWindow = false;
};

} // namespace Game::View
