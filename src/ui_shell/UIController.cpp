// The UI shell service: its packages, panel records, routes and panel requests.
#include "ui_shell/UIController.h"

#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "bindings/PkgDaily/PkgDailyBindings.h"
#include "bindings/PkgGame/PkgGameBindings.h"
#include "bindings/PkgGift/PkgGiftBindings.h"
#include "bindings/PkgLevelChoose/PkgLevelChooseBindings.h"
#include "bindings/PkgLoading/PkgLoadingBindings.h"
#include "bindings/PkgMain/PkgMainBindings.h"
#include "bindings/PkgSetting/PkgSettingBindings.h"
#include "bindings/PkgShop/PkgShopBindings.h"
#include "bindings/PkgTheme/PkgThemeBindings.h"
#include "bindings/PkgWords/PkgWordsBindings.h"
#include "data/Signal/Signals.h"
#include "di/Errors.h"
#include "di/SignalBus.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Scene.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "framework/UI/UISystem.h"
#include "gameplay/View/IAudioController.h"
#include "ui/Toolkit.h"
#include "ui_shell/ItemEx/CommonBehaviours.h"
#include "ui_shell/UIPanelRoutes.h"
#include "ui_shell/UIStage.h"

#include <functional>

namespace Game::UI
{

namespace
{

// Gives the state's name for the log line in OnUISignalHandler; a value outside the three
// enumerators gives "?".
const char* StateName(Framework::UI::EState state)
{
    switch (state)
    {
    case Framework::UI::EState::EShow:
        return "EShow";
    case Framework::UI::EState::EHide:
        return "EHide";
    case Framework::UI::EState::EClose:
        return "EClose";
    }
    return "?";
}

} // namespace

// The constructor and destructor are defined here, not in the header, because the header only
// forward-declares UIStage and destroying the unique_ptr to it needs the complete type.
UIController::UIController() = default;
UIController::~UIController() = default;

void UIController::Inject(Di::Injector& in)
{
    in(_uiSystem);
    in(_diContainer);
    in(_signalBus);
    in(_toolkit);
    in(_routes);
    in(_scene, Di::Optional);
    in(_abSystem, Di::Optional);
    in(_audioController, Di::Optional);
}

std::string UIController::PackagePath(const std::string& packageName)
{
    return "UIPackages/" + packageName + "/" + packageName;
}

void UIController::Initialize()
{
    _runingUI.clear();
    _toolkit->SetDefaultFont("Lato");
    // The UI's sounds (the common click, the coin) play through the game's audio when it is bound.
    if (Controllers::IAudioController* audio = _audioController)
    {
        // The closure holds the audio controller's raw pointer and not this object. Dispose takes
        // the player out again, so that the toolkit does not keep the pointer beyond that.
        _toolkit->SetSoundPlayer([audio](const std::string& key) { audio->PlayAudio(key, false); });
    }
    _toolkit->GetRoot().SetContentScale(1080, 1920, Gui::ScreenMatchMode::MatchWidthOrHeight);
    if (_scene != nullptr)
    {
        _stage = std::make_unique<UIStage>(*_scene, *_toolkit, LAYER_UI);
        // One bit per engine layer: layer 5 gives 32 and layer 8 gives 256, so the mask is 288 and
        // the camera draws nothing from other layers.
        _stage->Camera().SetCullingMask((1u << LAYER_UI) | (1u << LAYER_FLUTTER));
        _stage->Camera().SetDepth(STAGE_DEPTH);
        if (_abSystem != nullptr)
        {
            _stage->RegisterFont(*_abSystem);
        }
    }
    // The packages of the first screens: with the asset system bound, one that cannot be loaded
    // ends the start here, named, instead of showing a black screen.
    const auto require = [this](const std::string& path)
    {
        // A null package is fatal only with the asset system bound; without it the start goes on
        // and the package is simply missing.
        if (_uiSystem->AddPackage(path) == nullptr && _abSystem != nullptr)
        {
            throw Di::BindError("the UI package " + path + " cannot be loaded");
        }
    };
    require(PackagePath(PKG_COMMON));
    require(PATH_THEMEICONPKG);
    // The package's binder runs first and the classes with behaviour follow, the same order that
    // the Bind of each panel record keeps.
    PkgCommon::PkgCommonBinder::BindAll(*_toolkit);
    ItemEx::BindCommonBehaviours(*_toolkit);
    _routes->BindItemClasses(PKG_COMMON, *_toolkit);
    require(PackagePath(PKG_GAME));
    // The loading panel's package is held by the panel while it shows; here it is only checked.
    require(PackagePath("PkgLoading"));
    _uiSystem->UnloadPackage(PackagePath("PkgLoading"));
    PkgGame::PkgGameBinder::BindAll(*_toolkit);
    ItemEx::BindGameBehaviours(*_toolkit);
    _routes->BindItemClasses(PKG_GAME, *_toolkit);
    // The records must exist before the subscription below, because the handler drops a request
    // whose name has no record.
    RegisterPanels();
    // The key only sets a flag here and Tick acts on it, so no panel is closed from within the
    // toolkit's key callback. Several presses before one Tick count as one.
    _toolkit->GetRoot().OnBackKey().Add([this] { _backKeyUp = true; });
    _signalBus->Subscribe<Signal::UISignal>(this, &UIController::OnUISignalHandler);
    _subscribed = true;
}

// Lists the panels in one table and turns each row into a UIInfo for the UI system. The binders do
// not run here: each is wrapped in the record's Bind and runs when that is called. A new panel
// needs a row here and also a route, since the request handler checks for both.
void UIController::RegisterPanels()
{
    // The closures below capture this local pointer, so they do not depend on the controller
    // itself.
    Gui::Toolkit* toolkit = _toolkit;
    using Bind = std::function<void()>;
    struct Record
    {
        const char* name;
        const char* package;
        // Empty for the PkgCommon rows, whose binder Initialize has already run.
        Bind bind;
        // Becomes IsClosePKg. It is false in the PkgCommon rows, as several panels and the icon
        // getters share that package, and in the Gift row, whose package GetGiftUrl reads.
        bool closePackage;
    };
    const Record records[] = {
        {UI_LOADING, "PkgLoading", [toolkit] { PkgLoading::PkgLoadingBinder::BindAll(*toolkit); }, true},
        {UI_MAIN, "PkgMain", [toolkit] { PkgMain::PkgMainBinder::BindAll(*toolkit); }, true},
        {UI_GAME, PKG_GAME,
         [toolkit]
         {
             PkgGame::PkgGameBinder::BindAll(*toolkit);
             ItemEx::BindGameBehaviours(*toolkit);
         },
         true},
        {UI_LEVEL, PKG_LEVEL, [toolkit] { PkgLevelChoose::PkgLevelChooseBinder::BindAll(*toolkit); }, true},
        {UI_SETTING, "PkgSetting", [toolkit] { PkgSetting::PkgSettingBinder::BindAll(*toolkit); }, true},
        {UI_WORDS, "PkgWords", [toolkit] { PkgWords::PkgWordsBinder::BindAll(*toolkit); }, true},
        {UI_SHOP, PKG_SHOP, [toolkit] { PkgShop::PkgShopBinder::BindAll(*toolkit); }, true},
        {UI_THEME, "PkgTheme", [toolkit] { PkgTheme::PkgThemeBinder::BindAll(*toolkit); }, true},
        {UI_TOP, PKG_COMMON, nullptr, false},
        {UI_DAILY, "PkgDaily", [toolkit] { PkgDaily::PkgDailyBinder::BindAll(*toolkit); }, true},
        {UI_TUTORIAL, PKG_COMMON, nullptr, false},
        {UI_INSTTIP, PKG_COMMON, nullptr, false},
        {UI_INSTTIP_Dialog, PKG_COMMON, nullptr, false},
        {UI_LIMITGIFTPANEL, PKG_COMMON, nullptr, false},
        {UI_DailyUnlockTip, PKG_COMMON, nullptr, false},
        {UI_GIFT, PKG_GIFT, [toolkit] { PkgGift::PkgGiftBinder::BindAll(*toolkit); }, false},
    };
    // The table is gone when this method returns, so each Bind closure takes its own copy of the
    // row's binder and package name.
    for (const Record& record : records)
    {
        Framework::UI::UIInfo info;
        info.UIPKgPath = PackagePath(record.package);
        info.IsBatching = true;
        info.IsFullScreenPanel = true;
        info.IsClosePKg = record.closePackage;
        info.DiContainer = _diContainer;
        // OnUISignalHandler reads this field after a show to learn whether the panel really
        // opened.
        info.Exist = false;
        // After the package's binder, the classes with behaviour that other modules add for it.
        info.Bind = [bind = record.bind, routes = _routes, toolkit, package = std::string(record.package)]
        {
            // Calling an empty std::function throws, so rows without a binder skip straight to the
            // item classes.
            if (bind)
            {
                bind();
            }
            routes->BindItemClasses(package, *toolkit);
        };
        _uiSystem->LoadUIInfo(record.name, std::move(info));
    }
}

// Handles a panel request inside the firing call. A name without a record or a route is dropped
// silently. A hide is routed like the others but leaves the running set as it is, so HasUI stays
// true for a hidden panel.
void UIController::OnUISignalHandler(const Signal::UISignal& obj)
{
    // Only registered names enter the running set, so HasUI never counts a panel that cannot exist.
    if (_uiSystem->GetUIInfo(obj.Name) == nullptr || !_routes->Has(obj.Name))
    {
        return;
    }
    if (obj.eState == Framework::UI::EState::EShow)
    {
        // Entered before the route runs, so that HasUI is already true for code the panel calls
        // while it opens.
        _runingUI.insert(obj.Name);
    }
    else if (obj.eState == Framework::UI::EState::EClose)
    {
        // Removed before the route runs, so that HasUI is already false for code called during the
        // close.
        _runingUI.erase(obj.Name);
    }
    if (obj.Name == UI_INSTTIP_Dialog)
    {
        Engine::Debug::Log(std::string(" InstTipPanel : ") + StateName(obj.eState));
    }
    _routes->Execute(*_uiSystem, obj.Name, obj.eState, obj.data);
    // A show that opened nothing (its package or its component could not be made) leaves no running
    // panel behind. The record is looked up again: the panel's callbacks may have registered names.
    if (obj.eState == Framework::UI::EState::EShow)
    {
        const Framework::UI::UIInfo* info = _uiSystem->GetUIInfo(obj.Name);
        // For example, a show of "Shop" whose package cannot be loaded puts the name in the set
        // above, finds Exist still false here and takes it out again.
        if (info == nullptr || !info->Exist)
        {
            _runingUI.erase(obj.Name);
        }
    }
}

void UIController::Tick()
{
    // Reads and clears the flag in one step, so a press is handled once. A press that finds no
    // current panel is used up too, and does not reach a panel opened later.
    if (!std::exchange(_backKeyUp, false))
    {
        return;
    }
    Framework::UI::ILayout* current = _uiSystem->CurrentUI();
    if (current == nullptr)
    {
        return;
    }
    current->OnBackClick();
    // The back key may have closed the last panel: the current one is looked up again, and may be none.
    Framework::UI::ILayout* after = _uiSystem->CurrentUI();
    // The log names the panel that is current after the click, not the one that received it.
    // typeid on the dereferenced pointer gives the concrete panel class.
    Engine::Debug::Log(std::string("=====> CurrentUI : ") +
                       (after != nullptr ? Di::TypeName(typeid(*after)) : std::string("null")));
}

void UIController::Dispose()
{
    // Mirrors Initialize, which sets a player only when the audio is bound. The null checks let
    // Dispose run on a controller that was never injected.
    if (_toolkit != nullptr && _audioController != nullptr)
    {
        _toolkit->SetSoundPlayer({});
    }
    // The flag is set at the very end of Initialize, so a start that threw earlier has nothing to
    // unsubscribe, and a second Dispose does nothing.
    if (_subscribed && _signalBus != nullptr)
    {
        _signalBus->TryUnsubscribe<Signal::UISignal>(this, &UIController::OnUISignalHandler);
        _subscribed = false;
    }
}

std::string UIController::GetThemeIconUrl(int themeId) const
{
    // Theme 3, for example, is looked up as item "t3".
    return _toolkit->GetItemURL(PKG_THEMEICON, "t" + std::to_string(themeId));
}

std::string UIController::GetLimitGiftIconUrl(int id) const
{
    // Id 2, for example, is looked up as item "icon_lg_2".
    return _toolkit->GetItemURL(PKG_COMMON, "icon_lg_" + std::to_string(id));
}

std::string UIController::GetCommonIconUrl(const std::string& iconName) const
{
    return _toolkit->GetItemURL(PKG_COMMON, iconName);
}

std::string UIController::GetGiftUrl(const std::string& iconName) const
{
    // Initialize does not add PkgGift, so the result depends on something else having loaded that
    // package first.
    return _toolkit->GetItemURL(PKG_GIFT, iconName);
}

Engine::Camera* UIController::StageCamera() const
{
    // The camera belongs to the stage, which this controller owns, so callers must not keep the
    // pointer longer than the controller lives.
    return _stage ? &_stage->Camera() : nullptr;
}

} // namespace Game::UI
