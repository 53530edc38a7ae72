// The welcome-back popup the home panel shows over itself: a special coin reward of the coins a
// returning player was given.
#pragma once

#include "di/Injector.h"
#include "ui_shell/ShellServices.h"

#include <functional>

namespace Di
{
class Container;
}

namespace Gui
{
class Toolkit;
}

namespace Game::UI
{

// A single instance of the game container, bound by UIInstaller. Each ShowRegress makes a new popup
// (injected from the container, full screen on the UI root at (0, 0)), which disposes itself once the
// player has collected and then calls `onClosed`. Without the popup's item nothing shows and
// `onClosed` runs at once. Main thread only.
class WelcomeBackPopup : public IWelcomeBackPopup
{
public:
    void Inject(Di::Injector& in);
    void ShowRegress(int rewardCoins, std::function<void()> onClosed) override;

private:
    Di::Container* _diContainer = nullptr;
    Gui::Toolkit* _toolkit = nullptr;
};

} // namespace Game::UI
