// Background scenes, theme swaps and the bottom plates.
#include "gameplay/Controllers/BackgroundController.h"

#include "assets/PrefabInstantiator.h"
#include "assets/PrefabTemplate.h"
#include "data/Config/ConfigController.h"
#include "data/Config/ConfigSheets.h"
#include "data/Entity/GlobalDataController.h"
#include "data/SDK/Word.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "framework/Utils/RandomUtil.h"
#include "gameplay/Controllers/CameraController.h"
#include "gameplay/Controllers/IBackgroundCamera.h"
#include "gameplay/Effect/Background/BackgroundComponents.h"
#include "gameplay/Effect/Background/BaseBg.h"
#include "gameplay/IGameManager.h"
#include "gameplay/UI/IUIState.h"
#include "physics/World.h"
#include "tween/TweenManager.h"

#include <algorithm>
#include <cmath>

namespace Game::Controllers
{
namespace
{
// LoadBgGm falls back to this key when a background id has no usable template of its own; the
// picture is then chosen by the id.
constexpr const char* GenericTemplate = "Assets/AssetBundle/Prefab/Background/BackGround.prefab";
constexpr const char* BottomAKey = "Assets/AssetBundle/Texture/BottomA.png";
constexpr const char* BottomBKey = "Assets/AssetBundle/Texture/BottomB.png";
// Design pixels of the bottom band without and with the banner.
constexpr float BottomHeight = 240;
constexpr float BottomHeight2 = 350;
// Plate B gets this order and plate A one more, 41 against 40, so A is drawn in front where the
// two overlap at the top of the band.
constexpr int BottomOrder = 40;

// Walks the whole tree below the object, because a camera selects by each object's own layer: a
// child left on another layer could fall outside the background camera's mask.
void SetLayerTree(Engine::GameObject& object, int layer)
{
    object.SetLayer(layer);
    for (const auto& child : object.Children())
        SetLayerTree(*child, layer);
}

// Turns a culling mask into one layer by taking its lowest set bit: a mask of binary 11000 gives
// 3. A missing camera or an empty mask gives layer 0.
int LayerOf(const Engine::Camera* camera)
{
    if (camera == nullptr)
        return 0;
    const std::uint32_t mask = camera->CullingMask();
    for (int layer = 0; layer < 32; ++layer)
    {
        if ((mask >> layer) & 1u)
            return layer;
    }
    return 0;
}

// Changes the alpha alone and keeps the plate's red, green and blue. A null sprite is ignored, so
// callers may pass a plate that does not exist.
void SetAlpha(Engine::SpriteRenderer* sprite, float alpha)
{
    if (sprite == nullptr)
        return;
    Engine::Color color = sprite->GetColor();
    color.a = alpha;
    sprite->SetColor(color);
}
} // namespace

// The physics world is made here and not in Initialize, so PhysicsWorld() can be dereferenced as
// soon as the controller exists.
BackgroundController::BackgroundController() : _physics(std::make_unique<Physics::World>()) {}

// Defined here because the header only forward-declares the types held by its unique_ptr members,
// and destroying them needs the complete types.
BackgroundController::~BackgroundController() = default;

// The entries marked optional can stay null, and the code that uses them tests for that. The
// parent and the plates are the exception in one way: MakeSceneObjects fills whichever of them is
// still null.
void BackgroundController::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_configController);
    in(_assetBundleSystem);
    in(_cameraController, Di::Optional);
    in(_gameManager, Di::Optional);
    in(_uiController, Di::Optional);
    in(_globalDataController);
    in(_scene);
    in(_tweens);
    in(_bgCamera, CameraController::BgCameraId, Di::Optional);
    in(_bottomA, BottomAId, Di::Optional);
    in(_bottomB, BottomBId, Di::Optional);
    in(_backGroundParent, BackGroundParentId, Di::Optional);
    in(_word, Di::Optional);
}

std::string BackgroundController::GetBackGroundPrefabPath(int bgid)
{
    return "Assets/AssetBundle/Prefab/Background/BackGround" + std::to_string(bgid) + ".prefab";
}

std::string BackgroundController::GetBackGroundPath(int id)
{
    return "Assets/AssetBundle/Texture/BackGround" + std::to_string(id) + ".png";
}

