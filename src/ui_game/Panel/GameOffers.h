// The game panel's offers: the coin video button, the pop gift and the limited-time offer button.
#pragma once

#include "bindings/PkgGame/PkgGameBindings.h"
#include "data/Helpers/GameType.h"
#include "di/Connection.h"
#include "di/Injector.h"
#include "ui_shell/ItemEx/HostedEffect.h"

#include <functional>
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
class ADController;
class InduceController;
class InfoController;
class LimitGiftController;
class TutorialController;
} // namespace Game::Controllers

namespace Game::Entity
{
class GlobalDataController;
class LevelDataController;
} // namespace Game::Entity

namespace Game::Helpers
{
class TimeHelper;
}

namespace Game::Signal
{
struct RewardADSignal;
struct UILimitedTipSignal;
} // namespace Game::Signal

namespace Game::UI
{
class GlobalUIController;
class UIController;
} // namespace Game::UI

namespace Game::UI::Panel
{

// The coin video button shows while a rewarded video is ready (never on numbered levels up to
// BTNAD_UNLOCK_LEVEL) and pays the induce record's coins when the video rewards. The pop gift is asked
// for when the bottom area of a numbered level has faded in (not under a tutorial, not while a limited
// offer is asked for) and pays coins or props when its video rewards. The limited-offer button shows
// the last offer with its time left until it runs out, and opens "LimitGiftPanel". Handles
// RewardADSignal, RewardLoadSignal, UILimitedTipSignal and UILimitedPerMinSignal from Attach until
// Close. The ad, induce, analytics, offer, time, tutorial and effect services are optional: without
// them their buttons stay hidden and their logs are skipped. Main thread only.
class GameOffers
{
public:
    // Numbered levels up to this one show no coin video button.
    static constexpr int BTNAD_UNLOCK_LEVEL = 9;
    static constexpr const char* ReasonGameCoin = "游戏中广告";
    static constexpr const char* ReasonPopGiftCoins = "游戏中弹出的金币礼包";

    // What the offers need of the panel that holds them.
    struct Hooks
    {
        // A pop gift gave props: the burst of the button that received them (1 shuffle, 2 hint,
        // 3 spyglass) and the refreshed stocks.
        std::function<void(int button)> propsGained;
    };

    void Inject(Di::Injector& in);
    // Works on `view` (its video and offer buttons, its pop gift) for a level of `mode` until Close:
    // subscribes, binds the buttons, hides them and starts the pop gift's feathers.
    void Attach(PkgGame::UI_Game& view, GameType mode, Hooks hooks);
    void Close();

    // At each show: the video button, the offer button.
    void ShowAtLevelStart();
    // At the end of the block drop: the pop gift (numbered levels) or the offer request.
    void DropEndOffers();

    void CheckBtnADPlay();
    void OnGameADClick();
    void OnRewardADHandler(const Signal::RewardADSignal& signal);
    void CheckPopGiftShow();
    void ShowLimitGiftText();
    void LimitedTipHandler(const Signal::UILimitedTipSignal& signal);
    void onBtnLimitGift();

    // The pop gift's feathers (for tests).
    const ItemEx::HostedEffect& PopGiftFeathers() const { return _effYumao; }

private:
    void PlayBtnADAnim(bool fadeIn);
    void RewardCoinFlight(int coins);

    Di::SignalBus* _signalBus = nullptr;
    Entity::GlobalDataController* _globalDataController = nullptr;
    Entity::LevelDataController* _levelDataController = nullptr;
    GlobalUIController* _globalUiController = nullptr;
    UIController* _uiController = nullptr;
    Controllers::ADController* _adController = nullptr;
    Controllers::InduceController* _induceController = nullptr;
    Controllers::InfoController* _infoController = nullptr;
    Controllers::LimitGiftController* _limitGiftController = nullptr;
    Controllers::TutorialController* _tutorialController = nullptr;
    Helpers::TimeHelper* _timeHelper = nullptr;
    Framework::ABSystem::AssetBundleSystem* _assetBundleSystem = nullptr;
    Assets::PrefabInstantiator* _instantiator = nullptr;
    Engine::Scene* _scene = nullptr;

    PkgGame::UI_Game* _view = nullptr;
    GameType _mode = static_cast<GameType>(0);
    Hooks _hooks;
    std::vector<Di::Connection> _connections;
    // The feathers drifting in the pop gift ("GpPartTrail" of "WidgetPopGift").
    ItemEx::HostedEffect _effYumao{"Assets/AssetBundle/Eff/EFF/Eff_Yumao.prefab"};
};

} // namespace Game::UI::Panel
