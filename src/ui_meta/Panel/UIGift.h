// The daily gift popup "Gift": three closed boxes; the chosen one opens on the reward, which the
// player claims once or doubles by a rewarded video.
#pragma once

#include "bindings/PkgGift/PkgGiftBindings.h"
#include "di/Injector.h"
#include "framework/UI/ILayout.h"
#include "gameplay/UI/IMetaScreens.h"
#include "ui/Types.h"

#include <memory>
#include <string>

struct GiftConfigData;

namespace Di
{
class SignalBus;
}

namespace Game::Signal
{
struct RewardADSignal;
}

namespace Game::Entity
{
class GlobalDataController;
}

namespace Game::Helpers
{
class TimeHelper;
}

namespace Game::Effect
{
class RewardAnimation;
}

namespace Game::Controllers
{
class ADController;
class GiftController;
class IAudioController;
class InduceController;
class InfoController;
} // namespace Game::Controllers

namespace Game::UI
{
class GlobalUIController;
class UIController;
} // namespace Game::UI

namespace Game::UI::Panel
{

// Only the first box tap counts. The reward is granted once per panel, whichever of the claim
// buttons or the doubling video comes first; the panel then shrinks and closes (a coin gift first
// flies its coins to the top bar and starts the close with the first one that lands). A draw that
// gives no gift grants nothing, says so, and counts as today's gift. The back key leaves the panel
// open. Main thread only.
class UIGift : public PkgGift::UI_Gift, public Framework::UI::ILayout, public IGiftScreen
{
public:
    static constexpr float moveDuration = 0.333f;
    static constexpr float moveScale = 1.222f;
    static constexpr float fadeDuration = 0.333f;
    static constexpr const char* GameLoginPlace = "GAME_LOGIN";
    static constexpr const char* GiftReason = "每日礼包";
    static constexpr const char* NoGiftTip = "No gift could be found today. Come back tomorrow!";

    ~UIGift() override { *_alive = false; }
    void Inject(Di::Injector& in);

    void OnCreate(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnShow(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnLanguage() override {}
    void OnHide(std::shared_ptr<Framework::UI::IUIData>) override {}
    void OnClose(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnBackClick() override {}

    // A box tap (n = 1, 2, 3); only the first of the panel counts.
    void OnGiftClick(int n);
    // BtnClaim and BtnCollect_once: grants the reward once.
    void OnClaimClick();
    // BtnCollectAd: asks for the doubling video.
    void OnBtnCollection();
    // Grants the shown reward (doubled with `isAdGain`) unless it was granted already.
    void ProcessGiftReward(bool isAdGain) override;

    bool CanCollect() const { return _canCollected; }
    const std::shared_ptr<GiftConfigData>& Reward() const { return _configData; }

    // The amount name and the common-package icon of a reward type.
    static std::string RewardName(int type);
    static std::string RewardIconName(int type);

private:
    void OnRewardADHandler(const Signal::RewardADSignal& signal);
    void RevealReward(PkgGift::UI_GiftItem& box);
    void NoGift();
    void Close();
    PkgGift::UI_GiftItem* Box(int n) const;

    Di::SignalBus* _signalBus = nullptr;
    Entity::GlobalDataController* _globalDataController = nullptr;
    Controllers::GiftController* _giftController = nullptr;
    GlobalUIController* _globalUIController = nullptr;
    UIController* _uiController = nullptr;
    Effect::RewardAnimation* _rewardAnimation = nullptr;
    Controllers::IAudioController* _audioController = nullptr;
    Controllers::InfoController* _infoController = nullptr;
    Controllers::ADController* _adController = nullptr;
    Controllers::InduceController* _induceController = nullptr;
    Helpers::TimeHelper* _timeHelper = nullptr;

    Gui::Vec2 centerPos{378.0f, 215.0f};
    bool _giftClicked = false;
    bool _canCollected = true;
    bool _closing = false;
    bool _subscribed = false;
    PkgGift::UI_GiftItem* _selectedGift = nullptr;
    std::shared_ptr<GiftConfigData> _configData;
    // False once the panel is closed; the coin flight's callbacks check it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Game::UI::Panel
