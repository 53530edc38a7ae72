// The shop panel: its rows, its purchases and the reward-video offer.
#include "ui_meta/Panel/UIShop.h"

#include "data/Config/ConfigSheets.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Helpers/TimeHelper.h"
#include "data/Signal/Signals.h"
#include "di/Container.h"
#include "di/SignalBus.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "framework/UI/UIPosUtil.h"
#include "framework/UI/UISystem.h"
#include "gameplay/Effect/RewardAnimation.h"
#include "gameplay/View/IAudioController.h"
#include "services/Controllers/ADController.h"
#include "services/Controllers/InduceController.h"
#include "services/Controllers/InfoController.h"
#include "services/Controllers/LimitGiftController.h"
#include "services/SDK/AnalysisController.h"
#include "ui/Toolkit.h"
#include "ui_meta/ItemEx/ShopRows.h"
#include "ui_meta/ItemEx/UI_WidgetLimitGift.h"
#include "ui_meta/MetaPanels.h"
#include "ui_meta/Panel/ShopList.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/ItemEx/UI_BtnIcon_small.h"
#include "ui_shell/ItemEx/UI_WidgetInduceAd.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"

#include <cmath>

namespace Game::UI::Panel
{

using Meta::ShopList;

// The services taken as Di::Optional may be null, and the methods below then skip the part that
// needs them: no sound, no report, no offer on leaving. The others are dereferenced without a
// test.
void UIShop::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_container);
    in(_globalDataController);
    in(_audioController, Di::Optional);
    in(_rewardAnimation, Di::Optional);
    in(_analysisController, Di::Optional);
    in(_shopConfig);
    in(_globalUIController);
    in(_uiController);
    in(_adController, Di::Optional);
    in(_uiSystem);
    in(_infoController, Di::Optional);
    in(_limitGiftController, Di::Optional);
    in(_induceController, Di::Optional);
    in(_timeHelper);
    in(_application);
}

// The one clock for the length of a visit: OnShow stores its value and ReportLeave subtracts it,
// so both must read the same source.
double UIShop::RunTime() const
{
    return _application->GetTime().UnscaledTime();
}

void UIShop::OnCreate(std::shared_ptr<Framework::UI::IUIData>)
{
    _signalBus->Subscribe<Signal::PurchaseSignal>(this, &UIShop::OnPurchaseHandler);
    _signalBus->Subscribe<Signal::RewardADSignal>(this, &UIShop::OnRewardADHandler);
    _subscribed = true;
    if (ItemEx::UI_WidgetPanelTop* top =
            _globalUIController->ShowPanelTopWidget(EWidgetTopType::EShopAndReturn))
    {
        top->SetBtnReturnCallback([this] { OnBtnReturn(); });
        // The top widget's own shop button is switched off, since the shop is already open.
        top->SetBtnShopTouch(false);
    }
    m_WidgetAD->m_BtnAD->OnClick().Add([this] { OnADClick(); });
    m_WidgetAD->m_BtnClose->OnClick().Add([this] { OnADCloseClick(); });
    // The popup binds its own buttons; its video button starts the offer's video through the shop,
    // which then knows to wait for the video's report before it leaves.
    if (auto* induce = dynamic_cast<PkgCommon::UI_WidgetInduceAd*>(m_WidgetInduceAd))
    {
        UIExtensions::OnClickSet(
            *induce->m_BtnAd, [this] { OnADClick(); }, true);
        // The ItemEx class reports its closing through the callback given to Show in
        // ShowLeavingOffer. Only a plain generated widget needs its close button bound here,
        // otherwise one press would be handled twice.
        if (dynamic_cast<ItemEx::UI_WidgetInduceAd*>(m_WidgetInduceAd) == nullptr)
        {
            UIExtensions::OnClickSet(
                *induce->m_BtnClose, [this] { OnADCloseClick(); }, true);
        }
    }
    m_WidgetAD->SetVisible(false);
    m_WidgetInduceAd->SetVisible(false);
    // The leaving offer is a popup: a press beside it reaches neither the faded list nor anything else.
    m_WidgetAD->SetModal(true);
    m_WidgetInduceAd->SetModal(true);
    m_WidgetContent->m_GroupContent_fit->MoveMembers(0, UIExtensions::HeightLiuHai(*GetToolkit()));
    _fadeObj = {m_WidgetContent};
    CreateList();
}

