// The theme picker panel: its owned and locked themes and their choice.
#include "ui_meta/Panel/UITheme.h"

#include "data/Config/ConfigSheets.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "framework/I18n/LanSystem.h"
#include "gameplay/View/IAudioController.h"
#include "services/Controllers/InfoController.h"
#include "ui/Toolkit.h"
#include "ui_meta/MetaPanels.h"
#include "ui_meta/Panel/ThemeListing.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"

#include <string>

namespace Game::UI::Panel
{

using PkgTheme::UI_ItemTheme;

// Fills a list with theme items, the owned ones open to taps and the locked ones inert, and leaves
// as soon as one is picked. OnCreate wires the top bar, OnShow rebuilds the list and keeps the
// shown theme's item in _preTheme. The return button, the back key, a pick and the shop button all
// go through onBtnReturn, where _leaving lets only the first through. The close signal is fired
// from the callback given to the exit animation. OnShow and OnHide fire a matching pair of
// GameLockSignal with the panel as owner.
void UITheme::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_globalDataController);
    in(_themeConfig);
    in(_lanSystem);
    in(_audioController, Di::Optional);
    in(_globalUIController);
    in(_uiController);
    in(_infoController, Di::Optional);
}

// The top bar is one object shared between panels, so its return and shop callbacks are set anew
// for this one. If no bar could be made, the back key still leaves.
void UITheme::OnCreate(std::shared_ptr<Framework::UI::IUIData>)
{
    if (ItemEx::UI_WidgetPanelTop* top =
            _globalUIController->ShowPanelTopWidget(EWidgetTopType::EShopAndReturn))
    {
        top->SetBtnReturnCallback([this] { onBtnReturn(); });
        top->SetBtnShopCallBack([this] { OnShopClick(); }, true);
    }
    m_WidgetContent->m_GroupContent_fit->MoveMembers(0, UIExtensions::HeightLiuHai(*GetToolkit()));
    _fadeObj = {m_WidgetContent};
}

void UITheme::OnShow(std::shared_ptr<Framework::UI::IUIData>)
{
    OnShow();
}

void UITheme::OnShow()
{
    _signalBus->Fire(Signal::UIPanelSwitchWindowSignal(true));
    UIExtensions::UIEnterScale(*m_WidgetContent, _fadeObj, {});
    if (_audioController != nullptr)
    {
        _audioController->PlayAudio(Meta::PanelEnterSound, false);
    }
    Gui::List& list = *m_WidgetContent->m_List;
    // The old items go back to the pool, so _preTheme is dropped with them: it must never point at
    // an item that no longer belongs to this filling.
    list.RemoveChildrenToPool();
    _preTheme = nullptr;
    int scrollTo = 0;
    const auto entries = Meta::ThemeListing::Build(_themeConfig->dataArray, [this](int id)
                                                   { return _globalDataController->IsGainThemeId(id); });
    for (const Meta::ThemeListing::Entry& entry : entries)
    {
        auto* item = dynamic_cast<UI_ItemTheme*>(list.AddItemFromPool());
        if (item == nullptr)
        {
            break;
        }
        const ThemeConfigData& row = *entry.row;
        item->m_TxtThemeName->SetText(_lanSystem->GetLan(row.themename));
        // A pooled item can still carry the state of its last use, so selection, page, icon, touch
        // and click are set again for both kinds of entry.
        item->SetSelected(false);
        if (entry.owned)
        {
            const int id = row.id;
            UIExtensions::OnClickSet(
                *item, [this, item, id] { onThemeClick(item, id); }, true);
            item->m_CShow->SetSelectedIndex(0);
            item->m_Icon->SetURL(_uiController->GetThemeIconUrl(row.bgid));
            item->SetTouchable(true);
            if (row.id == _globalDataController->ShowThemeId())
            {
                item->SetSelected(true);
                _preTheme = item;
                // If the third entry is the shown theme, scrollTo becomes 2; if no listed theme is
                // the shown one it stays 0 and the list opens at its top.
                scrollTo = list.GetChildIndex(item);
            }
        }
        else
        {
            // The item may have served an owned theme before: its old click handler would still
            // pick that theme.
            item->OnClick().Clear();
            item->m_CShow->SetSelectedIndex(1);
            item->SetTouchable(false);
            item->m_Icon->SetURL("");
            item->m_TxtCondition->SetVar("value", std::to_string(row.unlockcond)).FlushVars();
        }
    }
    list.OnChildrenChanged();
    list.ScrollToView(scrollTo, false);
    _signalBus->Fire(Signal::GameLockSignal(false, this));
}

// Taps can still arrive while the exit runs, so they are dropped once _leaving is set. Tapping the
// theme already shown passes through the same steps: its item is deselected, selected again, and
// SetThemeId is still called.
void UITheme::onThemeClick(UI_ItemTheme* item, int themeId)
{
    if (_leaving)
    {
        return;
    }
    if (_preTheme != nullptr)
    {
        _preTheme->SetSelected(false);
    }
    item->SetSelected(true);
    _globalDataController->SetThemeId(themeId, true);
    _preTheme = item;
    onBtnReturn();
}

void UITheme::onBtnReturn()
{
    if (_leaving)
    {
        return;
    }
    // Nothing sets this back to false, so one panel object leaves once and cannot be reused for
    // another opening.
    _leaving = true;
    _signalBus->Fire(Signal::UIPanelSwitchWindowSignal(false));
    UIExtensions::ListPivotScreenCenter(*m_WidgetContent->m_List);
    // The callback captures the signal bus by value and not the panel, so it touches no panel
    // member when it runs.
    UIExtensions::UIExitScale(
        *m_WidgetContent->m_List, _fadeObj,
        [bus = _signalBus]
        { bus->Fire(Signal::UISignal(UIController::UI_THEME, Framework::UI::EState::EClose)); });
}

// The check has to come before onBtnReturn, which gives no sign of having done nothing; otherwise
// a second tap would log and open the shop again.
void UITheme::OnShopClick()
{
    if (_leaving)
    {
        return;
    }
    onBtnReturn();
    if (_infoController != nullptr)
    {
        _infoController->OpenShopEventLog();
    }
    _signalBus->Fire(Signal::UISignal(UIController::UI_SHOP, Framework::UI::EState::EShow));
}

void UITheme::OnHide(std::shared_ptr<Framework::UI::IUIData>)
{
    if (_audioController != nullptr)
    {
        _audioController->PlayAudio(Meta::PanelExitSound, false);
    }
    _signalBus->Fire(Signal::GameLockSignal(true, this));
}

} // namespace Game::UI::Panel