// Every id gives the same key, so a theme change loads the same plate pictures again and
// LoadBottom has to cope with old and new keys being equal.
std::string BackgroundController::GetBottomAPath(int)
{
    return BottomAKey;
}

std::string BackgroundController::GetBottomBPath(int)
{
    return BottomBKey;
}

float BackgroundController::BgScale() const
{
    if (_cameraController != nullptr)
        return _cameraController->BgScaleFactor();
    // Without the camera controller, the same rule from the screen: 720 x 1280 fills the screen.
    const Engine::Vector2Int screen = _scene->GetApplication().ScreenSize();
    // The lower limit of 1 keeps both divisions below defined when the screen reports a size of
    // zero.
    const float width = static_cast<float>(std::max(1, screen.x));
    const float height = static_cast<float>(std::max(1, screen.y));
    // A screen at least as wide in proportion as the standard is scaled by its width, a narrower
    // one by its height.
    return width / height >= CameraController::StandardAspectRatio
               ? width / CameraController::BgDesignWidth
               : height / CameraController::BgDesignHeight;
}

float BackgroundController::BandScale() const
{
    if (_cameraController != nullptr)
        return _cameraController->ScaleBgX();
    // With the 1080 design width, a screen 540 pixels wide gives 0.5, so a 240 pixel band takes
    // 120 screen pixels.
    return static_cast<float>(std::max(1, _scene->GetApplication().ScreenSize().x)) /
           CameraController::DesignWidth;
}

// Must run before the first LoadBgGm and LoadBottom: scenes are built under the staging object and
// then moved under the background parent, and the plates must exist to receive their sprites.
void BackgroundController::MakeSceneObjects()
{
    const int layer = LayerOf(_bgCamera);
    const Engine::Vector3 centre =
        _bgCamera != nullptr ? _bgCamera->GetTransform().Position() : Engine::Vector3{};
    if (_backGroundParent == nullptr)
    {
        _backGroundParent = &_scene->CreateObject("[BackGround]");
        _backGroundParent->GetTransform().SetPosition({centre.x, centre.y, 0});
        _backGroundParent->SetLayer(layer);
    }
    // One missing plate is enough to make "[Bottom]", but only the missing ones are created under
    // it. The alpha reset at the end of the block covers both plates, including one that was
    // bound; when both are bound, the block leaves them as they are.
    if (_bottomA == nullptr || _bottomB == nullptr)
    {
        // The orthographic size is half the height of the view, so subtracting it from the
        // camera's centre gives the foot of the view.
        const float halfHeight = _bgCamera != nullptr ? _bgCamera->OrthographicSize() : 9.6f;
        const float scaleX = BandScale();
        Engine::GameObject& bottom = _scene->CreateObject("[Bottom]");
        bottom.SetLayer(layer);
        // The parent sits half of plate A's height above the foot of the view, so A's lower edge
        // is the screen's bottom edge.
        const float plateA = BottomAHeight * scaleX / CameraController::BgPixelsPerUnit;
        bottom.GetTransform().SetPosition({centre.x, centre.y - halfHeight + plateA * 0.5f, 0});
        if (_bottomB == nullptr)
        {
            Engine::GameObject& b = bottom.CreateChild("BottomB");
            b.SetLayer(layer);
            _bottomB = &b.AddComponent<Engine::SpriteRenderer>();
            _bottomB->SetSortingOrder(BottomOrder);
        }
        if (_bottomA == nullptr)
        {
            Engine::GameObject& a = bottom.CreateChild("BottomA");
            a.SetLayer(layer);
            _bottomA = &a.AddComponent<Engine::SpriteRenderer>();
            _bottomA->SetSortingOrder(BottomOrder + 1);
            const float width = _bgCamera != nullptr && _scene != nullptr
                                    ? 2 * halfHeight *
                                          static_cast<float>(_scene->GetApplication().ScreenSize().x) /
                                          std::max(1, _scene->GetApplication().ScreenSize().y)
                                    : 10.8f;
            // The width is the view's height times the screen's aspect: 2 * 9.6 * 1080 / 1920 =
            // 10.8 units, which is also the value used without a camera. The extra 0.2 lets the
            // plate reach 0.1 past each side.
            _bottomA->SetSize(Engine::Vector2{width + 0.2f, plateA});
        }
        // The plates' first look is hidden; a level start fades them in.
        SetPlatesAlpha(0);
    }
    _staging = &_scene->CreateObject("[BackGroundStaging]");
    // Stays inactive for good; it is only a place to assemble scenes, which LoadBgGm then moves
    // out.
    _staging->SetActive(false);
}