// Prepares a row before it becomes visible in the list: its own dependencies first, then
// Initialize, which may rely on them, then the dependencies of its children. CreateList calls the
// row's Init with its data only after this.
void UIShop::AddRow(Gui::Object* row)
{
    if (auto* element = dynamic_cast<Framework::UI::IUIElementEx*>(row))
    {
        _container->Inject<Framework::UI::IUIElementEx>(*element);
        element->Initialize();
    }
    if (auto* component = dynamic_cast<Gui::Component*>(row))
    {
        _uiSystem->GetChildsInject(*component, _container);
    }
    m_WidgetContent->m_ShopList->AddChild(row);
}

void UIShop::CreateList()
{
    Gui::Toolkit& toolkit = *GetToolkit();
    // ShopList::Build decides which rows exist and in what order; the loop below only turns
    // entries into widgets. A missing limited-gift controller is passed as null.
    const auto entries = ShopList::Build(
        _limitGiftController != nullptr ? &_limitGiftController->LimitGiftDic() : nullptr,
        _shopConfig->dataArray, _globalDataController->RemoveADs(), _timeHelper->GetTimeStamp());
    for (const ShopList::Entry& entry : entries)
    {
        switch (entry.kind)
        {
        case ShopList::Kind::LimitGift:
        {
            auto* row = dynamic_cast<ItemEx::UI_WidgetLimitGift*>(
                PkgShop::UI_WidgetLimitGift::CreateInstance(toolkit));
            // CreateInstance returns the generated base type, so the cast fails if the extension
            // class was not created. The entry is then left out and the remaining ones are still
            // built; the other kinds do the same.
            if (row == nullptr)
            {
                break;
            }
            AddRow(row);
            // Notes which offer was tapped, so that OnPurchaseHandler knows which of several
            // limited offers to take away once the purchase is reported. A later tap replaces it.
            // Both callbacks are attached before Init gives the row its offer.
            row->OnBuyAction([this](Gui::Object* tapped) { _limitPackage = tapped; });
            row->SetOnExpired([this](ItemEx::UI_WidgetLimitGift& expired) { OnLimitGiftExpired(expired); });
            row->Init(entry.offer);
            break;
        }
        case ShopList::Kind::Ads:
        {
            auto* row = dynamic_cast<ItemEx::UI_WidgetAds*>(PkgShop::UI_WidgetAds::CreateInstance(toolkit));
            if (row == nullptr)
            {
                break;
            }
            // Kept so that a purchase that removes ads can find this row. It stays null when the
            // list has no such entry, which RemoveRow accepts.
            _removeADS = row;
            AddRow(row);
            row->Init(entry.row);
            break;
        }
        case ShopList::Kind::Pack:
        {
            auto* row = dynamic_cast<ItemEx::UI_WidgetCommonGift*>(
                PkgShop::UI_WidgetCommonGift::CreateInstance(toolkit));
            if (row == nullptr)
            {
                break;
            }
            AddRow(row);
            row->Init(entry.row);
            break;
        }
        case ShopList::Kind::Sub:
        {
            auto* row = dynamic_cast<ItemEx::UI_WidgetSub*>(PkgShop::UI_WidgetSub::CreateInstance(toolkit));
            if (row == nullptr)
            {
                break;
            }
            AddRow(row);
            row->Init(entry.row);
            break;
        }
        }
    }
    // The rows that OnShow animates. It has to be taken again after a removal, or OnShow would
    // touch a row that has left the list.
    _tweenObj = m_WidgetContent->m_ShopList->Children();
    m_WidgetContent->m_ShopList->OnChildrenChanged();
}

