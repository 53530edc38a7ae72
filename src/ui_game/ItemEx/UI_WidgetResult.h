// The result screen laid over the game panel when a level or a daily challenge is solved: the
// numbered layout (coin and theme sliders, their reward panels, the next-level button) and the daily
// layout (the day badge, the month star slider, the next day and the way back to the levels).
#pragma once

#include "bindings/PkgGame/PkgGameBindings.h"
#include "data/Config/ConfigSheets.h"
#include "data/Helpers/GameType.h"
#include "di/Injector.h"
#include "ui_shell/ItemEx/HostedEffect.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace Di
{
class Container;
class SignalBus;
} // namespace Di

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

namespace Framework::UI
{
class UISystem;
}

namespace Game::Config
{
class ConfigController;
}

namespace Game::Controllers
{
class ADController;
class BackgroundController;
class IAudioController;
class InduceController;
class InfoController;
class LimitGiftController;
} // namespace Game::Controllers

namespace Game::Effect
{
class RewardAnimation;
}

namespace Game::Entity
{
class DailyDataController;
class GlobalDataController;
} // namespace Game::Entity

namespace Game::SDK
{
class AnalysisController;
}

namespace Game::Signal
{
struct RewardADSignal;
}

namespace Game::UI
{
class GlobalUIController;
class UIController;
} // namespace Game::UI

namespace Game::UI::PkgCommon
{
class UI_WidgetGainReward;
}

namespace Game::UI::ItemEx
{

class UI_CommonDailyItem;
class UI_WidgetPanelTop;

// What the result asks of the panel that holds it: take the result down for the next numbered level.
class IResultPanel
{
public:
    virtual ~IResultPanel() = default;
    // Reverses the result for the level just started and disposes the widget.
    virtual void HideResultAfter() = 0;
};

enum class ERewardType
{
    ETheme = 0,
    EGold = 1,
};

// One widget per result: created by the game panel, injected, prepared with OnCreate, shown once
// with OnShow, then disposed (next numbered level) or closed with the game panel (the daily buttons,
// the return). Reward panels show one at a time in the order their sliders finished; each coin reward
// flies its coins once and a repeated video report grants nothing more. The top bar is untouchable
// from OnShow until the way on is offered, and every way out makes it touchable again. Every click
// handler that closes the game panel reads what it needs first and touches nothing of the widget
// after. Main thread only; RewardADSignal arrives synchronously.
class UI_WidgetResult : public PkgGame::UI_WidgetResult
{
public:
    static constexpr float interval = 0.3f;
    static constexpr float intervalSlider = 0.6f;
    static constexpr int LevelPassCoins = 30;
    static constexpr int DailyUnlockCoins = 25;
    static constexpr float CoinRadius = 1.5f;
    static constexpr const char* StarTemplate = "Assets/AssetBundle/Eff/EFF/EFF_BtnStar.prefab";
    static constexpr const char* LevelPassReason = "关卡完成";
    static constexpr const char* DailyUnlockReason = "Daily解锁";

    static UI_WidgetResult* CreateInstance(Gui::Toolkit& toolkit);

    void Inject(Di::Injector& in);
    // Subscribes the video reports, takes the top bar in its shop layout, picks the layout of `mode`
    // and binds its buttons. `uiGame` is the panel that holds the widget.
    void OnCreate(IResultPanel* uiGame, GameType mode);
    // The numbered layout for `Common`, the daily layout for every daily type.
    void OnShow();
    void Dispose() override;

    void OnRewardADHandler(const Signal::RewardADSignal& signal);
    void onNextLevelHandler();
    void onClickClose();
    // The coin flight of a collected reward (once per reward panel).
    void OnRewardGold(int goldCount);

    // The daily layout.
    void NextDailyClick(int dayNo, bool needGold);
    void OnDailyBtnLevelClick();
    void OnDailyBtnCollect();

    GameType Mode() const { return _gameMode; }
    bool IsShowingReward() const { return _isHasShowingReward; }
    std::size_t QueuedRewards() const { return _queueRewardCollection.size(); }
    bool GoldCollected() const { return _goldCollect; }
    int DailyRewardGold() const { return _dailyRewardGold; }
    // The next-level button (or, daily, the buttons) came in.
    bool WayOnOffered() const { return _wayOnOffered; }
    PkgCommon::UI_WidgetGainReward* GainReward() const;
    PkgCommon::UI_WidgetGainReward* DailyGainReward() const;
    // The star effect of the way on: in the next-level button (numbered) or the day badge (daily).
    const HostedEffect& Stars() const { return _stars; }

private:
    void OnShowCommon();
    void OnShowDaily();
    void ShowReward(ERewardType type);
    void CheckPlayRewardCollectionPanel();
    void ShowRewardGold();
    void ShowRewardTheme();
    void CollectGold(int coins, Gui::Object* label);
    void OnCollectionAnim(Gui::Object* label);
    void CreateBtnLevelTween();
    void GoldSliderFill(bool reached);
    void ShowDailyBtnAnim();
    void PlaySound(const char* key);
    Gui::Object* CoinFlightStart() const;

    Di::SignalBus* _signalBus = nullptr;
    Entity::GlobalDataController* _globalDataController = nullptr;
    Framework::UI::UISystem* _uiSystem = nullptr;
    Di::Container* _diContainer = nullptr;
    Controllers::IAudioController* _audioController = nullptr;
    Framework::ABSystem::AssetBundleSystem* _assetBundleSystem = nullptr;
    Config::ConfigController* _configController = nullptr;
    Effect::RewardAnimation* _rewardAnimation = nullptr;
    GlobalUIController* _globalUiController = nullptr;
    Controllers::ADController* _adController = nullptr;
    Entity::DailyDataController* _dailyDataController = nullptr;
    Controllers::BackgroundController* _backgroundController = nullptr;
    SDK::AnalysisController* _analysisController = nullptr;
    Controllers::InfoController* _infoController = nullptr;
    Controllers::InduceController* _induceController = nullptr;
    Controllers::LimitGiftController* _limitGiftController = nullptr;
    UIController* _uiController = nullptr;

    std::deque<std::function<void()>> _queueRewardCollection;
    bool _isHasShowingReward = false;
    IResultPanel* _uiGame = nullptr;
    GameType _gameMode = GameType::Common;
    PkgGame::UI_WidgetResultContent* _this = nullptr;
    std::shared_ptr<ThemeConfigData> _nextThemeConfigData;
    UI_WidgetPanelTop* _uiWidgetPanelTop = nullptr;
    bool _goldCollect = false;
    int _dailyRewardGold = 0;
    UI_CommonDailyItem* _dailyItem = nullptr;
    bool _wayOnOffered = false;
    bool _subscribed = false;
    Assets::PrefabInstantiator* _instantiator = nullptr;
    Engine::Scene* _scene = nullptr;
    // Its ring ("ParHuan") and its stars ("ParStar") play at the hooks of the button's entrance.
    HostedEffect _stars{StarTemplate};
    void CreateStars(Gui::Graph* holder);
};

} // namespace Game::UI::ItemEx
