// The special coin reward popup: the welcome-back coins (already in the purse) or a one-off 500-coin
// reward; collecting flies the coins into the top bar and the popup shrinks away.
#pragma once

#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "di/Injector.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Di
{
class Container;
class SignalBus;
} // namespace Di

namespace Framework::UI
{
class UISystem;
}

namespace Game::Controllers
{
class IAudioController;
}

namespace Game::Effect
{
class RewardAnimation;
}

namespace Game::Entity
{
class GlobalDataController;
}

namespace Game::UI
{
class GlobalUIController;
class UIController;
} // namespace Game::UI

namespace Game::UI::PkgCommon
{
enum class ESpecialType
{
    ENone = 0,
    EFiveLV = 1,
    ERegress = 2,
};
} // namespace Game::UI::PkgCommon

namespace Game::UI::ItemEx
{

// One per showing: made with CreateInstance, injected by its caller, shown with ShowRegress or
// ShowFiveLv and added full screen to the UI root. Collecting works once (close, collect and the top
// bar's return all collect). When the first coin lands the popup shrinks for 0.3 s and disposes itself;
// the caller's action runs after that, and the top bar's return gets its own handler back. The coin
// steps hold nothing of the popup, so the coins still landing after it is gone count into the top bar.
// Without a coin flight service (or a stage camera) the popup closes at once on collecting.
// Main thread only.
class UI_WidgetSpecicalGoldReward : public PkgCommon::UI_WidgetSpecicalGoldReward
{
public:
    static constexpr const char* TitleRegress = "Welcome back\xEF\xBC\x81";
    static constexpr const char* TitleFiveLv = "Congratulations\xEF\xBC\x81";
    static constexpr const char* CoinSound = "Assets/AssetBundle/Audio/add_gold.ogg";
    static constexpr int FiveLvGold = 500;
    static constexpr float CoinRadius = 0.5f;

    static UI_WidgetSpecicalGoldReward* CreateInstance(Gui::Toolkit& toolkit);

    void Inject(Di::Injector& in);
    void OnConstruct() override;
    void Dispose() override;

    // The 500-coin reward, credited when collected.
    void ShowFiveLv(std::function<void()> blockDropEnd);
    // The welcome-back reward of `rewardNum` coins, already credited.
    void ShowRegress(int rewardNum, std::function<void()> blockDropEnd);
    void onBtnCollectClick();
    void ShowCoinAnim(int goldNum);
    void Hide();

    PkgCommon::ESpecialType SpecialType() const { return _specialType; }
    int RewardGold() const { return _rewardGold; }
    bool Collected() const { return _onclick; }

private:
    void Show();

    Di::SignalBus* _signalBus = nullptr;
    GlobalUIController* _globalUiController = nullptr;
    Effect::RewardAnimation* _rewardAnimation = nullptr;
    Controllers::IAudioController* _audioController = nullptr;
    Entity::GlobalDataController* _globalDataController = nullptr;
    Di::Container* _diContainer = nullptr;
    Framework::UI::UISystem* _uiSystem = nullptr;
    UIController* _uiController = nullptr;

    bool _onclick = false;
    bool _hiding = false;
    int _rewardGold = 0;
    PkgCommon::ESpecialType _specialType = PkgCommon::ESpecialType::ENone;
    std::function<void()> _blockDropEnd;
    // False once the popup is disposed; the coin steps read it instead of the popup.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Game::UI::ItemEx
