// The panels of screens still to be built, as small registered classes on their own components, so
// that every panel name opens a panel of its class. Each screen replaces its line here with its own
// class (and its route in UIInstaller) when it is built.
#pragma once

#include <memory>

#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "bindings/PkgGame/PkgGameBindings.h"
#include "di/Injector.h"
#include "framework/UI/ILayout.h"

namespace Game::UI::Panel
{

// A panel on the component of `Binding` that does nothing of its own.
template <class Binding>
class PlaceholderPanel : public Binding, public Framework::UI::ILayout
{
public:
    void OnCreate(std::shared_ptr<Framework::UI::IUIData>) override {}
    void OnShow(std::shared_ptr<Framework::UI::IUIData>) override {}
    void OnLanguage() override {}
    void OnHide(std::shared_ptr<Framework::UI::IUIData>) override {}
    void OnClose(std::shared_ptr<Framework::UI::IUIData>) override {}
    void OnBackClick() override {}
};

class UIGame : public PlaceholderPanel<PkgGame::UI_Game>
{
};

} // namespace Game::UI::Panel