void UIShop::OnShow(std::shared_ptr<Framework::UI::IUIData> data)
{
    if (_adController != nullptr)
    {
        _adController->HideBanner();
    }
    SetSortingOrder(DefaultOrder);
    // Null data or data of another type gives a null pointer. The shop then keeps DefaultOrder,
    // and an empty _preUI tells ExitSteps that there is no panel to return to.
    _shopData = std::dynamic_pointer_cast<UIShopData>(data);
    _preUI = _shopData ? _shopData->PreUI : std::string();
    if (_shopData && _shopData->TargetOrder != -1)
    {
        SetSortingOrder(_shopData->TargetOrder);
        if (ItemEx::UI_WidgetPanelTop* top = _globalUIController->GetWidgetPanelTop())
        {
            // The top widget goes one step above the shop so that its return button stays
            // reachable: a TargetOrder of 50 puts the shop at 50 and the widget at 51. OnClose
            // undoes this under the same condition.
            top->LayerToTarget(_shopData->TargetOrder + 1);
            top->EnableAllButtons();
        }
    }
    _openTime = RunTime();
    Signal::UIPanelSwitchWindowSignal window(true);
    window.IsForceWindow = true;
    _signalBus->Fire(window);
    Gui::TweenManager& tweens = GetToolkit()->Tweens();
    m_WidgetContent->SetAlpha(0.0f);
    tweens.Fade(*m_WidgetContent, 1.0f, UIExtensions::TWEEN_TIME_DEFAULT).SetEase(Gui::Ease::Linear);
    if (_audioController != nullptr)
    {
        _audioController->PlayAudio(Meta::PanelEnterSound, false);
    }
    if (ItemEx::UI_WidgetPanelTop* top = _globalUIController->GetWidgetPanelTop())
    {
        top->m_BtnReturn->SetAlpha(1.0f);
    }
    // The rows pop in one after another.
    float delay = 0.0f;
    // Rows start 0.1 apart and take 0.1 each, so one begins as the one before it ends: the first
    // at 0, the second at 0.1, the fifth at 0.4. The centred pivot makes them grow from their
    // middle.
    for (Gui::Object* row : _tweenObj)
    {
        row->SetPivot(0.5f, 0.5f);
        row->SetScale(0.0f);
        if (auto* item = dynamic_cast<PkgShop::IUIShopItem*>(row))
        {
            item->Show();
        }
        tweens.Scale(*row, {1.0f, 1.0f}, 0.1f).SetEase(Gui::Ease::BackOut).SetDelay(delay);
        delay += 0.1f;
    }
    _signalBus->Fire(Signal::GameLockSignal(false, this));
    if (_adController != nullptr)
    {
        // Asked for at opening so that a video has the length of the visit to load. OnBtnReturn
        // makes its offer only if one is ready by then.
        _adController->RequestRewardAD();
    }
    _isPaid = false;
}

// Removes a row and clears the members that point to it before the list lets it go, so no later
// purchase can reach it through a stale pointer. Null is allowed and does nothing.
void UIShop::RemoveRow(Gui::Object* row)
{
    if (row == nullptr)
    {
        return;
    }
    if (row == _limitPackage)
    {
        _limitPackage = nullptr;
    }
    if (row == _removeADS)
    {
        _removeADS = nullptr;
    }
    m_WidgetContent->m_ShopList->RemoveChild(row, true);
    _tweenObj = m_WidgetContent->m_ShopList->Children();
}

void UIShop::OnLimitGiftExpired(ItemEx::UI_WidgetLimitGift& row)
{
    RemoveRow(&row);
}

void UIShop::OnPurchaseHandler(const Signal::PurchaseSignal& signal)
{
    // Set even when the signal carries no config row, so the leave report counts the visit as
    // paid.
    _isPaid = true;
    if (const auto& row = signal.ShopConfigData)
    {
        if (row->gold > 0 && _audioController != nullptr)
        {
            _audioController->PlayAudio(SuccessSound, false);
        }
        if (row->removeads == 1)
        {
            RemoveRow(_removeADS);
        }
        // The offer goes only if one was tapped in this shop; a shoptype of 1 without a remembered
        // row removes nothing. If this is also the row removed just above, RemoveRow has already
        // cleared _limitPackage.
        if (row->shoptype == 1 && _limitPackage != nullptr)
        {
            RemoveRow(_limitPackage);
        }
    }
    _tweenObj = m_WidgetContent->m_ShopList->Children();
}

// Chooses between the two offer widgets. Showing and hiding both go through this test so that they
// act on the same one; without an induce controller it is m_WidgetAD.
bool UIShop::UsesInduceAd() const
{
    return _induceController != nullptr && _induceController->ShopClose().clickReward == 1;
}

void UIShop::ReportLeave()
{
    // Cut down to a whole number, so a stay of 12.9 is reported as 12. The report is made when
    // return is pressed, so time spent on the leaving offer is not counted.
    _lastStay = static_cast<int>(std::trunc(RunTime() - _openTime));
    if (_analysisController != nullptr)
    {
        _analysisController->T0C1(_lastStay);
    }
    if (_infoController != nullptr)
    {
        _infoController->CloseShopEventLog(_lastStay, _isPaid);
    }
}

