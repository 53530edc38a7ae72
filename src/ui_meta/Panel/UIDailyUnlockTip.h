// The popup "DailyUnlockTip": the daily challenges are unlocked; go plays today's challenge.
#pragma once

#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "di/Injector.h"
#include "framework/UI/ILayout.h"
#include "gameplay/UI/IMetaScreens.h"

#include <memory>

namespace Di
{
class SignalBus;
}

namespace Game::Entity
{
class DailyDataController;
}

namespace Game::UI::Panel
{

// Close (and the back key) closes it; go closes it and the game panel, then behaves like the home
// panel's daily button (DailyEntry::GoToDaily). Main thread only.
class UIDailyUnlockTip : public PkgCommon::UI_DailyUnlockTip,
                         public Framework::UI::ILayout,
                         public IDailyUnlockTip
{
public:
    void Inject(Di::Injector& in);

    void OnCreate(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnShow(std::shared_ptr<Framework::UI::IUIData>) override {}
    void OnLanguage() override {}
    void OnHide(std::shared_ptr<Framework::UI::IUIData>) override {}
    void OnClose(std::shared_ptr<Framework::UI::IUIData>) override {}
    void OnBackClick() override { OnCloseClick(); }

    void OnCloseClick();
    void OnGoClick() override;

private:
    Di::SignalBus* _signalBus = nullptr;
    Entity::DailyDataController* _dailyDataController = nullptr;
};

} // namespace Game::UI::Panel
