// The panel "TutorialPanel": a tutorial layer that follows the tutorial steps and draws nothing of
// its own (the top overlay draws them).
#pragma once

#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "di/Injector.h"
#include "framework/UI/ILayout.h"

#include <memory>

namespace Di
{
class SignalBus;
}

namespace Game::Controllers
{
class CameraController;
class TutorialController;
} // namespace Game::Controllers

namespace Game::Signal
{
struct TutorialSignal;
}

namespace Game::UI::Panel
{

// Nothing in the game requests it. From OnCreate to OnClose it is subscribed to TutorialSignal with a
// handler that does nothing, at ORDER_TUTORIAL. Main thread only.
class UITutorial : public PkgCommon::UI_TutorialPanel, public Framework::UI::ILayout
{
public:
    void Inject(Di::Injector& in);
    void OnCreate(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnShow(std::shared_ptr<Framework::UI::IUIData>) override {}
    void OnLanguage() override {}
    void OnHide(std::shared_ptr<Framework::UI::IUIData>) override {}
    void OnClose(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnBackClick() override {}
    void Dispose() override;

    void OnTutorialHandler(const Signal::TutorialSignal& signal);

private:
    Controllers::TutorialController* _tutorialController = nullptr;
    Controllers::CameraController* _cameraController = nullptr;
    Di::SignalBus* _signalBus = nullptr;
    bool _subscribed = false;
};

} // namespace Game::UI::Panel
