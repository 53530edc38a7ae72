// The limited-offer popup: its offer, price, countdown and purchase.
#include "ui_meta/Panel/UILimitGiftPanel.h"

#include "data/Config/ConfigSheets.h"
#include "data/Helpers/TimeHelper.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/Debug.h"
#include "services/Controllers/LimitGiftController.h"
#include "services/SDK/PurchaseController.h"
#include "ui/List.h"
#include "ui/Toolkit.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"

#include <string>

namespace Game::UI::Panel
{

// Shows a single timed offer and closes itself on purchase, expiry or the close button. OnCreate
// copies the offer out of the opening data and looks up its shop product, OnShow takes the board
// lock and fills the view, and a periodic signal refreshes the countdown. All of the popup's own
// closing goes through ClosePanel, where _closing lets the exit run once. OnClose then drops the
// subscriptions and releases the lock again.
void UILimitGiftPanel::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_limitGiftController);
    in(_purchaseController);
    in(_timeHelper);
}

void UILimitGiftPanel::OnCreate(std::shared_ptr<Framework::UI::IUIData> data)
{
    // The offer is copied by value, so the popup does not depend on the data object afterwards.
    // Null data or another type fails the cast and leaves _hasOffer false, which OnShow answers by
    // closing.
    if (auto offer = std::dynamic_pointer_cast<Entity::LimitGiftEntity>(data))
    {
        _limitGiftEntity = *offer;
        _hasOffer = true;
        _shopConfig = _limitGiftController->GetShopConfigData(_limitGiftEntity.PurchaseID);
    }
    PkgCommon::UI_WidgetLimitGiftPanel& content = *m_Content;
    UIExtensions::OnClickSet(
        *content.m_BtnClose, [this] { ClosePanel(); }, true);
    UIExtensions::OnClickSet(
        *content.m_BtnCollect, [this] { OnCollectClick(); }, true);
    _signalBus->Subscribe<Signal::UILimitedPerMinSignal>(this, &UILimitGiftPanel::OnLimitedTimeRefresh);
    _signalBus->Subscribe<Signal::PurchaseSignal>(this, &UILimitGiftPanel::OnPurchaseHandler);
    _subscribed = true;
}

void UILimitGiftPanel::OnShow(std::shared_ptr<Framework::UI::IUIData>)
{
    UIExtensions::UIEnterScale(*m_Content, {}, {});
    SetSortingOrder(UIController::ORDER_TOP);
    // The lock is taken before the offer check, so the release in ClosePanel has a claim to match
    // even when the popup closes straight away.
    _signalBus->Fire(Signal::GameLockSignal(false, this));
    if (!_hasOffer)
    {
        Engine::Debug::LogWarning("LimitGiftPanel: opened without an offer; closing");
        ClosePanel();
        return;
    }
    ShowGift();
}

void UILimitGiftPanel::ShowGift()
{
    PkgCommon::UI_WidgetLimitGiftPanel& content = *m_Content;
    const Entity::LimitGiftEntity& offer = _limitGiftEntity;
    content.m_TxtTitle->SetText(offer.Name);
    content.m_TxtDiscount->SetText(offer.Badge + "\n" + offer.Badge2);
    // The badge area is hidden only when both texts are empty; one of them is enough to show it.
    content.m_DiscountGroup->SetVisible(!offer.Badge.empty() || !offer.Badge2.empty());
    // Without a shop product the price text is made from the offer's own Cost. The button still
    // shows a price then, but OnCollectClick answers with a tip instead of a purchase.
    content.m_BtnCollect->SetTitle(_shopConfig ? _purchaseController->GetPriceString(*_shopConfig)
                                               : Controllers::LimitGiftController::PriceText(offer.Cost));
    struct Line
    {
        Gui::Button* label;
        int count;
    };
    const Line lines[] = {{content.m_LabGold, offer.Gold},
                          {content.m_LabProp1, offer.Prop1},
                          {content.m_LabProp2, offer.Prop2},
                          {content.m_LabProp3, offer.Prop3}};
    // The shown labels join the list in this order; the hidden ones stay out of it.
    Gui::List& list = *content.m_PropList;
    int shown = 0;
    for (const Line& line : lines)
    {
        line.label->SetTitle(std::to_string(line.count));
        line.label->SetVisible(line.count > 0);
        // Zero or negative counts are hidden and left out of the list, so they take no room in the
        // layout.
        if (line.count > 0)
        {
            list.AddChild(line.label);
            ++shown;
        }
    }
    list.OnChildrenChanged();
    // The row stands as wide as its labels, around the middle of the space the layout gives it, so
    // that a single label (drawn larger) stands in the middle of the window, not at its left.
    const float middleX = list.X() + list.Width() * list.ScaleX() * 0.5f;
    const float middleY = list.Y() + list.Height() * list.ScaleY() * 0.5f;
    const float scale = shown == 1 ? 1.5f : 1.0f;
    // The middle point above is taken before scale and size change. For a list at X 100, 400 wide
    // at scale 1, the middle is 300; a single label 120 wide at scale 1.5 then stands at 300 - 90
    // = 210. With nothing shown, size and position stay untouched.
    list.SetScale(scale, scale);
    if (shown > 0)
    {
        list.SetSize(list.ContentSize().x, list.ContentSize().y);
        list.SetPosition(middleX - list.Width() * scale * 0.5f, middleY - list.Height() * scale * 0.5f);
    }
    // Icon state 1 is for an offer without any prop, such as gold alone; one positive prop count
    // selects state 0.
    content.m_CIcon->SetSelectedIndex(offer.Prop1 <= 0 && offer.Prop2 <= 0 && offer.Prop3 <= 0 ? 1 : 0);
    ShowDuration();
}

