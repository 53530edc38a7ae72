// Pictures of the meta screens for checking by eye: written only when PLINDOR_SCREENS_DIR names a
// folder (docs/screens/ of the source tree holds the committed ones).
#include "ui_meta/MetaFixture.h"

#include <cstdlib>
#include <ctime>

namespace
{
const char* ScreensDir()
{
    return std::getenv("PLINDOR_SCREENS_DIR");
}
} // namespace

TEST_F(MetaFixture, MetaScreensForTheEye)
{
    if (ScreensDir() == nullptr)
    {
        GTEST_SKIP() << "PLINDOR_SCREENS_DIR not set";
    }
    const std::string dir = ScreensDir();
    auto shot = [&](const std::string& name) {
        Steps(30);
        app->RequestScreenshot(dir + "/" + name);
        Steps(1);
    };
    auto close = [&](const std::string& name) {
        Request(name, Framework::UI::EState::EClose);
        Steps(2);
    };
    Request("Level", Framework::UI::EState::EShow);
    shot("level-choice.png");
    close("Level");
    Request("Setting", Framework::UI::EState::EShow);
    shot("settings.png");
    close("Setting");
    Request("Daily", Framework::UI::EState::EShow);
    shot("daily-calendar.png");
    close("Daily");
    Request("Gift", Framework::UI::EState::EShow);
    shot("gift-boxes.png");
    if (auto* gift = Panel<Gui::Component>("Gift"))
    {
        if (auto* content = dynamic_cast<Gui::Component*>(gift->GetChild("Content")))
        {
            if (auto* boxes = dynamic_cast<Gui::Component*>(content->GetChild("Container")))
            {
                boxes->GetChild("Gift2")->FireClick();
            }
        }
    }
    Steps(150);
    shot("gift-reward.png");
    close("Gift");
    Request("Shop", Framework::UI::EState::EShow);
    shot("shop-theme1.png");
    close("Shop");
    data->SetThemeId(3, true);
    Request("Shop", Framework::UI::EState::EShow);
    shot("shop-theme3.png");
    close("Shop");
    data->SetThemeId(1, true);
    Request("Theme", Framework::UI::EState::EShow);
    shot("theme-picker.png");
    close("Theme");
    Request("Words", Framework::UI::EState::EShow);
    shot("word-collection.png");
    close("Words");
    Request("DailyUnlockTip", Framework::UI::EState::EShow);
    shot("daily-unlock-tip.png");
    close("DailyUnlockTip");
    auto offer = std::make_shared<Game::Entity::LimitGiftEntity>();
    offer->PurchaseID = "plindor.offer.18";
    offer->Name = "Mega Offer";
    offer->Badge = "70%";
    offer->Badge2 = "OFF";
    offer->Gold = 5000;
    offer->Prop1 = 10;
    offer->Prop2 = 10;
    offer->Prop3 = 10;
    offer->Cost = 999;
    offer->ExpireTime = std::time(nullptr) + 3600 * 5 + 42;
    bus->Fire(Game::Signal::UISignal("LimitGiftPanel", Framework::UI::EState::EShow, offer));
    shot("limited-offer.png");
    close("LimitGiftPanel");
}
