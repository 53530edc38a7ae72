// The game panel's level end: the interstitial, the banner and fireworks, the result widget, and the
// result taken back when the next numbered level shows.
#pragma once

#include "bindings/PkgGame/PkgGameBindings.h"
#include "data/Helpers/GameType.h"
#include "di/Injector.h"
#include "engine/Routine.h"
#include "ui_game/ItemEx/UI_WidgetResult.h"
#include "ui_game/Panel/PanelLife.h"
#include "ui_game/Panel/PanelRoutines.h"
#include "ui_shell/ItemEx/HostedEffect.h"

#include <functional>
#include <vector>

namespace Di
{
class Container;
}

namespace Assets
{
class PrefabInstantiator;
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

namespace Game::Controllers
{
class ADController;
class AudioController;
class BackgroundController;
} // namespace Game::Controllers

namespace Game::Signal
{
struct GameEndSignal;
}

namespace Game::UI::ItemEx
{
class UI_WidgetCustomTxt;
class UI_WidgetPanelTop;
class UI_WidgetWorldVerList;
} // namespace Game::UI::ItemEx

namespace Game::UI::Panel
{

// A won level plays the success music, then the level-end interstitial (without the ad service at
// once), then the result: the banner on the background's ledge repeating every BannerPeriod seconds,
// the fireworks, and the result widget by mode (a numbered level's answer list moves into it). The
// widget is made at the first result after Attach, shown at each result, and disposed when the result
// is taken back (HideResultAfter); while it shows the top bar's return closes it. A lost level plays
// the failure sound. Continuations that come after Close (the interstitial's, a transition's, the top
// bar's) do nothing. The audio, the ad service, the background and the effect assets are optional.
// Main thread only.
class GameResultFlow
{
public:
    static constexpr float BannerPeriod = 3.5f;

    // What the result needs of the panel that holds it.
    struct Hooks
    {
        // The top bar the panel shows now (may give null).
        std::function<ItemEx::UI_WidgetPanelTop*()> topBar;
        // The level has ended: the panel's timers stop.
        std::function<void()> levelEnded;
        // The result has been taken back: the panel's return and its timers' counts come back.
        std::function<void()> resultTakenBack;
    };

    void Inject(Di::Injector& in);
    // Works on `view` for a level of `mode` until Close; `owner` is handed to the result widget (it
    // calls HideResultAfter) and outlives the widget. Makes the fireworks in the view's holders.
    void Attach(PkgGame::UI_Game& view, ItemEx::IResultPanel& owner, GameType mode, Hooks hooks);
    // The objects that fade out under the result and back when it is taken back.
    void SetFadedObjects(std::vector<Gui::Object*> objects) { _fadedObjects = std::move(objects); }
    // Ends the continuations, stops the banner and releases the fireworks.
    void Close();
    void StopBanner() { _routines.Stop(_banner); }

    // GameEndSignal: the failure sound, or the success music, the interstitial and the result.
    void OnGameEnd(const Signal::GameEndSignal& signal);
    // The last answer starts its flight: the top bar stops taking touches, the faded objects fade out.
    void Preview();
    // The result step after the level-end interstitial.
    void ShowResult();
    // The end of a numbered level's result when the next level is shown: the answer list goes back to
    // the view, the banner stops, the faded objects come back and the result widget goes.
    void HideResultAfter();
    // The top bar's return closes the result while it shows.
    void BindResultReturn();
    // Runs `show` once the result has been reversed (at once when nothing is being reversed).
    void WhenReverted(std::function<void()> show);

    // The result widget while a result shows; null otherwise.
    ItemEx::UI_WidgetResult* Result() const { return _widgetResult; }
    // A numbered level's result is being reversed.
    bool Reverting() const { return _isNeedRevert; }
    bool BannerRunning() const { return _routines.IsRunning(_banner); }
    // The result's fireworks: the burst in "GpBoom", the steady confetti in "Gp_SaHua".
    const ItemEx::HostedEffect& FireworksBurst() const { return _effBoom; }
    const ItemEx::HostedEffect& FireworksLoop() const { return _effSahua; }

private:
    void EnterResult();
    Engine::Routine CustomTextPlayEnumerator();
    ItemEx::UI_WidgetCustomTxt* Banner() const;
    ItemEx::UI_WidgetWorldVerList* AnswerList() const;
    ItemEx::UI_WidgetPanelTop* TopBar() const { return _hooks.topBar ? _hooks.topBar() : nullptr; }

    Di::Container* _diContainer = nullptr;
    Controllers::AudioController* _audioController = nullptr;
    Controllers::ADController* _adController = nullptr;
    Controllers::BackgroundController* _backgroundController = nullptr;
    Engine::Camera* _bgCamera = nullptr;
    Framework::ABSystem::AssetBundleSystem* _assetBundleSystem = nullptr;
    Assets::PrefabInstantiator* _instantiator = nullptr;
    Engine::Scene* _scene = nullptr;
    PanelRoutines _routines;
    PanelLife _life;

    PkgGame::UI_Game* _view = nullptr;
    ItemEx::IResultPanel* _owner = nullptr;
    GameType _mode = static_cast<GameType>(0);
    Hooks _hooks;
    std::vector<Gui::Object*> _fadedObjects;
    // Whether each faded object took presses before the result faded it out: faded, none does.
    std::vector<bool> _fadedTouchable;
    ItemEx::UI_WidgetResult* _widgetResult = nullptr;
    bool _isNeedRevert = false;
    std::function<void()> _resultTweenComplete;
    Engine::RoutineHandle _banner;
    ItemEx::HostedEffect _effBoom{"Assets/AssetBundle/Eff/EFF/EFF_SahuaBoom.prefab"};
    ItemEx::HostedEffect _effSahua{"Assets/AssetBundle/Eff/EFF/EFF_SahuaLoop.prefab"};
};

} // namespace Game::UI::Panel