// The order matters: the services must be filled before the components are registered with them,
// and the scene objects must exist before the first background and plates are loaded.
void BackgroundController::Initialize()
{
    _random = Framework::Utils::RandomUtil::MakeRandom();
    Effect::Background::BgServices services;
    services.tweens = _tweens;
    // The services hold plain pointers to members of this controller, so they are valid only as
    // long as the controller lives.
    services.random = &_random;
    services.physics = _physics.get();
    services.reportPause = [this](bool paused)
    {
        // Tested at each call, because the content library is an optional binding; without it
        // pauses are not reported.
        if (_word == nullptr)
        {
            return;
        }
        if (paused)
        {
            _word->LogGamePause();
        }
        else
        {
            _word->LogGameResume();
        }
    };
    _instantiator = std::make_unique<Assets::PrefabInstantiator>(Assets::PrefabInstantiator::Resolvers{
        [this](const std::string& key) -> std::shared_ptr<Engine::Texture>
        {
            if (!_assetBundleSystem->GetManifest().ContainsAsset(key))
                return nullptr;
            // Set only while Instantiate is building a scene. A texture used by several sprites is
            // noted once per request, so the later unloads match the loads one for one.
            if (_recording != nullptr)
                _recording->push_back(key);
            return _assetBundleSystem->LoadRes<Engine::Texture>(key);
        },
        {}});
    Effect::Background::RegisterBackgroundComponents(*_instantiator, services);
    _services = services;
    // The world is stepped by the frame's delta time in the early phase. The callback captures
    // this controller, which is why the handle is kept and removed in Dispose.
    _physicsStep = _scene->GetApplication().AddFrameCallback(
        Engine::FramePhase::EarlyUpdate,
        [this] { _physics->Step(_scene->GetApplication().GetTime().DeltaTime()); });
    MakeSceneObjects();

    _signalBus->Subscribe<Signal::UIThemeSignal>(this, &BackgroundController::OnGameThemeHandler);
    _signalBus->Subscribe<Signal::UIPanelSwitchWindowSignal>(
        this, &BackgroundController::OnPanelSwitchWindowHandler);
    const auto row = _configController->GetCurThemeConfigData();
    // Without a theme row both the background and the plates use id 1. EnterTheme is not called
    // for this first scene, only after a theme change.
    LoadBgGm(row ? row->bgid : 1);
    LoadBottom(row ? row->platformcolor : 1);
}

void BackgroundController::Dispose()
{
    _signalBus->TryUnsubscribe<Signal::UIThemeSignal>(this, &BackgroundController::OnGameThemeHandler);
    _signalBus->TryUnsubscribe<Signal::UIPanelSwitchWindowSignal>(
        this, &BackgroundController::OnPanelSwitchWindowHandler);
    if (_physicsStep)
    {
        _scene->GetApplication().RemoveFrameCallback(_physicsStep);
        // Clearing the handle makes a second Dispose skip the removal.
        _physicsStep = {};
    }
}

// Returns null for an unlisted key or a failed load and then leaves `keys` untouched, so the
// caller can try another template with the same list. On success `keys` holds the template
// followed by the textures its sprites asked for.
Engine::GameObject* BackgroundController::Instantiate(const std::string& templateKey,
                                                      std::vector<std::string>& keys)
{
    // Most themes have no scene of their own: a key the asset map lacks is not asked for.
    if (!_assetBundleSystem->GetManifest().ContainsAsset(templateKey))
    {
        return nullptr;
    }
    const auto prefab = _assetBundleSystem->LoadRes<Assets::PrefabTemplate>(templateKey);
    if (prefab == nullptr)
    {
        // Given back at once, because the key never enters `keys` and DestroyScene would not know
        // of it.
        _assetBundleSystem->UnLoadByPath(templateKey);
        return nullptr;
    }
    keys.push_back(templateKey);
    // Built under an inactive object, so that every component wakes with the whole tree in place.
    _recording = &keys;
    Engine::GameObject& instance = _instantiator->Instantiate(*prefab, *_staging);
    // Cleared straight after the build so that no later texture request is written into a list
    // that may be gone.
    _recording = nullptr;
    return &instance;
}

