// The shop's rows made from the sheet: remove ads, packs and the subscription-style row.
#include "ui_meta/ItemEx/ShopRows.h"

#include "engine/Debug.h"
#include "framework/I18n/LanSystem.h"

#include <string>

namespace Game::UI::ItemEx
{

// Turns one sheet row into the texts and pictures of three kinds of shop widget. Each OnConstruct
// runs the binding's construction and then sets a click handler that ends in ShopRow::Buy; each
// Show reads _shopConfig, so Init has to come first. Without a sheet row the ads widget shows an
// empty price, while the other two return before touching their texts.
void UI_WidgetAds::OnConstruct()
{
    PkgShop::UI_WidgetAds::OnConstruct();
    OnClick().Set(
        [this]
        {
            if (ShopConfig())
            {
                Engine::Debug::Log("-----> PURCHASE _shopConfig  " + std::to_string(ShopConfig()->id));
            }
            Buy();
        });
}

void UI_WidgetAds::Show()
{
    m_BtnADS->SetTitle(PriceText());
}

void UI_WidgetCommonGift::OnConstruct()
{
    PkgShop::UI_WidgetCommonGift::OnConstruct();
    OnClick().Set(
        [this]
        {
            if (ShopConfig())
            {
                Engine::Debug::Log("-----> PURCHASE UI_WidgetCommonGift " + std::to_string(ShopConfig()->id));
            }
            Buy();
        });
}

void UI_WidgetCommonGift::Show()
{
    ShowThemeBg(m_Bg);
    if (!_shopConfig)
    {
        return;
    }
    const ShopConfigData& row = *_shopConfig;
    m_PackageTitle->SetText(_lanSystem->GetLan(row.name));
    m_LabGoldInfo->SetTitle(std::to_string(row.gold));
    m_LabGoldInfo->SetVisible(row.gold > 0);
    // Taken on the first Show only: ShowProps moves the buttons afterwards, so taking them by
    // position again could assign them to the wrong props.
    if (_propButtons[0] == nullptr)
    {
        TakePropButtons(*m_ListProp, {0, 1, 2});
    }
    const int shown = ShowProps(*m_ListProp, {row.prop1, row.prop2, row.prop3});
    m_BtnLimit->SetTitle(PriceText());
    if (shown <= 2)
    {
        m_CPropNum->SetSelectedIndex(1);
    }
    // Picture pages start at pack id 3, so id 5 picks page 2. An id outside the pages leaves the
    // picture as it is.
    const int icon = row.id - 3;
    if (icon >= 0 && icon < m_PackageIcon->PageCount())
    {
        m_PackageIcon->SetSelectedIndex(icon);
    }
    // The sheet marks a missing discount with the word "None", not with an empty text.
    if (row.discount == "None")
    {
        m_GroupSellInfo->SetVisible(false);
    }
    else
    {
        m_GroupSellInfo->SetVisible(true);
        m_Txt_OtherInfo->SetText(row.discount);
    }
}

void UI_WidgetSub::OnConstruct()
{
    PkgShop::UI_WidgetSub::OnConstruct();
    OnClick().Set([this] { Buy(); });
}

void UI_WidgetSub::Show()
{
    if (!_shopConfig)
    {
        return;
    }
    m_LabGoldInfo->SetTitle(std::to_string(_shopConfig->gold));
    m_BtnBuff->SetTitle(PriceText());
    // The label stays in place here and is only emptied for "None".
    m_Discount->SetText(_shopConfig->discount == "None" ? std::string() : _shopConfig->discount);
}

} // namespace Game::UI::ItemEx
