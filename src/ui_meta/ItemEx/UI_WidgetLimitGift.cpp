// The shop row of a limited offer: its contents, badges, price and countdown.
#include "ui_meta/ItemEx/UI_WidgetLimitGift.h"

#include "data/Helpers/TimeHelper.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/Debug.h"
#include "framework/I18n/LanSystem.h"
#include "services/Controllers/LimitGiftController.h"
#include "ui_shell/UIController.h"

#include <string>

namespace Game::UI::ItemEx
{

// Sells one timed offer until its time runs out. Init stores the offer and finds its sheet row
// through PurchaseID, and Show fills the widget from both. Expiry is decided in RefreshTimeAt
// alone, which Show, the periodic signal and a tap all go through. Once _expired is set nothing
// here clears it, so the row stays closed. Inject has to come before Init, which already uses the
// signal bus and the offer controller.
void UI_WidgetLimitGift::Inject(Di::Injector& in)
{
    ShopRow::Inject(in);
    in(_limitGiftController);
    in(_timeHelper);
    in(_uiController);
}

void UI_WidgetLimitGift::OnConstruct()
{
    PkgShop::UI_WidgetLimitGift::OnConstruct();
    OnClick().Set([this] { OnTap(); });
}

void UI_WidgetLimitGift::Init(const Entity::LimitGiftEntity& entity)
{
    // Init can be called again with a newer record; the flag keeps the subscription single.
    if (!_subscribed)
    {
        _signalBus->Subscribe<Signal::UILimitedPerMinSignal>(this, &UI_WidgetLimitGift::OnLimitedTime);
        _subscribed = true;
    }
    _entity = entity;
    _shopConfig = _limitGiftController->GetShopConfigData(entity.PurchaseID);
    if (_shopConfig)
    {
        Engine::Debug::Log("_shopConfig Gold :" + std::to_string(_shopConfig->gold) +
                           ", Prop1:" + std::to_string(_shopConfig->prop1) +
                           ", shopConfig2 : " + std::to_string(_shopConfig->prop2));
    }
}

void UI_WidgetLimitGift::Show()
{
    ShowThemeBg(m_Bg);
    // Without a sheet row only the background is set, and a tap before expiry ends in the toast of
    // Buy.
    if (!_shopConfig)
    {
        return;
    }
    const ShopConfigData& row = *_shopConfig;
    m_PackageTitle->SetText(_lanSystem->GetLan(row.name));
    m_BtnLimit->SetTitle(PriceText());
    m_PackageLoader->SetURL(_uiController->GetLimitGiftIconUrl(1));
    m_LabGoldInfo->SetTitle(std::to_string(_entity.Gold));
    m_LabGoldInfo->SetVisible(_entity.Gold > 0);
    if (_propButtons[0] == nullptr)
    {
        // In this widget prop 2 sits at child 2 and prop 3 at child 1; the order 0, 1, 2 of the
        // pack row would swap their counts.
        TakePropButtons(*m_ListProp, {0, 2, 1});
    }
    const int shown = ShowProps(*m_ListProp, {row.prop1, row.prop2, row.prop3});
    if (shown <= 2)
    {
        m_CPropNum->SetSelectedIndex(1);
    }
    m_Txt_OtherInfo->SetText(_entity.Badge + "\n" + _entity.Badge2);
    m_GroupSellInfo->SetVisible(!_entity.Badge.empty() || !_entity.Badge2.empty());
    // Page 1 is for an offer without props; a single count above 0 gives page 0.
    m_CIcon->SetSelectedIndex(row.prop1 <= 0 && row.prop2 <= 0 && row.prop3 <= 0 ? 1 : 0);
    RefreshTimeAt(_timeHelper->GetTimeStamp());
}

void UI_WidgetLimitGift::RefreshTimeAt(std::int64_t now)
{
    if (_expired)
    {
        return;
    }
    // ExpireTime itself no longer counts as live: with 1000, a now of 999 shows one second left
    // and 1000 expires the row.
    if (now < _entity.ExpireTime)
    {
        m_TxtLimitTime->SetVar("value", Helpers::TimeHelper::FormatSec(_entity.ExpireTime - now)).FlushVars();
        return;
    }
    // Set before the callback runs, so a refresh made from inside it returns at once and the
    // callback is not told twice.
    _expired = true;
    SetTouchable(false);
    SetGrayed(true);
    if (_onExpired)
    {
        _onExpired(*this);
    }
}

void UI_WidgetLimitGift::OnLimitedTime(const Signal::UILimitedPerMinSignal&)
{
    RefreshTimeAt(_timeHelper->GetTimeStamp());
}

void UI_WidgetLimitGift::OnTap()
{
    // An offer that ran out since the last second's refresh sells nothing.
    RefreshTimeAt(_timeHelper->GetTimeStamp());
    if (_expired)
    {
        return;
    }
    if (const BuyAction& action = OnBuyAction())
    {
        action(this);
    }
    Buy();
}

void UI_WidgetLimitGift::Dispose()
{
    // The bus must let go of this row before the base disposal, or a later signal could call into
    // a disposed widget.
    if (_subscribed && _signalBus != nullptr)
    {
        _signalBus->TryUnsubscribe<Signal::UILimitedPerMinSignal>(this, &UI_WidgetLimitGift::OnLimitedTime);
        _subscribed = false;
    }
    PkgShop::UI_WidgetLimitGift::Dispose();
}

} // namespace Game::UI::ItemEx
