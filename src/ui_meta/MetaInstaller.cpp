// The meta screens' routes and the classes with behaviour of their packages.
#include "ui_meta/MetaInstaller.h"

#include "di/Container.h"
#include "framework/UI/UISystem.h"
#include "ui/Toolkit.h"
#include "ui_meta/ItemEx/ShopRows.h"
#include "ui_meta/ItemEx/UI_DailyItem.h"
#include "ui_meta/ItemEx/UI_WidgetLimitGift.h"
#include "ui_meta/ItemEx/UI_WidgetWords.h"
#include "ui_meta/Panel/UIDaily.h"
#include "ui_meta/Panel/UIDailyUnlockTip.h"
#include "ui_meta/Panel/UIGift.h"
#include "ui_meta/Panel/UILevel.h"
#include "ui_meta/Panel/UILimitGiftPanel.h"
#include "ui_meta/Panel/UIMain.h"
#include "ui_meta/Panel/UISetting.h"
#include "ui_meta/Panel/UIShop.h"
#include "ui_meta/Panel/UITheme.h"
#include "ui_meta/Panel/UIWords.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIPanelRoutes.h"

#include <functional>

namespace Game::UI::Meta
{

// Connects the meta screens to the UI framework in two stages. Install fills the route table and
// binds MetaItemBehaviours while the container is composed. Later, Initialize wraps the Bind step
// of the daily, shop and words panel records, so their widget classes are registered when that
// step runs and not before. The route table must be resolvable at Install, and the panel records
// must exist by Initialize.
void MetaInstaller::SetRoutes(UIPanelRoutes& routes)
{
    using namespace Panel;
    routes.Set<UIMain>(UIController::UI_MAIN);
    routes.Set<UILevel>(UIController::UI_LEVEL);
    routes.Set<UISetting>(UIController::UI_SETTING);
    routes.Set<UIDaily>(UIController::UI_DAILY);
    routes.Set<UIDailyUnlockTip>(UIController::UI_DailyUnlockTip);
    routes.Set<UIGift>(UIController::UI_GIFT);
    routes.Set<UIShop>(UIController::UI_SHOP);
    routes.Set<UILimitGiftPanel>(UIController::UI_LIMITGIFTPANEL);
    routes.Set<UITheme>(UIController::UI_THEME);
    routes.Set<UIWords>(UIController::UI_WORDS);
}

void MetaInstaller::Install(Di::Container& container)
{
    SetRoutes(container.Resolve<UIPanelRoutes>());
    container.BindWithInterfaces<MetaItemBehaviours, Di::IInitializable>().AsSingle();
}

void MetaItemBehaviours::Inject(Di::Injector& in)
{
    in(_uiSystem);
    in(_toolkit);
}

void MetaItemBehaviours::Initialize()
{
    // The stored functions outlive this call. They capture the toolkit pointer itself and not
    // this, so they do not depend on this object staying alive.
    Gui::Toolkit* toolkit = _toolkit;
    const auto addBehaviours = [this](const char* panel, std::function<void()> behaviours)
    {
        Framework::UI::UIInfo* info = _uiSystem->GetUIInfo(panel);
        // A panel without a record is passed over silently, and its widget classes are then not
        // registered.
        if (info == nullptr)
        {
            return;
        }
        // The old Bind is moved into the new function before the assignment replaces it, so the
        // earlier step is chained and not lost.
        info->Bind = [bind = std::move(info->Bind), behaviours = std::move(behaviours)]
        {
            // A record may have no binding step, and calling an empty std::function would throw.
            // An existing step goes first, so the behaviour classes are set after it and have the
            // last word for their URLs.
            if (bind)
            {
                bind();
            }
            behaviours();
        };
    };
    addBehaviours(UIController::UI_DAILY,
                  [toolkit] { toolkit->SetItemClass<ItemEx::UI_DailyItem>(PkgDaily::UI_DailyItem::URL); });
    addBehaviours(UIController::UI_SHOP,
                  [toolkit]
                  {
                      // The same class names exist in two namespaces: the URL comes from the
                      // PkgShop binding, the class to be made from ItemEx.
                      toolkit->SetItemClass<ItemEx::UI_WidgetAds>(PkgShop::UI_WidgetAds::URL);
                      toolkit->SetItemClass<ItemEx::UI_WidgetCommonGift>(PkgShop::UI_WidgetCommonGift::URL);
                      toolkit->SetItemClass<ItemEx::UI_WidgetLimitGift>(PkgShop::UI_WidgetLimitGift::URL);
                      toolkit->SetItemClass<ItemEx::UI_WidgetSub>(PkgShop::UI_WidgetSub::URL);
                  });
    addBehaviours(UIController::UI_WORDS, [toolkit]
                  { toolkit->SetItemClass<ItemEx::UI_WidgetWords>(PkgWords::UI_WidgetWords::URL); });
}

} // namespace Game::UI::Meta
