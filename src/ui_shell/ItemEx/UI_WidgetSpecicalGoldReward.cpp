// The special coin reward popup: its amount, its collect buttons and the coin flight.
#include "ui_shell/ItemEx/UI_WidgetSpecicalGoldReward.h"

#include "data/Entity/GlobalDataController.h"
#include "data/Signal/Signals.h"
#include "di/Container.h"
#include "di/SignalBus.h"
#include "engine/Camera.h"
#include "framework/UI/UIPosUtil.h"
#include "framework/UI/UISystem.h"
#include "gameplay/Effect/RewardAnimation.h"
#include "gameplay/View/IAudioController.h"
#include "ui/TextField.h"
#include "ui/Toolkit.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"

#include <string>

namespace Game::UI::ItemEx
{

namespace
{
// Runs a reward popup from showing to disposal. A Show variant records type, amount and end
// action, then the shared Show takes over the top bar's return button, sends the lock signal and
// scales the popup in. Collecting credits the purse if the type calls for it and starts the coin
// flight, whose first landing triggers Hide. Hide shrinks the popup, disposes it, gives the top
// bar back and finally runs the caller's action. Injection must come before showing, since Show
// uses the services without testing them.
void SetValue(Gui::TextField& text, const std::string& value)
{
    text.SetVar("value", value).FlushVars();
}
} // namespace

UI_WidgetSpecicalGoldReward* UI_WidgetSpecicalGoldReward::CreateInstance(Gui::Toolkit& toolkit)
{
    // The result is null when the URL yields no object or one of another class, so the caller has
    // to test it.
    return dynamic_cast<UI_WidgetSpecicalGoldReward*>(toolkit.CreateObjectFromURL(URL));
}

void UI_WidgetSpecicalGoldReward::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_globalUiController);
    in(_rewardAnimation, Di::Optional);
    in(_audioController, Di::Optional);
    in(_globalDataController);
    in(_diContainer);
    in(_uiSystem);
    in(_uiController, Di::Optional);
}

void UI_WidgetSpecicalGoldReward::OnConstruct()
{
    PkgCommon::UI_WidgetSpecicalGoldReward::OnConstruct();
    // Close and collect share one handler, so closing the popup does not forfeit the reward.
    UIExtensions::OnClickSet(
        *m_BtnClose, [this] { onBtnCollectClick(); }, true);
    UIExtensions::OnClickSet(
        *m_BtnCollect, [this] { onBtnCollectClick(); }, true);
}

void UI_WidgetSpecicalGoldReward::ShowFiveLv(std::function<void()> blockDropEnd)
{
    _specialType = PkgCommon::ESpecialType::EFiveLV;
    // The end action is kept until the shrink in Hide finishes; the credit waits for
    // onBtnCollectClick, which recognises this reward by the type set above.
    _blockDropEnd = std::move(blockDropEnd);
    m_TxtTitle->SetText(TitleFiveLv);
    _rewardGold = FiveLvGold;
    SetValue(*m_TxthGoldNum, std::to_string(_rewardGold));
    SetValue(*m_TxthNumTip, std::to_string(_rewardGold));
    Show();
}

void UI_WidgetSpecicalGoldReward::ShowRegress(int rewardNum, std::function<void()> blockDropEnd)
{
    _blockDropEnd = std::move(blockDropEnd);
    // This type makes onBtnCollectClick skip the credit, so coins already in the purse are not
    // added a second time.
    _specialType = PkgCommon::ESpecialType::ERegress;
    _rewardGold = rewardNum;
    m_TxtTitle->SetText(TitleRegress);
    SetValue(*m_TxthGoldNum, std::to_string(rewardNum));
    SetValue(*m_TxthNumTip, std::to_string(rewardNum));
    Show();
}

void UI_WidgetSpecicalGoldReward::Show()
{
    _uiSystem->GetChildsInject(*m_BtnCollect, _diContainer);
    _onclick = false;
    UI_WidgetPanelTop* top = _globalUiController->ShowPanelTopWidget(EWidgetTopType::EShopAndReturn);
    if (top != nullptr)
    {
        // The popup borrows the bar's return button as a third way to collect and blocks the shop
        // until Hide has finished; both must be undone there.
        top->SetBtnReturnCallback([this] { onBtnCollectClick(); });
        top->SetBtnShopTouch(false);
    }
    _signalBus->Fire(Signal::UIPanelSwitchWindowSignal(true));
    // The popup's address identifies the lock's owner, and Hide sends the matching signal with the
    // same address.
    _signalBus->Fire(Signal::GameLockSignal(false, this));
    // With the pivot in the middle the popup grows from its centre, from scale 0 to 1.
    SetPivot(0.5f, 0.5f);
    SetScale(0.0f, 0.0f);
    GetToolkit()->Tweens().Scale(*this, {1.0f, 1.0f}, UIExtensions::TWEEN_TIME_DEFAULT);
}

