// The game's UI shell service: the UI-wide settings, the shared packages, the registry of the 16
// panel names, the routing of every panel request, the back key and the icon addresses.
#pragma once

#include "di/Container.h"
#include "di/Injector.h"
#include "di/LifeCycle.h"
#include "framework/UI/UIInfo.h"
#include "gameplay/Controllers/IStageCamera.h"
#include "gameplay/UI/IUIState.h"

#include <cstdint>
#include <set>
#include <string>

namespace Di
{
class SignalBus;
}

namespace Engine
{
class Camera;
class Scene;
} // namespace Engine

namespace Framework::ABSystem
{
class AssetBundleSystem;
}

namespace Framework::UI
{
class UISystem;
}

namespace Gui
{
class Toolkit;
}

namespace Game::Signal
{
struct UISignal;
}

namespace Game::Controllers
{
class IAudioController;
}

namespace Game::UI
{

class UIPanelRoutes;
class UIStage;

// A single instance of the game container. Initialize sets up the UI (font, design size, the stage
// camera), adds the shared packages and registers the panels; from then on it is the only subscriber of
// UISignal, and a request for a registered name is passed to UISystem for that name's panel class
// (UIPanelRoutes). Requests run synchronously inside the firing call and may nest. Main thread only.
class UIController : public IUIState,
                     public Di::IInitializable,
                     public Di::ITickable,
                     public Di::IDisposable,
                     public Controllers::IStageCamera
{
public:
    static constexpr const char* PKG_COMMON = "PkgCommon";
    static constexpr const char* PKG_GIFT = "PkgGift";
    static constexpr const char* PKG_THEMEICON = "PkgDynamic_ThemeIcon";
    static constexpr const char* PKG_GAME = "PkgGame";
    static constexpr const char* PKG_SHOP = "PkgShop";
    static constexpr const char* PKG_LEVEL = "PkgLevelChoose";
    static constexpr const char* PATH_THEMEICONPKG = "UIPackages/PkgDynamic_ThemeIcon/PkgDynamic_ThemeIcon";

    static constexpr const char* UI_LOADING = "Loading";
    static constexpr const char* UI_MAIN = "Main";
    static constexpr const char* UI_GAME = "Game";
    static constexpr const char* UI_LEVEL = "Level";
    static constexpr const char* UI_SETTING = "Setting";
    static constexpr const char* UI_WORDS = "Words";
    static constexpr const char* UI_SHOP = "Shop";
    static constexpr const char* UI_THEME = "Theme";
    static constexpr const char* UI_TOP = "TopPanel";
    static constexpr const char* UI_DAILY = "Daily";
    static constexpr const char* UI_TUTORIAL = "TutorialPanel";
    static constexpr const char* UI_INSTTIP = "InstTip";
    static constexpr const char* UI_INSTTIP_Dialog = "InstTipPanel";
    static constexpr const char* UI_LIMITGIFTPANEL = "LimitGiftPanel";
    static constexpr const char* UI_DailyUnlockTip = "DailyUnlockTip";
    static constexpr const char* UI_GIFT = "Gift";

    // Sorting orders of the overlays, counted down from the largest 32-bit integer.
    static constexpr int ORDER_Loading = 2147483647;
    static constexpr int ORDER_TOP = 2147483147;
    static constexpr int ORDER_GFIT = 2147483146;
    static constexpr int ORDER_TUTORIAL = 2147482647;
    static constexpr int ORDER_TopWidgetBtn = 2147473647;

    // The engine layers the UI stage camera draws: the UI and the flying letters.
    static constexpr int LAYER_UI = 5;
    static constexpr int LAYER_FLUTTER = 8;
    // The render depth of the UI stage camera.
    static constexpr float STAGE_DEPTH = 2.0f;

    UIController();
    ~UIController() override;

    // The stage (camera and view) and the asset system are optional: without them no stage is made
    // and no font registered (tests that drive the UI without drawing).
    void Inject(Di::Injector& in);

    // The steps in order: the running set, font "Lato", design size 1080 x 1920, the stage camera (layers
    // "UI" and "Flutter", depth 2), the packages PkgCommon and PkgDynamic_ThemeIcon and the common
    // bindings, PkgGame and its bindings, the 16 panel records, the UISignal subscription.
    void Initialize() override;
    // The back key, when it went up this frame: OnBackClick of the current panel.
    void Tick() override;
    void Dispose() override;

    // True when `name` was shown through UISignal and not closed since (hiding keeps it). Only
    // registered names enter the set, and only while a show has opened the panel.
    bool HasUI(const std::string& name) const override { return _runingUI.count(name) != 0; }

    // Item URLs of the shared packages; empty when the package or the item is not loaded.
    std::string GetThemeIconUrl(int themeId) const;
    std::string GetLimitGiftIconUrl(int id) const;
    std::string GetCommonIconUrl(const std::string& iconName) const;
    std::string GetGiftUrl(const std::string& iconName) const;

    // Injects the game container's bindings into `t`, an item made at run time outside a panel's
    // creation, then calls its Initialize.
    template <class T> void DynamicItemInject(T& t)
    {
        _diContainer->Inject<T>(t);
        t.Initialize();
    }

    // The stage camera; null when no stage was made.
    Engine::Camera* StageCamera() const override;

    // The package path of a package name: "UIPackages/<name>/<name>".
    static std::string PackagePath(const std::string& packageName);

private:
    void RegisterPanels();
    void OnUISignalHandler(const Signal::UISignal& obj);

    Framework::UI::UISystem* _uiSystem = nullptr;
    Di::Container* _diContainer = nullptr;
    Di::SignalBus* _signalBus = nullptr;
    Gui::Toolkit* _toolkit = nullptr;
    UIPanelRoutes* _routes = nullptr;
    Engine::Scene* _scene = nullptr;
    Framework::ABSystem::AssetBundleSystem* _abSystem = nullptr;
    Controllers::IAudioController* _audioController = nullptr;
    std::set<std::string> _runingUI;
    std::unique_ptr<UIStage> _stage;
    bool _backKeyUp = false;
    bool _subscribed = false;
};

} // namespace Game::UI
