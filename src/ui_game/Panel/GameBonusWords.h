// The game panel's bonus-word button: the words found beyond the answers, their count and slider, the
// coin reward of a full slider, and the list that opens from the button.
#pragma once

#include "bindings/PkgGame/PkgGameBindings.h"
#include "data/Helpers/GameType.h"
#include "di/Connection.h"
#include "di/Injector.h"
#include "ui_game/Panel/PanelRoutines.h"
#include "ui_shell/ItemEx/HostedEffect.h"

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

namespace Game::Controllers
{
class AudioController;
}

namespace Game::Entity
{
class GlobalDataController;
class LevelDataController;
} // namespace Game::Entity

namespace Game::Signal
{
struct UICollectBonusSignal;
}

namespace Game::UI
{
class GlobalUIController;
class UIController;
} // namespace Game::UI

namespace Game::UI::ItemEx
{
class UI_WidgetBonus;
}

namespace Game::UI::Panel
{

// A bonus word counts once a level (also across a replay of another level in between: the level's
// own record keeps them); a repeated one plays the button's repeat effect. On a numbered level at the
// front each new word moves the slider toward the coin reward; a full slider pays its coins, glows,
// empties and flies the coins to the top bar. Handles UICollectBonusSignal from Attach until Close.
// The audio and the effect assets are optional (no sounds, no glow without them). Main thread only.
class GameBonusWords
{
public:
    void Inject(Di::Injector& in);
    // Works on `view` (its bonus-word button and list) for a level of `mode` until Close.
    void Attach(PkgGame::UI_Game& view, GameType mode);
    // Unsubscribes, stops the coin flight's wait and releases the glow.
    void Close();
    // Stops the coin flight's wait (the panel hides).
    void StopDelays() { _routines.StopDelays(); }

    // At a numbered level's show: the level's bonus words found so far, the count and the slider.
    void LoadLevelWords();
    // The button's click: the list opens right of it (or closes when open).
    void onBtnWordLib();
    ItemEx::UI_WidgetBonus* BonusList() const;

    const std::vector<std::string>& BonusWords() const { return _listBonusWords; }
    // The slider's fill, 0 to 1.
    float SliderFill() const { return _sliderFill; }
    // The glow of the full slider (for tests).
    const ItemEx::HostedEffect& BonusRewardGlow() const { return _uiRewardBounds; }

private:
    void OnCollectBonusHandler(const Signal::UICollectBonusSignal& signal);
    void RefreshBonudNum(float progress);
    void SetSliderFill(float progress);
    void BonusRewardAnim(int coins);
    void PropSound(const char* key);

    Entity::GlobalDataController* _globalDataController = nullptr;
    Entity::LevelDataController* _levelDataController = nullptr;
    Di::SignalBus* _signalBus = nullptr;
    UIController* _uiController = nullptr;
    GlobalUIController* _globalUiController = nullptr;
    Controllers::AudioController* _audioController = nullptr;
    Framework::ABSystem::AssetBundleSystem* _assetBundleSystem = nullptr;
    Assets::PrefabInstantiator* _instantiator = nullptr;
    Engine::Scene* _scene = nullptr;
    PanelRoutines _routines;

    PkgGame::UI_Game* _view = nullptr;
    GameType _mode = static_cast<GameType>(0);
    Di::Connection _connection;
    std::vector<std::string> _listBonusWords;
    float _sliderFullWidth = 0;
    float _sliderFill = 0;
    // The glow of the bonus-word button when its slider is full ("Gp_Full"), made at the first reward.
    ItemEx::HostedEffect _uiRewardBounds{"Assets/AssetBundle/Eff/EFF/EFF_UI_Bouns.prefab"};
};

} // namespace Game::UI::Panel
