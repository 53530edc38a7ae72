// The prop tip bubble above the prop buttons: a message with a got-it button and an arrow pointing at
// the button it speaks of. While it shows the board is locked under the bubble's own claim.
#pragma once

#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "bindings/PkgGame/PkgGameBindings.h"
#include "framework/UI/IUIElementEx.h"

#include <functional>
#include <string>

namespace Di
{
class SignalBus;
}

namespace Game::UI::ItemEx
{

class UI_WidgetGetIt : public PkgGame::UI_WidgetGetIt, public Framework::UI::IUIElementEx
{
public:
    void Inject(Di::Injector& in) override;
    // Binds the got-it button of the message.
    void Initialize() override;
    // Locks the board and shows `msg` in the bubble, its arrow on `btn`.
    void Show(Gui::Object& btn, const std::string& msg, std::function<void()> onClose);
    // Places the bubble 20 units from the root's right edge, its bottom 50 units above `btn`, and the
    // arrow at the button's centre.
    void ResetPos(Gui::Object& btn);
    // Hides the bubble at once; a claim on the board that this bubble still holds is given back.
    void Hide();
    // The got-it button: runs the close step, plays the exit and unlocks the board.
    void OnCloseHandler();
    bool HoldsLock() const { return _holdsLock; }
    PkgCommon::UI_WidgetTip_GotIt* Tip() const;

private:
    void Unlock();

    Di::SignalBus* _signalBus = nullptr;
    std::function<void()> _onClose;
    bool _holdsLock = false;
};

} // namespace Game::UI::ItemEx