// Adds a scene and makes it current without removing the earlier one, so during a theme change the
// old and new scenes exist side by side. The caller starts the old scene's exit first.
void BackgroundController::LoadBgGm(int bgid)
{
    LoadedScene loaded;
    Engine::GameObject* instance = Instantiate(GetBackGroundPrefabPath(bgid), loaded.assetKeys);
    Effect::Background::BaseBg* bg =
        instance != nullptr ? instance->GetComponent<Effect::Background::BaseBg>() : nullptr;
    if (instance != nullptr && bg == nullptr)
    {
        Engine::Debug::LogWarning("BackgroundController: " + GetBackGroundPrefabPath(bgid) +
                                  " has no BaseBg; the generic background takes its place");
        // This instance was never entered in `_scenes`, so DestroyScene could not find it; the
        // object and its keys are released by hand before the generic template fills the same
        // list.
        instance->Destroy();
        for (const std::string& key : loaded.assetKeys)
            _assetBundleSystem->UnLoadByPath(key);
        loaded.assetKeys.clear();
        instance = nullptr;
    }
    if (instance == nullptr)
    {
        instance = Instantiate(GenericTemplate, loaded.assetKeys);
        if (instance == nullptr)
        {
            Engine::Debug::LogError("BackgroundController: the generic background template cannot be loaded");
            // No scene is added in this case, so users of the current background must accept null,
            // as OnGameThemeHandler does.
            _curBg = nullptr;
            return;
        }
        bg = instance->GetComponent<Effect::Background::BaseBg>();
        const std::string picture = GetBackGroundPath(bgid);
        std::shared_ptr<Engine::Texture> texture;
        if (_assetBundleSystem->GetManifest().ContainsAsset(picture))
        {
            texture = _assetBundleSystem->LoadRes<Engine::Texture>(picture);
            loaded.assetKeys.push_back(picture);
        }
        if (bg != nullptr)
        {
            // Stays empty when the picture is not listed or did not load, and the background is
            // then told explicitly that it has no picture.
            std::optional<Engine::Sprite> sprite;
            if (texture != nullptr)
                sprite = Engine::Sprite{texture};
            bg->SetBackGround(sprite);
        }
    }
    instance->SetName("BackGround" + std::to_string(bgid));
    SetLayerTree(*instance, _backGroundParent->Layer());
    // Leaving the inactive staging object is what lets the tree become active, so its name and
    // layers are set before this.
    instance->GetTransform().SetParent(&_backGroundParent->GetTransform(), true);
    instance->GetTransform().SetLocalScale(Engine::Vector3::One() * BgScale());
    if (bg != nullptr)
    {
        bg->SetParticalesScale(instance->GetTransform().LocalScale());
        // Must follow the parenting and scaling above, because the fit is worked out from the
        // picture's final world scale.
        FitPicture(bg->BackGround);
    }
    loaded.object = instance;
    // The newest scene is always last, and the entry carries the keys that DestroyScene will give
    // back.
    _scenes.push_back(std::move(loaded));
    _curBg = bg;
}

void BackgroundController::FitPicture(Engine::SpriteRenderer* picture) const
{
    if (picture == nullptr || picture->GetSprite().texture == nullptr || _bgCamera == nullptr)
    {
        return;
    }
    // The scene's picture is as large as the screen at the scene's scale, but in floats its size
    // comes out a hair short of whole pixels (539.99997 of 540), which drawing cuts to 539: a
    // column and a row short, so it never covers the screen. A size that short of a whole pixel is
    // given the whole pixel (and a little, so that the product lands on it again).
    const Engine::Vector3 scale = picture->GetTransform().LossyScale();
    const float ppu = _bgCamera->PixelsPerUnit();
    const Engine::Vector2 size = picture->Size();
    const auto fit = [ppu](float units, float factor)
    {
        const float pixels = std::fabs(units * factor) * ppu;
        const float whole = std::round(pixels);
        // Only a size at most 0.01 pixel short is corrected. 539.995 pixels is raised to 540.001;
        // 539.5 rounds to 540 but is half a pixel short and stays. The first test also keeps zero
        // out of the division below.
        if (pixels <= 0 || pixels >= whole || whole - pixels > 0.01f)
        {
            return units;
        }
        return units * (whole + 0.001f) / pixels;
    };
    const Engine::Vector2 fitted{fit(size.x, scale.x), fit(size.y, scale.y)};
    if (fitted.x != size.x || fitted.y != size.y)
    {
        picture->SetSize(fitted);
    }
}

