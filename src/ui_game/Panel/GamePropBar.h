// The game panel's prop bar: the shuffle, hint, spyglass and parrot buttons, their payment, their
// tutorials and the bursts of a received prop.
#pragma once

#include "bindings/PkgGame/PkgGameBindings.h"
#include "data/Helpers/GameType.h"
#include "di/Connection.h"
#include "di/Injector.h"
#include "engine/Math.h"
#include "ui_shell/ItemEx/HostedEffect.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Di
{
class SignalBus;
}

namespace Assets
{
class PrefabInstantiator;
}

namespace Engine
{
class Scene;
}

namespace Framework::ABSystem
{
class AssetBundleSystem;
}

namespace Framework::I18n
{
class LanSystem;
}

namespace Game
{
class GameManager;
class StageController;
} // namespace Game

namespace Game::Config
{
class ConfigController;
}

namespace Game::Controllers
{
class AudioController;
class InfoController;
class TutorialController;
} // namespace Game::Controllers

namespace Game::Entity
{
class GlobalDataController;
class LevelDataController;
} // namespace Game::Entity

namespace Game::Signal
{
struct TutorialSignal;
}

namespace Game::UI
{
class GlobalUIController;
}

namespace Game::UI::ItemEx
{
class UI_WidgetGetIt;
class UI_WidgetWorldVerList;
} // namespace Game::UI::ItemEx

namespace Game::UI::Panel
{

// Works on the buttons of one game view (Attach) with the services it is injected with; the panel
// that holds it forwards its prop calls here. A prop is taken from the stock, else paid with its
// price in coins, else the shop opens; a used prop plays its sound and fires GamePropSignal. A prop
// tutorial lifts its button above the tutorial mask (lit, not pressable) until its Got it puts it
// back and gives one prop of its kind. Signals (TutorialSignal, PurchaseSignal) are handled from
// Attach until Close. The audio, the tutorials, the analytics, the texts and the effect assets are
// optional: without them their sounds, tutorials, logs, translations and bursts are skipped. Main
// thread only.
class GamePropBar
{
public:
    // The prop buttons show without their tutorial from one level above these.
    static constexpr int unlockProp1Level = 3;
    static constexpr int unlockProp2Level = 25;
    static constexpr int unlockProp3Level = 6;
    static constexpr const char* ReasonReset = "道具重新布局";
    static constexpr const char* ReasonTip = "道具提示";
    static constexpr const char* ReasonSearch = "道具首字母提示";
    static constexpr const char* ReasonParrot = "道具鹦鹉提示";
    static constexpr const char* TipAllPrompted = "All the words have been prompted";

    void Inject(Di::Injector& in);

    // Starts working on `view` (its buttons, tip bubble and answer list) for a level of `mode`:
    // subscribes and hides the backgrounds of the button rows. `view` outlives the bar's use of it
    // (until Close).
    void Attach(PkgGame::UI_Game& view, GameType mode);
    // Puts a lifted tutorial button back, releases the bursts and unsubscribes.
    void Close();
    void SetMode(GameType mode) { _mode = mode; }

    // The click handlers of the prop buttons.
    void onBtnReset();
    void onBtnTip();
    void onBtnSearch();
    void onBtnParrot();
    // The props: each plays its sound and fires GamePropSignal with UseCoin = `coin` (0 from stock).
    void UseProp1(int coin);
    void UseProp2(int coin);
    void UseProp3(const std::string& word, int coin);
    void UseProp4(int coin);

    // Refreshes the stock or price of each prop button; hides the parrot button and the tip bubble.
    void ShowProps();
    // At a numbered level's show: each button shows when its prop is unlocked, on the background of
    // its row, with its price.
    void PropButtonsAtShow();
    void ShowPrices();
    // The visibility check of the prop buttons once the bottom area has faded in: a button whose
    // unlock level the player has just reached at the front shows with its tutorial.
    void CheckPropButtons();
    // Puts a button lifted for its tutorial back where it stood.
    void DropTutorialPropButton();

    // The burst of the button that received a prop: 1 shuffle, 2 hint, 3 spyglass, other the offer.
    void ShowGainEff(int type);
    // The bursts still playing.
    std::size_t GainEffectsPlaying() const;

    // The parrot button's pressed look while the parrot speaks.
    void ChangeBtnParrotBg(bool selected);

private:
    ItemEx::UI_WidgetWorldVerList* AnswerList() const;
    ItemEx::UI_WidgetGetIt* TipBubble() const;
    // Pays a prop from the stock (0) or with coins (the price); -1 when neither.
    int PayProp(int prop, int price, const char* reason);
    void ShowPropAD();
    void PropSound(const char* key);
    void LiftTutorialPropButton();
    void OnTutorialHandler(const Signal::TutorialSignal& signal);
    void OnPropTutorialGotIt(const Signal::TutorialSignal& signal);

    Di::SignalBus* _signalBus = nullptr;
    Entity::GlobalDataController* _globalDataController = nullptr;
    Entity::LevelDataController* _levelDataController = nullptr;
    Config::ConfigController* _configController = nullptr;
    StageController* _stageController = nullptr;
    GlobalUIController* _globalUiController = nullptr;
    GameManager* _gameManager = nullptr;
    Controllers::AudioController* _audioController = nullptr;
    Controllers::TutorialController* _tutorialController = nullptr;
    Controllers::InfoController* _infoController = nullptr;
    Framework::I18n::LanSystem* _lanSystem = nullptr;
    Framework::ABSystem::AssetBundleSystem* _assetBundleSystem = nullptr;
    Assets::PrefabInstantiator* _instantiator = nullptr;
    Engine::Scene* _scene = nullptr;

    PkgGame::UI_Game* _view = nullptr;
    GameType _mode = static_cast<GameType>(0);
    std::vector<Di::Connection> _connections;
    Gui::Object* _tutorialPropButton = nullptr;
    Engine::Vector2 _propTutorialTipPosition;
    // A prop tutorial lifts its button out of the panel above the tutorial mask, lit but not
    // pressable until its Got it; these put it back where it stood.
    Gui::Component* _propButtonParent = nullptr;
    int _propButtonIndex = -1;
    int _propButtonOrder = 0;
    Gui::Vec2 _propButtonOriginPosition;
    // The bursts of the buttons that received a prop ("ParGot"), each gone when it has played.
    std::vector<std::unique_ptr<ItemEx::HostedEffect>> _gainEffects;
};

} // namespace Game::UI::Panel
