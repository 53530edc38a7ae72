// The panels of screens still to be built, as small registered classes on their own components, so
// that every panel name opens a panel of its class. Each screen replaces its line here with its own
// class (and its route in UIInstaller) when it is built.
#pragma once

#include <memory>

#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "bindings/PkgDaily/PkgDailyBindings.h"
#include "bindings/PkgGame/PkgGameBindings.h"
#include "bindings/PkgGift/PkgGiftBindings.h"
#include "bindings/PkgLevelChoose/PkgLevelChooseBindings.h"
#include "bindings/PkgSetting/PkgSettingBindings.h"
#include "bindings/PkgShop/PkgShopBindings.h"
#include "bindings/PkgTheme/PkgThemeBindings.h"
#include "bindings/PkgWords/PkgWordsBindings.h"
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
class UILevel : public PlaceholderPanel<PkgLevelChoose::UI_Level>
{
};
class UISetting : public PlaceholderPanel<PkgSetting::UI_Setting>
{
};
class UIWords : public PlaceholderPanel<PkgWords::UI_Words>
{
};
class UIShop : public PlaceholderPanel<PkgShop::UI_Shop>
{
};
class UITheme : public PlaceholderPanel<PkgTheme::UI_Theme>
{
};
class UIDaily : public PlaceholderPanel<PkgDaily::UI_Daily>
{
};
class UILimitGiftPanel : public PlaceholderPanel<PkgCommon::UI_LimitGiftPanel>
{
};
class UIDailyUnlockTip : public PlaceholderPanel<PkgCommon::UI_DailyUnlockTip>
{
};
class UIGift : public PlaceholderPanel<PkgGift::UI_Gift>
{
};

} // namespace Game::UI::Panel
