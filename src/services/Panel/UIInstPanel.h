// The panel "InstTip": a full-screen mask before a resume interstitial, shown only when tapped.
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
class ADController;
}

namespace Game::UI::Panel
{

// Opened by the advertising service only. A tap on the mask fires ADInstSignal (show the interstitial
// now) and closes the panel (deferred by the panel system, so closing from the tap is safe); the back
// key does not close it. Main thread only.
class UIInstPanel : public PkgCommon::UI_InstTip, public Framework::UI::ILayout
{
public:
    static constexpr int PanelOrder = 2147482647;

    void Inject(Di::Injector& in);
    void OnCreate(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnShow(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnLanguage() override {}
    void OnHide(std::shared_ptr<Framework::UI::IUIData>) override {}
    void OnClose(std::shared_ptr<Framework::UI::IUIData>) override {}
    void OnBackClick() override {}

    void OnMaskClick();

private:
    Di::SignalBus* _signalBus = nullptr;
    Controllers::ADController* _adController = nullptr;
};

} // namespace Game::UI::Panel
