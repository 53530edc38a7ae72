// The loading panel "Loading": the bar fills from 0 to 100, one step a frame, then the top overlay and
// the home panel are asked for and the panel closes itself.
#pragma once

#include "bindings/PkgLoading/PkgLoadingBindings.h"
#include "di/Injector.h"
#include "engine/Routine.h"
#include "framework/UI/ILayout.h"

#include <memory>

namespace Di
{
class SignalBus;
}

namespace Engine
{
class RoutineHost;
}

namespace Game
{
class IGameManager;
}

namespace Game::UI::Panel
{

// The first panel of a run (its package holds only this panel). The routine runs on the game manager
// (or, while none is bound, the project's routine host) from OnShow; closing the panel (also from inside the
// routine, which fires its own close last and touches nothing after it) stops the routine, and the panel is
// freed at the end of the frame. No buttons; the back key does nothing.
class UILoading : public PkgLoading::UI_Loading, public Framework::UI::ILayout
{
public:
    void Inject(Di::Injector& in);

    void OnCreate(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnShow(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnLanguage() override {}
    void OnHide(std::shared_ptr<Framework::UI::IUIData>) override {}
    void OnClose(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnBackClick() override {}

private:
    Engine::Routine LoadingRoutine();

    // The routine runs on the game manager; before it is bound, on the scene's routine host.
    IGameManager* _gameManager = nullptr;
    Engine::RoutineHost* _routineHost = nullptr;
    Di::SignalBus* _signalBus = nullptr;
    Engine::RoutineHandle _loadingEnumerator;
};

} // namespace Game::UI::Panel