void UILimitGiftPanel::ShowDuration()
{
    ShowDurationAt(_timeHelper->GetTimeStamp());
}

void UILimitGiftPanel::ShowDurationAt(std::int64_t now)
{
    if (_closing)
    {
        return;
    }
    // Expiry itself counts as over: with ExpireTime 1000, a now of 940 formats 60 seconds and a
    // now of 1000 closes. The value passed to FormatSec is therefore at least 1.
    if (now >= _limitGiftEntity.ExpireTime)
    {
        ClosePanel();
        return;
    }
    m_Content->m_TxtTime->SetVar("value", Helpers::TimeHelper::FormatSec(_limitGiftEntity.ExpireTime - now))
        .FlushVars();
}

void UILimitGiftPanel::OnCollectClick()
{
    if (_closing)
    {
        return;
    }
    if (!_shopConfig)
    {
        _signalBus->Fire(Signal::TipSignal{UnavailableTip, Signal::ETipType::EToast});
        return;
    }
    // The popup stays open while the purchase runs; OnPurchaseHandler closes it when the purchase
    // signal arrives.
    _purchaseController->Purchase(_shopConfig);
}

void UILimitGiftPanel::OnPurchaseHandler(const Signal::PurchaseSignal&)
{
    ClosePanel();
}

// Reads the clock anew instead of counting down, so a late or skipped signal does not make the
// shown time drift. Expiry is also noticed here while the popup is open.
void UILimitGiftPanel::OnLimitedTimeRefresh(const Signal::UILimitedPerMinSignal&)
{
    ShowDuration();
}

void UILimitGiftPanel::ClosePanel()
{
    if (_closing)
    {
        return;
    }
    // Set before any signal is fired, so a handler that leads back here returns at once.
    _closing = true;
    UIExtensions::UIExitScale(
        *m_Content, {},
        [bus = _signalBus]
        { bus->Fire(Signal::UISignal(UIController::UI_LIMITGIFTPANEL, Framework::UI::EState::EClose)); });
    // These go out at once, not after the animation: the board is given back while the popup is
    // still shrinking. The close request in the callback captures the bus alone, not the panel.
    _signalBus->Fire(Signal::UILimitedTipSignal(true, true));
    _signalBus->Fire(Signal::GameLockSignal(true, this));
}

void UILimitGiftPanel::OnClose(std::shared_ptr<Framework::UI::IUIData>)
{
    // The flag keeps a repeated close, or one without a prior OnCreate, from unsubscribing
    // handlers that are not registered.
    if (_subscribed)
    {
        _signalBus->TryUnsubscribe<Signal::UILimitedPerMinSignal>(this,
                                                                  &UILimitGiftPanel::OnLimitedTimeRefresh);
        _signalBus->TryUnsubscribe<Signal::PurchaseSignal>(this, &UILimitGiftPanel::OnPurchaseHandler);
        _subscribed = false;
    }
    // A close from outside (another window's request) still gives the board back.
    _signalBus->Fire(Signal::GameLockSignal(true, this));
}

} // namespace Game::UI::Panel
