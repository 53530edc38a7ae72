// The prop tip bubble: its text, its arrow's place and its got-it button.
#include "ui_game/ItemEx/UI_WidgetGetIt.h"

#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "ui/Root.h"
#include "ui/Toolkit.h"
#include "ui/Transition.h"
#include "ui_shell/UIExtensions.h"

namespace Game::UI::ItemEx
{

// Shows a tip above a button and holds the game lock while it is open. Show takes the lock, Hide
// and the got-it button give it back through Unlock, and _holdsLock keeps the two signals in
// pairs. The signal bus must be injected before the first Show.
void UI_WidgetGetIt::Inject(Di::Injector& in)
{
    in(_signalBus);
}

PkgCommon::UI_WidgetTip_GotIt* UI_WidgetGetIt::Tip() const
{
    return dynamic_cast<PkgCommon::UI_WidgetTip_GotIt*>(m_WidgetTip_GotIt);
}

void UI_WidgetGetIt::Initialize()
{
    if (PkgCommon::UI_WidgetTip_GotIt* tip = Tip(); tip != nullptr)
    {
        UIExtensions::OnClickSet(
            *tip->m_BtnGotIt, [this] { OnCloseHandler(); }, true);
    }
}

void UI_WidgetGetIt::Show(Gui::Object& btn, const std::string& msg, std::function<void()> onClose)
{
    _onClose = std::move(onClose);
    // A second Show while the bubble is open changes the text, place and callback but does not
    // lock again.
    if (!_holdsLock)
    {
        _holdsLock = true;
        _signalBus->Fire(Signal::GameLockSignal(false, this));
    }
    PkgCommon::UI_WidgetTip_GotIt* tip = Tip();
    if (tip != nullptr)
    {
        tip->m_TxtTip->SetText(msg);
    }
    ResetPos(btn);
    SetVisible(true);
    if (tip != nullptr)
    {
        tip->m_EffScaleShow->Play();
    }
}

void UI_WidgetGetIt::ResetPos(Gui::Object& btn)
{
    SetVisible(true);
    if (GetToolkit() == nullptr)
    {
        return;
    }
    const float w = m_GroupContent->Width();
    const float h = m_GroupContent->Height();
    // The bubble's own box is the panel's: its children's positions are panel positions.
    SetPosition(0, 0);
    // The bubble keeps 20 from the right edge and 50 above the button. Only the arrow follows the
    // button sideways: at x 100 and width 80, an arrow 20 wide goes to 130.
    m_GroupContent->SetPosition(GetToolkit()->GetRoot().Width() - w - 20, btn.Y() - h - 50);
    m_ImgArrow->SetPosition(btn.X() + btn.Width() * 0.5f - m_ImgArrow->Width() * 0.5f,
                            m_GroupContent->Y() + h - 6);
}

// Closes without calling _onClose, and restores full alpha so that the next Show is not left
// faded.
void UI_WidgetGetIt::Hide()
{
    if (PkgCommon::UI_WidgetTip_GotIt* tip = Tip(); tip != nullptr)
    {
        tip->m_EffScaleShow->Stop(true, false);
    }
    m_EffHide->Stop(true, true);
    SetVisible(false);
    SetAlpha(1.0f);
    Unlock();
}

void UI_WidgetGetIt::OnCloseHandler()
{
    if (_onClose)
    {
        // The copy keeps the callback alive while it runs, even if it calls Show and so replaces
        // _onClose.
        std::function<void()> onClose = _onClose;
        onClose();
    }
    const auto hidden = [this]
    {
        SetVisible(false);
        SetAlpha(1.0f);
    };
    m_EffHide->Play(hidden);
    Unlock();
}

void UI_WidgetGetIt::Unlock()
{
    if (_holdsLock)
    {
        _holdsLock = false;
        _signalBus->Fire(Signal::GameLockSignal(true, this));
    }
}

} // namespace Game::UI::ItemEx
