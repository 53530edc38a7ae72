// The game scene's UI installer.
#pragma once

#include "di/Installer.h"

namespace Game::UI
{

class UIPanelRoutes;

// Binds the panel routes (every panel name to its class), then UIController and GlobalUIController,
// each as one instance under its interfaces and itself. Runs after the other controllers' installer and
// before the board pools and the game manager, so UIController is initialised before the first panel
// request.
class UIInstaller : public Di::Installer
{
public:
    void InstallBindings() override;

    // The routes of the UI shell's panel classes (the interstitial notices' come with their service,
    // the meta screens' from their own installer after this one).
    static void SetDefaultRoutes(UIPanelRoutes& routes);
};

} // namespace Game::UI