// Starts leaving, once: _leaving is not reset, so repeated presses neither report again nor
// restart the fade. The shop goes straight to ExitSteps, or first through the offer, in which case
// HideWidgetAD leads there when its animation ends.
void UIShop::OnBtnReturn()
{
    if (_leaving)
    {
        return;
    }
    _leaving = true;
    ReportLeave();
    // An offer needs a video that is ready now and a shop-close record that is open. If either is
    // missing, the shop closes at once.
    const bool offer = _adController != nullptr && _adController->IsRewardADReady() &&
                       _induceController != nullptr && _induceController->ShopClose().IsOpen();
    if (!offer)
    {
        ExitSteps();
        return;
    }
    UIExtensions::ListPivotScreenCenter(*m_WidgetContent->m_ShopList);
    // The list fades out: from now on none of its rows may take a press (a purchase unasked).
    m_WidgetContent->SetTouchable(false);
    if (ItemEx::UI_WidgetPanelTop* top = _globalUIController->GetWidgetPanelTop())
    {
        if (auto* back = ItemEx::AsBtnIconSmall(top->m_BtnReturn))
        {
            back->IsClickBtn = true;
            back->BtnVisableToFalse();
        }
    }
    // The offer is shown only when the list has faded out, so the two do not overlap.
    GetToolkit()
        ->Tweens()
        .Fade(*m_WidgetContent, 0.0f, 0.3f)
        .SetEase(Gui::Ease::Linear)
        .OnComplete([this] { ShowLeavingOffer(); });
}

void UIShop::ShowLeavingOffer()
{
    Gui::Object& widget = UsesInduceAd() ? static_cast<Gui::Object&>(*m_WidgetInduceAd)
                                         : static_cast<Gui::Object&>(*m_WidgetAD);
    widget.SetVisible(true);
    widget.SetPivot(0.5f, 0.5f);
    // Starts at zero size for the pop-in at the end of this method, which brings it to full size
    // around its centre.
    widget.SetScale(0.0f);
    if (UsesInduceAd())
    {
        if (auto* induce = dynamic_cast<ItemEx::UI_WidgetInduceAd*>(m_WidgetInduceAd))
        {
            // Private mode: the shop scales the popup in and out itself.
            const Signal::UIInduceAdPanelSignal offer(
                std::make_shared<CloudData>(_induceController->ShopClose()), ShopClosePlace);
            induce->Show(
                offer, [this] { OnInduceAdClosed(); }, false);
        }
    }
    GetToolkit()->Tweens().Scale(widget, {1.0f, 1.0f}, 0.3f).SetEase(Gui::Ease::BackOut);
}

// Called when the popup closes. If the player dismissed it, no video is running and the shop goes
// on to leave.
void UIShop::OnInduceAdClosed()
{
    // Closed by the video's start: the video's report ends the offer (with its reward or without).
    if (!_offerVideoRunning)
    {
        HideWidgetAD();
    }
}

void UIShop::OnADClick()
{
    // A press while the offer is already shrinking is ignored; otherwise a video could start over
    // a shop that is about to close.
    if (_adController == nullptr || _offerHiding)
    {
        return;
    }
    std::shared_ptr<CloudData> record;
    if (_induceController != nullptr)
    {
        // The video gets its own copy of the record. Without an induce controller it gets null.
        record = std::make_shared<CloudData>(_induceController->ShopClose());
    }
    // A video that is not ready shows the service's tip and reports nothing: the offer stays.
    _offerVideoRunning = _adController->IsRewardADReady();
    // _offerVideoRunning must be set before this call: the popup can close as the video starts,
    // and OnInduceAdClosed reads the flag to tell that from a dismissal.
    _adController->ShowRewardedVideo(ShopClosePlace, record, false, false);
}

void UIShop::OnADCloseClick()
{
    HideWidgetAD();
}

// The single way out of the offer, used by the close buttons, by a granted reward and by a video
// closed without one. _offerHiding stays set, so whichever comes first wins and ExitSteps is
// scheduled once.
void UIShop::HideWidgetAD()
{
    if (_offerHiding)
    {
        return;
    }
    _offerHiding = true;
    Gui::Object& widget = UsesInduceAd() ? static_cast<Gui::Object&>(*m_WidgetInduceAd)
                                         : static_cast<Gui::Object&>(*m_WidgetAD);
    // Stops a pop-in that is still running, which would otherwise keep scaling the widget up
    // against the shrink below.
    GetToolkit()->Tweens().Kill(&widget, false);
    GetToolkit()
        ->Tweens()
        .Scale(widget, {0.0f, 0.0f}, 0.3f)
        .SetEase(Gui::Ease::BackIn)
        .OnComplete([this] { ExitSteps(); });
}

