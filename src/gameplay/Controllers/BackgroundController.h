// The shown theme's background scene behind the board, its swap on a theme change, and the two
// bottom plates under the board.
#pragma once

#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "engine/Application.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "gameplay/Effect/Background/BgServices.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace Assets
{
class PrefabInstantiator;
}

namespace Di
{
class SignalBus;
}

namespace Engine
{
class Camera;
class GameObject;
class Scene;
class SpriteRenderer;
} // namespace Engine

namespace Framework::ABSystem
{
class AssetBundleSystem;
}

namespace Physics
{
class World;
}

namespace TarnelSDK
{
class Word;
}

namespace Tween
{
class TweenManager;
}

namespace Game
{
class IGameManager;
namespace Config
{
class ConfigController;
}
namespace Entity
{
class GlobalDataController;
}
namespace Signal
{
struct UIPanelSwitchWindowSignal;
struct UIThemeSignal;
} // namespace Signal
namespace UI
{
class IUIState;
}
namespace Effect::Background
{
class BaseBg;
}
} // namespace Game

namespace Game::Controllers
{

class IBackgroundCamera;

// Creates, places, scales, enters, exits and destroys the theme's background scene (the BaseBg
// components do the animation), and owns the bottom plates: their size for the banner, their 1 s
// fade-in at a level start and their 0.15 s fades when windows open and close over the game.
//
// Scenes: the template "Assets/AssetBundle/Prefab/Background/BackGround{bgid}.prefab" of the
// theme's background id, or else the generic template with the picture
// "Assets/AssetBundle/Texture/BackGround{bgid}.png". A template whose root has no BaseBg is
// dropped for the generic scene, so there is always a scene with a BaseBg on display. Every asset a
// scene took (template, picture) is given back when that scene is destroyed, and the plates'
// sprites of a swap replace the earlier ones, so theme swaps hold no more than the scenes shown.
// The old scene of a swap is destroyed when its fade-out ends or, when that fade was killed from
// outside, in the frame after.
//
// Scene objects: the plates "BottomA" and "BottomB" and the scene's parent "BackGroundParent" may
// be bound into the container under those ids (sprite renderers, a scene object); whatever is not
// bound is made at Initialize in the game scene, on the background camera's layer ("BgCamera"):
// the parent at the camera's centre, the plates under "[Bottom]" at the foot of its view.
//
// Plates: B's centre sits on A's lower edge, so B's upper half shows; its height is the bottom
// band's, h = 350 design pixels with the banner and 240 without, converted to screen pixels with
// the same factor as the camera band (screen width / 1080, ScaleBgX) so that the plates and the
// board's framing agree on every screen shape.
//
// Bound as a single instance with its interfaces. Main thread only; the plate fades run in the
// tween library, BottomFade on the game manager.
class BackgroundController : public Di::IInitializable, public Di::IDisposable
{
public:
    static constexpr const char* BottomAId = "BottomA";
    static constexpr const char* BottomBId = "BottomB";
    static constexpr const char* BackGroundParentId = "BackGroundParent";
    static constexpr const char* BottomShowId = "bottomShow";
    static constexpr const char* BottomHideId = "bottomHide";
    // Plate B's picture is this many pixels high; its upper half shows.
    static constexpr float BottomBPictureHeight = 262;
    // Plate A's height in design pixels.
    static constexpr float BottomAHeight = 60;

    BackgroundController();
    ~BackgroundController() override;

    void Inject(Di::Injector& in);
    // What the scenes' components were given at Initialize (tweens, random numbers, physics, the
    // pause reporter).
    const Effect::Background::BgServices& Services() const { return _services; }
    void Initialize() override;
    void Dispose() override;

    // Creates and places the background scene of a background id (generic fallback, above).
    void LoadBgGm(int bgid);
    // Gives the plates their sprites (the id is not used).
    void LoadBottom(int id);
    // Sizes and places the plates for the banner state and tells the camera controller the band.
    void ResizeBottom();
    // The plates' 1 s fade-in when hidden; always waits 1 s.
    Engine::Routine BottomFade();
    void HideBottom(bool force);
    void ShowBottom();
    void OnPanelSwitchWindowHandler(const Signal::UIPanelSwitchWindowSignal& signal);
    void OnGameThemeHandler(const Signal::UIThemeSignal& signal);
    // The world position of plate A.
    Engine::Vector3 GetUICustomTextWorldPos() const;

    // Keys for a background id.
    static std::string GetBackGroundPrefabPath(int bgid);
    static std::string GetBackGroundPath(int id);
    static std::string GetBottomAPath(int id);
    static std::string GetBottomBPath(int id);

    Effect::Background::BaseBg* CurrentBg() const { return _curBg; }
    bool IsBottomShown() const { return _showBottom; }
    Engine::SpriteRenderer* BottomA() const { return _bottomA; }
    Engine::SpriteRenderer* BottomB() const { return _bottomB; }
    Engine::GameObject* BackGroundParent() const { return _backGroundParent; }
    Physics::World& PhysicsWorld() { return *_physics; }
    // The background scenes alive now (the shown one and any still fading out).
    std::size_t SceneCount() const { return _scenes.size(); }

private:
    struct LoadedScene
    {
        Engine::GameObject* object = nullptr;
        std::vector<std::string> assetKeys;
    };

    // The background scale and the band's screen pixels per design pixel: the camera controller's,
    // or the same rules applied to the screen when it is not bound.
    float BgScale() const;
    float BandScale() const;
    void MakeSceneObjects();
    Engine::GameObject* Instantiate(const std::string& templateKey, std::vector<std::string>& keys);
    void DestroyScene(Engine::GameObject* object);
    // Gives the scene's picture the whole pixels of the screen it is made to cover.
    void FitPicture(Engine::SpriteRenderer* picture) const;
    void FadePlates(float alpha, float seconds, const char* id);
    void SetPlatesAlpha(float alpha);

    Di::SignalBus* _signalBus = nullptr;
    Config::ConfigController* _configController = nullptr;
    Framework::ABSystem::AssetBundleSystem* _assetBundleSystem = nullptr;
    IBackgroundCamera* _cameraController = nullptr;
    IGameManager* _gameManager = nullptr;
    UI::IUIState* _uiController = nullptr;
    Entity::GlobalDataController* _globalDataController = nullptr;
    Engine::Scene* _scene = nullptr;
    Engine::Camera* _bgCamera = nullptr;
    Tween::TweenManager* _tweens = nullptr;
    // The level-content library, told of the app's pauses by the scenes' `life` script.
    TarnelSDK::Word* _word = nullptr;
    Effect::Background::BgServices _services;

    Engine::SpriteRenderer* _bottomA = nullptr;
    Engine::SpriteRenderer* _bottomB = nullptr;
    Engine::GameObject* _backGroundParent = nullptr;
    Engine::GameObject* _staging = nullptr;
    bool _showBottom = false;
    Effect::Background::BaseBg* _curBg = nullptr;
    std::vector<LoadedScene> _scenes;
    std::vector<std::string> _plateKeys;

    // The scenes' own instantiator: it records every texture a template's sprites take, so that
    // the scene gives them back when it goes.
    std::unique_ptr<Assets::PrefabInstantiator> _instantiator;
    std::vector<std::string>* _recording = nullptr;
    std::unique_ptr<Physics::World> _physics;
    std::mt19937 _random;
    Engine::CallbackHandle _physicsStep;
};

} // namespace Game::Controllers
