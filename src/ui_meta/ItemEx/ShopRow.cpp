// What every shop row does alike: its sheet row, its price and its buy callback.
#include "ui_meta/ItemEx/ShopRow.h"

#include "data/Config/ConfigController.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "framework/I18n/LanSystem.h"
#include "services/SDK/PurchaseController.h"
#include "ui/List.h"
#include "ui_shell/ItemEx/ThemeWidgets.h"

namespace Game::UI::ItemEx
{

// Holds the steps the concrete rows call from their own Show and click handlers. Init leaves a
// sheet row in _shopConfig, and price and purchase both read that one pointer. Inject has to run
// before Buy, PriceText or ShowThemeBg, which use the collaborators unchecked.
void ShopRow::Inject(Di::Injector& in)
{
    in(_purchaseController);
    in(_lanSystem);
    in(_configController);
    in(_signalBus);
}

void ShopRow::Buy()
{
    if (!_shopConfig)
    {
        _signalBus->Fire(Signal::TipSignal{NotForSaleTip, Signal::ETipType::EToast});
        return;
    }
    _purchaseController->Purchase(_shopConfig);
}

std::string ShopRow::PriceText() const
{
    return _shopConfig ? _purchaseController->GetPriceString(*_shopConfig) : std::string();
}

void ShopRow::ShowThemeBg(Gui::Component* bg) const
{
    const auto theme = _configController->GetCurThemeConfigData();
    // A null bg, or one of another class, fails the cast and is left alone. Without a current
    // theme the colour index falls back to 1.
    if (auto* small = dynamic_cast<UI_themeBgSmall*>(bg))
    {
        small->ShowThemeBg(theme ? theme->btnnormalcolor : 1);
    }
}

void ShopRow::TakePropButtons(Gui::List& list, const int (&children)[3])
{
    // Pointers are kept instead of positions, because ShowProps reorders the children and the
    // positions would then name other props.
    for (int prop = 0; prop < 3; ++prop)
    {
        _propButtons[prop] = list.GetChildAt(children[prop]);
    }
}

int ShopRow::ShowProps(Gui::List& list, const int (&counts)[3])
{
    int shown = 0;
    for (int prop = 0; prop < 3; ++prop)
    {
        Gui::Object* button = _propButtons[prop];
        if (button == nullptr)
        {
            continue;
        }
        const bool visible = counts[prop] > 0;
        button->SetVisible(visible);
        if (visible)
        {
            button->SetText(std::to_string(counts[prop]));
            // The counter doubles as the target position: counts {0, 2, 5} hide prop 1, put prop 2
            // at 0 and prop 3 at 1, and return 2.
            list.SetChildIndex(button, shown++);
        }
    }
    list.OnChildrenChanged();
    return shown;
}

} // namespace Game::UI::ItemEx
