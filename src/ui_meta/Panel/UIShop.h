// The shop panel "Shop": the live limited offers, then the sheet's packs; a tap buys through the
// store. Leaving while a rewarded video is ready first offers coins for watching it.
#pragma once

#include "bindings/PkgShop/PkgShopBindings.h"
#include "di/Injector.h"
#include "framework/UI/ILayout.h"
#include "gameplay/UI/IMetaScreens.h"
#include "ui_shell/UIShopData.h"

#include <memory>
#include <string>
#include <vector>

struct ShopConfig;

namespace Di
{
class Container;
class SignalBus;
} // namespace Di

namespace Engine
{
class Application;
}

namespace Framework::UI
{
class UISystem;
}

namespace Game::Signal
{
struct PurchaseSignal;
struct RewardADSignal;
} // namespace Game::Signal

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

namespace Game::SDK
{
class AnalysisController;
}

namespace Game::Controllers
{
class ADController;
class IAudioController;
class InduceController;
class InfoController;
class LimitGiftController;
} // namespace Game::Controllers

namespace Game::UI
{
class GlobalUIController;
class UIController;
} // namespace Game::UI

namespace Game::UI::ItemEx
{
class UI_WidgetLimitGift;
}

namespace Game::UI::Panel
{

// Built at each opening (every way out closes it). Rows reflect the offers and the remove-ads flag
// at the opening; a purchase while open only removes rows, and an offer that runs out leaves the
// list. The board is locked under the shop's own claim from show to hide, the banner hidden from
// show to close. Leaving reports the stay and whether something was bought on every way out; the
// coins-for-a-video offer shows only while a video is ready and the remote record is open; with the
// record's click rule it is the common reward-video popup, handed the record. The shop stays until
// the offer's video has reported its end, so that its reward reaches the purse. The back key and the
// return button leave once. Main thread only.
class UIShop : public PkgShop::UI_Shop, public Framework::UI::ILayout, public IShopScreen
{
public:
    static constexpr int DefaultOrder = 5000;
    static constexpr const char* ShopClosePlace = "shop_close_coin";
    static constexpr const char* ShopAdReason = "商城广告";
    static constexpr const char* SuccessSound = "Assets/AssetBundle/Audio/ShopSuc.ogg";

    void Inject(Di::Injector& in);

    void OnCreate(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnShow(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnLanguage() override {}
    void OnHide(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnClose(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnBackClick() override { OnBtnReturn(); }

    void CreateList() override;
    // Leaves: through the coins-for-a-video offer when it shows, else at once.
    void OnBtnReturn();
    void OnADClick();
    void OnADCloseClick();

    bool IsPaid() const { return _isPaid; }
    bool IsLeaving() const { return _leaving; }
    // The stay reported at the last leave, in whole seconds.
    int LastStay() const { return _lastStay; }

private:
    void OnPurchaseHandler(const Signal::PurchaseSignal& signal);
    void OnRewardADHandler(const Signal::RewardADSignal& signal);
    void OnLimitGiftExpired(ItemEx::UI_WidgetLimitGift& row);
    void AddRow(Gui::Object* row);
    void RemoveRow(Gui::Object* row);
    void ReportLeave();
    void ShowLeavingOffer();
    // The popup's close callback: leaves unless the offer's video is running (then its report does).
    void OnInduceAdClosed();
    void HideWidgetAD();
    void ExitSteps();
    void ShowCoinAnim(int coins);
    bool UsesInduceAd() const;
    double RunTime() const;

    Di::SignalBus* _signalBus = nullptr;
    Di::Container* _container = nullptr;
    Entity::GlobalDataController* _globalDataController = nullptr;
    Controllers::IAudioController* _audioController = nullptr;
    Effect::RewardAnimation* _rewardAnimation = nullptr;
    SDK::AnalysisController* _analysisController = nullptr;
    ShopConfig* _shopConfig = nullptr;
    GlobalUIController* _globalUIController = nullptr;
    UIController* _uiController = nullptr;
    Controllers::ADController* _adController = nullptr;
    Framework::UI::UISystem* _uiSystem = nullptr;
    Controllers::InfoController* _infoController = nullptr;
    Controllers::LimitGiftController* _limitGiftController = nullptr;
    Controllers::InduceController* _induceController = nullptr;
    Helpers::TimeHelper* _timeHelper = nullptr;
    Engine::Application* _application = nullptr;

    std::vector<Gui::Object*> _tweenObj;
    std::vector<Gui::Object*> _fadeObj;
    double _openTime = 0;
    Gui::Object* _removeADS = nullptr;
    Gui::Object* _limitPackage = nullptr;
    std::string _preUI;
    bool _isPaid = false;
    std::shared_ptr<UIShopData> _shopData;
    bool _subscribed = false;
    bool _leaving = false;
    bool _exited = false;
    bool _offerHiding = false;
    // The leaving offer's video started and has not reported its end yet.
    bool _offerVideoRunning = false;
    int _lastStay = -1;
};

} // namespace Game::UI::Panel
