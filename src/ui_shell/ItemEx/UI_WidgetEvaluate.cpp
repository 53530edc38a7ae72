// The rate-us popup: its stars, confirm and close.
#include "ui_shell/ItemEx/UI_WidgetEvaluate.h"

#include "data/Entity/GlobalDataController.h"
#include "di/Container.h"
#include "framework/UI/UISystem.h"
#include "ui/Button.h"
#include "ui/List.h"
#include "ui/Toolkit.h"
#include "ui/Transition.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/ShellServices.h"
#include "ui_shell/UIExtensions.h"

namespace Game::UI::ItemEx
{

// Runs the popup from creation to its own disposal. Initialize puts it on the UI root and binds
// its buttons, star taps change the rating, and both confirm and close leave through onBtnClose.
// That method sets _closing before the reverse transition, whose callback disposes the popup, so
// holders must not use it after that.
UI_WidgetEvaluate* UI_WidgetEvaluate::CreateInstance(Gui::Toolkit& toolkit)
{
    return dynamic_cast<UI_WidgetEvaluate*>(toolkit.CreateObjectFromURL(URL));
}

void UI_WidgetEvaluate::Inject(Di::Injector& in)
{
    in(_globalUiController);
    in(_toolController, Di::Optional);
    in(_globalDataController);
    in(_uiSystem);
    in(_diContainer);
}

void UI_WidgetEvaluate::Initialize()
{
    UIExtensions::AddChild_ShowDynamicCreateWin(GetToolkit()->GetRoot(), *this, true);
    _globalDataController->SetRate();
    _uiSystem->GetChildsInject(*this, _diContainer);
    m_EffScale->Play();
    _globalUiController->ShowPanelTopWidget(EWidgetTopType::ENone);
    UIExtensions::OnClickSet(
        *m_Content->m_BtnClose, [this] { onBtnClose(); }, true);
    UIExtensions::OnClickSet(
        *m_Content->m_BtnOK, [this] { onBtnOk(); }, true);
    for (int i = 0; i < StarNum; ++i)
    {
        auto* star = dynamic_cast<Gui::Button*>(m_Content->m_ListStar->AddItemFromPool());
        btnStars[i] = star;
        if (star == nullptr)
        {
            // The slot stays null and onBtnStar skips it.
            continue;
        }
        star->OnClick().Set([this, i] { onBtnStar(i); });
        // Matches the initial StarCount of 5, so confirming without touching a star counts as
        // five.
        star->SetSelected(true);
    }
}

void UI_WidgetEvaluate::onBtnStar(int index)
{
    // Index 2 gives a rating of 3: stars 0 to 2 light up, 3 and 4 go dark.
    StarCount = index + 1;
    for (int i = 0; i < StarNum; ++i)
    {
        if (btnStars[i] != nullptr)
        {
            btnStars[i]->SetSelected(i <= index);
        }
    }
}

void UI_WidgetEvaluate::onBtnOk()
{
    // Needed besides the check in onBtnClose, which would just return and let a second tap open
    // the store page again.
    if (_closing)
    {
        return;
    }
    const int rating = StarCount;
    onBtnClose();
    if (rating > 3 && _toolController != nullptr)
    {
        _toolController->OpenAppStoreForRate();
    }
}

void UI_WidgetEvaluate::onBtnClose()
{
    if (_closing)
    {
        return;
    }
    _closing = true;
    auto finish = [this]
    {
        _globalUiController->ShowPanelTopWidget(EWidgetTopType::EShopAndReturn);
        Dispose();
    };
    m_EffScale->PlayReverse(finish);
}

} // namespace Game::UI::ItemEx