void UI_WidgetSpecicalGoldReward::onBtnCollectClick()
{
    // Stops a second click from crediting or flying the coins again, and ignores clicks before a
    // Show variant has set a type.
    if (_onclick || _specialType == PkgCommon::ESpecialType::ENone)
    {
        return;
    }
    _onclick = true;
    if (_specialType == PkgCommon::ESpecialType::EFiveLV)
    {
        // The credit comes before the flight because the top bar caps its count at the purse. With
        // 200 coins the purse becomes 700 and the steps can climb from 200 to 700; flown first,
        // they would stick at 200.
        _globalDataController->FifthRewadGoldGain(_rewardGold);
    }
    ShowCoinAnim(_rewardGold);
}

void UI_WidgetSpecicalGoldReward::ShowCoinAnim(int goldNum)
{
    Gui::Toolkit* toolkit = GetToolkit();
    UI_WidgetPanelTop* top = _globalUiController->GetWidgetPanelTop();
    Engine::Camera* camera = _uiController != nullptr ? _uiController->StageCamera() : nullptr;
    // When no flight is possible the count jumps straight to the purse and the popup closes at
    // once, so the end action still runs. An amount of 0 also ends here.
    if (_rewardAnimation == nullptr || camera == nullptr || top == nullptr || goldNum <= 0)
    {
        if (top != nullptr)
        {
            top->RefreshCoin(nullptr);
        }
        Hide();
        return;
    }
    const Engine::Vector3 target = top->CoinTargetWorldPoint();
    const Engine::Vector3 start =
        Framework::Utils::UIPosUtil::LocalToWorldPos(*camera, toolkit->GetRoot(), *m_IconCoin, true);
    // The steps keep only what outlives the popup; the first landing asks the popup, while it still
    // exists, to close.
    auto firstLanded = std::make_shared<bool>(false);
    Di::SignalBus* bus = _signalBus;
    Controllers::IAudioController* audio = _audioController;
    // Sharing ownership of the flag keeps it readable after the popup is gone, so a late landing
    // can find out that self must not be used.
    std::shared_ptr<bool> alive = _alive;
    UI_WidgetSpecicalGoldReward* self = this;
    _rewardAnimation->PlayCoinAnim(
        start, target, goldNum, CoinRadius,
        [bus, audio, firstLanded, alive, self](std::int64_t share) mutable
        {
            if (audio != nullptr)
            {
                audio->PlayAudio(CoinSound, false);
            }
            bus->Fire(Signal::UICoinSignal(true, share));
            // Later landings only play the sound and add their share. The flag sits behind a
            // shared pointer, so copies of the callback agree on which landing was first.
            if (!*firstLanded)
            {
                *firstLanded = true;
                if (*alive)
                {
                    self->Hide();
                }
            }
        },
        0);
}

void UI_WidgetSpecicalGoldReward::Hide()
{
    // A second shrink would run the ending twice. The flag is not reset, which is why an instance
    // serves a single showing.
    if (_hiding)
    {
        return;
    }
    _hiding = true;
    GetToolkit()
        ->Tweens()
        .Scale(*this, {0.0f, 0.0f}, UIExtensions::TWEEN_TIME_DEFAULT)
        .OnComplete(
            [this]
            {
                // Everything the end needs is taken before the popup goes.
                auto blockDropEnd = std::move(_blockDropEnd);
                Di::SignalBus* bus = _signalBus;
                GlobalUIController* global = _globalUiController;
                // Used only as an address to match the owner sent by Show; it is not dereferenced
                // after Dispose.
                const void* owner = this;
                Dispose();
                bus->Fire(Signal::GameLockSignal(true, owner));
                if (UI_WidgetPanelTop* top = global->GetWidgetPanelTop())
                {
                    // A null callback leaves just the bar's own handler, dropping the one that
                    // captured this popup.
                    top->SetBtnReturnCallback(nullptr);
                    top->SetBtnShopTouch(true);
                }
                if (blockDropEnd)
                {
                    // Runs last, so if the action opens another popup that takes over the top bar,
                    // this clean-up cannot overwrite its handlers.
                    blockDropEnd();
                }
            });
}

// Clears the flag before the base class tears down, so coins still in flight no longer call Hide
// on this object.
void UI_WidgetSpecicalGoldReward::Dispose()
{
    *_alive = false;
    PkgCommon::UI_WidgetSpecicalGoldReward::Dispose();
}

} // namespace Game::UI::ItemEx