// Searches by address without touching the object, so a call for a scene already removed does
// nothing. The object goes first, then the assets it was using.
void BackgroundController::DestroyScene(Engine::GameObject* object)
{
    const auto it = std::find_if(_scenes.begin(), _scenes.end(),
                                 [object](const LoadedScene& s) { return s.object == object; });
    if (it == _scenes.end())
    {
        return;
    }
    object->Destroy();
    for (const std::string& key : it->assetKeys)
        _assetBundleSystem->UnLoadByPath(key);
    _scenes.erase(it);
}

void BackgroundController::LoadBottom(int id)
{
    // The old keys are set aside and unloaded only after the new ones are loaded. As both sets are
    // the same keys, unloading first could drop the last reference to a picture that is about to
    // be shown again.
    std::vector<std::string> previous = std::move(_plateKeys);
    _plateKeys.clear();
    // The key is loaded and recorded even when the plate is null, and a key missing from the
    // manifest gives the plate a sprite without a texture.
    auto give = [this](Engine::SpriteRenderer* plate, const std::string& key)
    {
        std::shared_ptr<Engine::Texture> texture;
        if (_assetBundleSystem->GetManifest().ContainsAsset(key))
        {
            texture = _assetBundleSystem->LoadRes<Engine::Texture>(key);
            _plateKeys.push_back(key);
        }
        if (plate != nullptr)
        {
            Engine::Sprite sprite;
            sprite.texture = texture;
            plate->SetSprite(sprite);
        }
    };
    give(_bottomA, GetBottomAPath(id));
    give(_bottomB, GetBottomBPath(id));
    for (const std::string& key : previous)
        _assetBundleSystem->UnLoadByPath(key);
}

void BackgroundController::ResizeBottom()
{
    if (_bottomA == nullptr || _bottomB == nullptr)
    {
        return;
    }
    // Plate A is put back at its parent's origin first, since plate B's position is measured from
    // it below.
    _bottomA->GetTransform().SetLocalPosition({0, 0, 0});
    const bool banner = _globalDataController->ShowBanner();
    const float h = banner ? BottomHeight2 : BottomHeight;
    // The band's screen height uses the camera band's factor (screen width / 1080), so the plates
    // end where the board's framing puts the foot of the board, whatever the screen's shape.
    const float scale = BandScale();
    // Plate B's picture is the same in every column: stretched to the screen's width and a little
    // (as plate A is), not a hundred times its own, which drew a band three screens wide.
    float across = 100;
    const float pictureWidth =
        _bottomB->GetSprite().texture != nullptr ? _bottomB->GetSprite().WorldSize().x : 0;
    if (_bgCamera != nullptr && pictureWidth > 0)
    {
        const Engine::Vector2Int screen = _scene->GetApplication().ScreenSize();
        const float width = 2 * _bgCamera->OrthographicSize() * static_cast<float>(screen.x) /
                            static_cast<float>(std::max(1, screen.y));
        // A picture 0.11 units wide in a view of 10.8 units gives 11 / 0.11 = 100, the same as the
        // value kept when the camera or the picture is missing.
        across = (width + 0.2f) / pictureWidth;
    }
    // The factor 2 makes up for the hidden lower half. With the banner on a 1080 wide screen, 350
    // * 1 / 262 * 2 is about 2.67, which makes the picture 700 pixels high, and its upper 350 form
    // the band.
    _bottomB->GetTransform().SetLocalScale({across, h * scale / BottomBPictureHeight * 2, 0});
    const float heightA = _bottomA->Size().y * _bottomA->GetTransform().LocalScale().y;
    _bottomB->GetTransform().SetLocalPosition(
        {0, _bottomA->GetTransform().LocalPosition().y - heightA * 0.5f, 0});
    if (_cameraController != nullptr)
        _cameraController->SetBottomPos(h);
}

