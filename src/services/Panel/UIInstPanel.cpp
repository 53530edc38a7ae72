// The mask before a resume interstitial and its tap.
#include "services/Panel/UIInstPanel.h"

#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/Debug.h"
#include "services/Controllers/ADController.h"

namespace Game::UI::Panel
{

void UIInstPanel::Inject(Di::Injector& in)
{
    in(_signalBus);
    // Optional because the tap works through the signal bus alone.
    in(_adController, Di::Optional);
}

void UIInstPanel::OnCreate(std::shared_ptr<Framework::UI::IUIData>)
{
    // This order is 500 below that of UIInstTip, which leaves room for that panel to sort after
    // this one.
    SetSortingOrder(PanelOrder);
    m_Mask->SetTouchable(true);
    m_Mask->OnClick().Set([this] { OnMaskClick(); });
}

void UIInstPanel::OnShow(std::shared_ptr<Framework::UI::IUIData>)
{
    Engine::Debug::Log("------> UIInstPanel Show");
}

void UIInstPanel::OnMaskClick()
{
    // The request to show the interstitial is fired before the close, so its listeners run while
    // the panel is still open.
    Signal::ADInstSignal show;
    show.Show = true;
    _signalBus->Fire(show);
    _signalBus->Fire(Signal::UISignal("InstTip", Framework::UI::EState::EClose));
}

} // namespace Game::UI::Panel
