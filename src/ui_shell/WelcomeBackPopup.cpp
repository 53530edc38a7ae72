// The welcome-back popup over the home panel.
#include "ui_shell/WelcomeBackPopup.h"

#include "di/Container.h"
#include "ui/Toolkit.h"
#include "ui_shell/ItemEx/UI_WidgetSpecicalGoldReward.h"

namespace Game::UI
{

void WelcomeBackPopup::Inject(Di::Injector& in)
{
    in(_diContainer);
    in(_toolkit);
}

void WelcomeBackPopup::ShowRegress(int rewardCoins, std::function<void()> onClosed)
{
    auto* popup = ItemEx::UI_WidgetSpecicalGoldReward::CreateInstance(*_toolkit);
    if (popup == nullptr)
    {
        if (onClosed)
        {
            onClosed();
        }
        return;
    }
    _diContainer->Inject(*popup);
    popup->ShowRegress(rewardCoins, std::move(onClosed));
    _toolkit->GetRoot().AddChild(popup);
    // A popup: a press beside its panel reaches nothing of the faded home beneath.
    popup->SetModal(true);
    popup->MakeFullScreen();
    popup->SetPosition(0.0f, 0.0f);
}

} // namespace Game::UI