void BackgroundController::SetPlatesAlpha(float alpha)
{
    SetAlpha(_bottomA, alpha);
    SetAlpha(_bottomB, alpha);
}

void BackgroundController::FadePlates(float alpha, float seconds, const char* id)
{
    Tween::SequenceHandle sequence = _tweens->Sequence();
    // The id is what lets the opposite fade find and kill this one before it starts.
    sequence.SetId(id);
    for (Engine::SpriteRenderer* plate : {_bottomA, _bottomB})
    {
        if (plate == nullptr)
            continue;
        // Joined tweens run side by side, so both plates fade together. The start value is read
        // from the plate, so a fade that replaces a half-finished one goes on from the alpha
        // reached.
        sequence.Join(_tweens
                          ->To([plate] { return plate->GetColor().a; },
                               [plate](float a) { SetAlpha(plate, a); }, alpha, seconds)
                          .SetEase(Tween::Ease::Linear));
    }
}

Engine::Routine BackgroundController::BottomFade()
{
    if (!_showBottom)
    {
        // The flag records the state being faded to and changes before the fade ends, so a
        // ShowBottom during this second does not start another fade.
        _showBottom = true;
        _tweens->Kill(BottomHideId);
        FadePlates(1, 1, BottomShowId);
    }
    co_await Engine::WaitSeconds{1};
}

void BackgroundController::HideBottom(bool force)
{
    const bool gameStarted = _gameManager != nullptr && _gameManager->IsGameStart();
    // `force` lifts only the need for a running game; plates already hidden or fading out are left
    // alone in either case.
    if (!_showBottom || (!gameStarted && !force))
    {
        return;
    }
    _showBottom = false;
    // The show fade writes the same alpha values, so it is stopped first; otherwise the two would
    // work against each other.
    _tweens->Kill(BottomShowId);
    FadePlates(0, 0.15f, BottomHideId);
}

void BackgroundController::ShowBottom()
{
    const bool gameStarted = _gameManager != nullptr && _gameManager->IsGameStart();
    const bool gamePanel = _uiController != nullptr && _uiController->HasUI("Game");
    // Either a started game or an open "Game" panel is enough to show the plates. A missing game
    // manager or UI controller counts as no.
    if (_showBottom || (!gameStarted && !gamePanel))
    {
        return;
    }
    _showBottom = true;
    _tweens->Kill(BottomHideId);
    FadePlates(1, 0.15f, BottomShowId);
}

void BackgroundController::OnPanelSwitchWindowHandler(const Signal::UIPanelSwitchWindowSignal& signal)
{
    // Hiding is forced, so a window opened from the main view hides the plates even when no game
    // has started.
    if (signal.IsMainToWindow)
        HideBottom(true);
    else
        ShowBottom();
}

void BackgroundController::OnGameThemeHandler(const Signal::UIThemeSignal& signal)
{
    Effect::Background::BaseBg* old = _curBg;
    const auto row = _configController->GetThemeConfigDataById(signal.CurThemeId);
    if (old != nullptr)
    {
        // Taken now because LoadBgGm below replaces `_curBg`; the exit callback must destroy the
        // old scene, not the one shown by then. The base sits on the scene's root, so this is the
        // object stored in `_scenes`.
        Engine::GameObject* oldObject = &old->Object();
        old->ExitTheme([this, oldObject] { DestroyScene(oldObject); });
    }
    else if (!_scenes.empty())
    {
        // A scene without its base (cannot happen with the fallback) still goes.
        DestroyScene(_scenes.back().object);
    }
    LoadBgGm(row ? row->bgid : 1);
    LoadBottom(row ? row->platformcolor : 1);
    // Null when even the generic template could not be loaded; the theme then changes without an
    // entrance.
    if (_curBg != nullptr)
        _curBg->EnterTheme();
}

Engine::Vector3 BackgroundController::GetUICustomTextWorldPos() const
{
    // Without plate A the result is the world origin, so callers need no null check.
    return _bottomA != nullptr ? _bottomA->GetTransform().Position() : Engine::Vector3{};
}

} // namespace Game::Controllers
