// Pictures of the meta screens: each is drawn and checked against the home screen beneath it (kept
// for the eye when PLINDOR_SCREENS_DIR names a folder; docs/screens/ holds the committed ones).
#include "ScreenPicture.h"
#include "data/Entity/LevelRecords.h"
#include "ui_meta/MetaFixture.h"
#include "ui_meta/Panel/UIWords.h"

#include <ctime>

// Walks through the meta screens one at a time, takes a picture of each and compares it with the
// home screen and with the picture before it. Every screen is requested, given time to settle,
// shot and closed before the next, so that one screen does not end up in another's picture. Player
// data, level records and offers are written just before the screen that reads them. The order
// matters, since each picture is also the measure for the following one.
TEST_F(MetaFixture, MetaScreensForTheEye)
{
    Request("Gift", Framework::UI::EState::EClose);
    Steps(30);
    const TestScreens::Picture home = TestScreens::Shoot(*app, "meta-home.png", [&] { Steps(1); });
    ASSERT_FALSE(home.Empty());
    // The first screen has no predecessor, so home stands in for it and both comparisons use the
    // same picture.
    TestScreens::Picture last = home;
    // Each screen covers the home beneath it with its own look, unlike the one before.
    auto shot = [&](const std::string& name)
    {
        Steps(30);
        const TestScreens::Picture picture = TestScreens::Shoot(*app, name, [&] { Steps(1); });
        EXPECT_GT(picture.ChangedInside(home, picture.Whole()), 0.1) << name;
        // The bar is far lower than the tenth asked for against home, because neighbours may share
        // most of their look, such as one shop in two themes or one offer with and without props.
        EXPECT_GT(picture.ChangedInside(last, picture.Whole()), 0.005) << name;
        EXPECT_GT(picture.ColoursInside(picture.Whole()), 32) << name;
        // A failed expectation does not end the test, so the picture is taken over either way and
        // the next screen is measured against its real predecessor.
        last = picture;
    };
    auto close = [&](const std::string& name)
    {
        Request(name, Framework::UI::EState::EClose);
        // Two steps let the close take effect before the next screen is requested.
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
    // The box is reached by name through three levels. If a level has another type the click is
    // left out, and the next picture is then compared with the unopened boxes.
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
    // Opening a box runs far longer than a screen's own 30 steps, so the reward gets 150 more
    // before its picture.
    Steps(150);
    shot("gift-reward.png");
    close("Gift");
    Request("Shop", Framework::UI::EState::EShow);
    shot("shop-theme1.png");
    close("Shop");
    // The theme changes while the shop is closed; the same screen is then opened again and must
    // differ from its first picture.
    data->SetThemeId(3, true);
    Request("Shop", Framework::UI::EState::EShow);
    shot("shop-theme3.png");
    close("Shop");
    // Back to theme 1, so that the remaining pictures share one look.
    data->SetThemeId(1, true);
    Request("Theme", Framework::UI::EState::EShow);
    shot("theme-picker.png");
    close("Theme");
    // Three played levels: some of their words found, one group opened.
    auto& levels = Container()->Resolve<DocDb::Collection<Game::Entity::LevelEntity>>();
    // Taken alone, these records give 2 of 3 words with three letters, 3 of 3 with four, 3 of 4
    // with five and 0 of 1 with six. The collection thus shows full, partial and empty groups.
    const struct
    {
        int id;
        std::vector<std::string> words;
        std::vector<std::string> found;
    } played[] = {{1, {"PINK", "BLACK", "RED"}, {"PINK", "BLACK", "RED"}},
                  {2, {"APPLE", "LEMON", "GRAPE", "PEAR"}, {"APPLE", "PEAR", "GRAPE"}},
                  {3, {"CAT", "DOG", "FISH", "PARROT"}, {"CAT", "FISH"}}};
    for (const auto& level : played)
    {
        Game::Entity::LevelEntity record;
        record.Id = level.id;
        record.Words = level.words;
        record.GainWords = level.found;
        levels.Upsert(record);
    }
    Request("Words", Framework::UI::EState::EShow);
    shot("word-collection.png");
    if (auto* words = Panel<Game::UI::Panel::UIWords>("Words"))
    {
        Gui::List& list = *words->m_WidgetContent->m_ListWordsCount;
        if (list.NumChildren() > 1)
        {
            // Groups are listed by length, so with these records the second row is the four-letter
            // one. Its click opens the details for the next picture.
            if (auto* group = dynamic_cast<Game::UI::PkgWords::UI_ItemCountInfo*>(list.GetChildAt(1)))
            {
                group->m_btnBg->FireClick();
            }
        }
    }
    shot("word-collection-details.png");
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
    // Five hours and 42 seconds from now, 18042 seconds in all, so the offer cannot run out while
    // it is being drawn.
    offer->ExpireTime = std::time(nullptr) + 3600 * 5 + 42;
    bus->Fire(Game::Signal::UISignal("LimitGiftPanel", Framework::UI::EState::EShow, offer));
    shot("limited-offer.png");
    close("LimitGiftPanel");
    // An offer of coins only: its one label in the middle of the window.
    offer->Prop1 = offer->Prop2 = offer->Prop3 = 0;
    // The same offer object is shown again after the first panel was closed. Its contents were
    // changed in place and its end is still hours away.
    bus->Fire(Game::Signal::UISignal("LimitGiftPanel", Framework::UI::EState::EShow, offer));
    shot("limited-offer-coins.png");
    close("LimitGiftPanel");
}