void UIShop::OnRewardADHandler(const Signal::RewardADSignal& signal)
{
    // Leaves out videos started for other places, reports before the player began to leave, and
    // reports after the offer began to hide. The last case also means that a CLOSE following the
    // REWARD of the same video has no effect.
    if (signal.PlaceID != ShopClosePlace || !_leaving || _offerHiding)
    {
        return;
    }
    if (signal.ADStatus == ADStatus::CLOSE)
    {
        // Closed without its reward: the offer stays when it is still shown, else the shop leaves.
        _offerVideoRunning = false;
        auto* induce = dynamic_cast<ItemEx::UI_WidgetInduceAd*>(m_WidgetInduceAd);
        // The plain m_WidgetAD stays on screen and can be pressed again. An induce popup that has
        // closed itself for the video leaves nothing to press, so the shop must move on or it
        // would stay open with its list faded out.
        if (UsesInduceAd() && (induce == nullptr || !induce->IsShowing()))
        {
            HideWidgetAD();
        }
        return;
    }
    if (signal.ADStatus != ADStatus::REWARD)
    {
        return;
    }
    _offerVideoRunning = false;
    const int amount = _induceController != nullptr ? _induceController->ShopClose().amount : 0;
    // The coins are booked before the animation, which only displays them, so the balance does not
    // depend on the animation being played.
    _globalDataController->AddGold(amount, ShopAdReason, false);
    if (_infoController != nullptr)
    {
        _infoController->GameCoinEventLog(amount, "ad");
    }
    ShowCoinAnim(amount);
    HideWidgetAD();
}

// Display only; the caller has already added the coins. If the animation, the top widget or the
// camera is missing, a plain UICoinSignal is fired in place of the flight.
void UIShop::ShowCoinAnim(int coins)
{
    ItemEx::UI_WidgetPanelTop* top = _globalUIController->GetWidgetPanelTop();
    Engine::Camera* camera = _uiController->StageCamera();
    if (_rewardAnimation == nullptr || top == nullptr || camera == nullptr)
    {
        _signalBus->Fire(Signal::UICoinSignal());
        return;
    }
    const Gui::Root& root = GetToolkit()->GetRoot();
    // Coins start from the middle of the screen: a root of 1080 by 1920 gives the point (540,
    // 960), converted to world space for the animation.
    const Engine::Vector3 start = Framework::Utils::UIPosUtil::LogicGloablPosToWorld(
        *camera, root, Engine::Vector2{root.Width() / 2.0f, root.Height() / 2.0f});
    // Taken as locals because the coins may still be flying when the panel is closed. The callback
    // must not capture `this`.
    Gui::Toolkit* toolkit = GetToolkit();
    Di::SignalBus* bus = _signalBus;
    _rewardAnimation->PlayCoinAnim(
        start, top->CoinTargetWorldPoint(), coins, 0.8f,
        [toolkit, bus](std::int64_t share)
        {
            toolkit->PlaySound("Assets/AssetBundle/Audio/add_gold.ogg");
            bus->Fire(Signal::UICoinSignal(true, share));
        },
        0);
}

void UIShop::ExitSteps()
{
    if (_exited)
    {
        return;
    }
    _exited = true;
    // The close disposes this panel (freed at the end of the frame): only locals from here on.
    Di::SignalBus* bus = _signalBus;
    const std::string preUI = _preUI;
    // Without a previous panel the window switch is reported as ended. Otherwise that panel is
    // shown again, and this happens before the shop's own close is fired.
    if (preUI.empty())
    {
        bus->Fire(Signal::UIPanelSwitchWindowSignal(false));
    }
    else
    {
        bus->Fire(Signal::UISignal(preUI, Framework::UI::EState::EShow));
    }
    bus->Fire(Signal::UISignal(UIController::UI_SHOP, Framework::UI::EState::EClose));
}

void UIShop::OnHide(std::shared_ptr<Framework::UI::IUIData>)
{
    if (_audioController != nullptr)
    {
        _audioController->PlayAudio(Meta::PanelExitSound, false);
    }
    // Gives back the lock taken in OnShow; the same `this` identifies the claim.
    _signalBus->Fire(Signal::GameLockSignal(true, this));
}

void UIShop::OnClose(std::shared_ptr<Framework::UI::IUIData>)
{
    // Only a shop opened with its own TargetOrder moved the top widget, so only then is its layer
    // put back.
    if (_shopData && _shopData->TargetOrder != -1)
    {
        if (ItemEx::UI_WidgetPanelTop* top = _globalUIController->GetWidgetPanelTop())
        {
            top->LayerResetToInit();
        }
    }
    if (_adController != nullptr)
    {
        // Brings back the banner that OnShow hid.
        _adController->ShowBanner();
    }
    // Both handlers are bound to this panel, so they must be withdrawn before it goes away. The
    // flag makes a second close harmless.
    if (_subscribed)
    {
        _signalBus->TryUnsubscribe<Signal::PurchaseSignal>(this, &UIShop::OnPurchaseHandler);
        _signalBus->TryUnsubscribe<Signal::RewardADSignal>(this, &UIShop::OnRewardADHandler);
        _subscribed = false;
    }
}

} // namespace Game::UI::Panel
