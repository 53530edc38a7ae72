// The definition popup and the bonus-word list on the booted game scene, against a loopback
// dictionary service.
#include "WidgetsFixture.h"
#include "bindings/PkgGame/PkgGameBindings.h"
#include "services/Dictionary/DictionaryController.h"
#include "ui/List.h"
#include "ui/ProgressBar.h"
#include "ui/Root.h"
#include "ui/TextField.h"
#include "ui/TextLayout.h"
#include "ui_game/PkgGame/UI_WidgetBonus.h"
#include "ui_game/PkgGame/UI_WidgetDictionary.h"

#include <atomic>

namespace
{

using Game::UI::ItemEx::UI_WidgetBonus;
using Game::UI::ItemEx::UI_WidgetDictionary;
namespace PkgGame = Game::UI::PkgGame;

// Drives the definition popup and the bonus-word list through opening, waiting, showing and
// closing. Where a lookup is made, the test first sets a route on the loopback server, then calls
// UseServer, opens the popup and steps frames until the text changes. Held replies let a test
// choose the moment an answer arrives, which makes the loading text and late answers testable.
// Both widgets claim the board's force lock, so the tests also follow who still holds it after
// each close.
class DictionaryPopup : public WidgetsFixture
{
protected:
    // The root is the parent here, so no panel's closing can end the popup early.
    UI_WidgetDictionary* Open(const std::string& word, bool isBouns = false)
    {
        return UI_WidgetDictionary::Open(toolkit, toolkit.GetRoot(), *Container(), word, isBouns);
    }
};

TEST_F(DictionaryPopup, ShowsLoadingWithGrowingDotsThenTheDefinition)
{
    // The handler uses this by reference from a server thread, so it must outlive the request.
    HeldReply held;
    server.Server().Get(R"(/api/translate/(.*))",
                        [&](const httplib::Request&, httplib::Response& response)
                        {
                            held.Wait();
                            response.set_content("a round fruit", "text/plain");
                        });
    // A time-out far beyond the test's frames, however slowly a busy machine draws them.
    UseServer(600);
    UI_WidgetDictionary* popup = Open("Apple");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ShownText(), "Loading");
    // Game time runs in fixed frames of 1/60 s headless: the dots follow it.
    const std::string expected[] = {"Loading.", "Loading..", "Loading...", "Loading...."};
    for (const std::string& text : expected)
    {
        // 30 frames of 1/60 s are half a second: one dot is added each time, and four stand after
        // two seconds.
        Steps(30);
        EXPECT_EQ(popup->ShownText(), text);
    }
    held.Release();
    ASSERT_TRUE(StepUntil([&] { return popup->ShownText() == "a round fruit"; }));
    // Two more dots would fall due in these 60 frames, so an unchanged text shows that the loading
    // animation has stopped.
    Steps(60);
    EXPECT_EQ(popup->ShownText(), "a round fruit");
    EXPECT_TRUE(Manager().IsForceLock());
    popup->OnBtnClose();
    Steps(30);
    EXPECT_FALSE(Manager().IsForceLock());
}

TEST_F(DictionaryPopup, BadRepliesShowPlainTextOrNetworkError)
{
    const std::string markup = "[b]bold[/b] [color=#FF0000]red[/color][br]";
    // The length is given because the first byte is NUL, which would end a plain C string at once.
    // The ten bytes are four binary ones, "ok", the escape byte and "[0m".
    const std::string binary("\x00\x01\xFF\xFEok\x1B[0m", 10);
    // Status 200 alone does not make a definition: 10 MB ends as NetworkError, while 100 KB is
    // accepted and cut to 1200 characters plus dots. An empty body is an empty definition, not an
    // error.
    const struct
    {
        const char* name;
        int status;
        std::string body;
        std::string shown;
    } cases[] = {
        {"empty", 200, "", ""},
        {"markup", 200, markup, Gui::EscapeMarkup(markup)},
        {"HTML", 200, "<html><body><b>x</b></body></html>", "<html><body><b>x</b></body></html>"},
        {"binary", 200, binary, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDok\xEF\xBF\xBD[[0m"},
        {"10 MB", 200, std::string(10 * 1024 * 1024, 'a'), "NetworkError"},
        {"long but allowed", 200, std::string(100 * 1024, 'a'), std::string(1200, 'a') + "..."},
        {"404", 404, "missing", "NetworkError"},
        {"500", 500, "<h1>oops</h1>", "NetworkError"},
    };
    // The handler reads the status and body on a server thread while the test sets them for the
    // next case, so both sides take this lock.
    std::mutex mutex;
    int status = 200;
    std::string body;
    server.Server().Get(R"(/api/translate/(.*))",
                        [&](const httplib::Request&, httplib::Response& response)
                        {
                            std::lock_guard lock(mutex);
                            response.status = status;
                            response.set_content(body, "text/plain");
                        });
    UseServer();
    for (const auto& c : cases)
    {
        {
            // The inner scope frees the lock before the popup opens. Held through the wait below,
            // it would block the handler and no reply could come.
            std::lock_guard lock(mutex);
            status = c.status;
            body = c.body;
        }
        UI_WidgetDictionary* popup = Open("apple");
        // The wait ends on whatever does not start with "Loading", which also covers the empty
        // definition.
        ASSERT_TRUE(StepUntil([&] { return popup->ShownText().rfind("Loading", 0) != 0; })) << c.name;
        EXPECT_EQ(popup->ShownText(), c.shown) << c.name;
        for (const Gui::TextRun& run : Gui::ParseMarkup(popup->ShownText()))
        {
            EXPECT_FALSE(run.bold) << c.name;
            EXPECT_FALSE(run.color) << c.name;
        }
        popup->OnBtnClose();
        Steps(20);
    }
    // Eight popups were opened and closed in turn; a claim left by one of them would show here.
    EXPECT_FALSE(Manager().IsForceLock());
}

TEST_F(DictionaryPopup, RefusedConnectionAndTimeOutShowNetworkError)
{
    server.Stall(R"(/api/translate/(.*))");
    // 0.3 s brings the time-out on quickly, while the tests that hold a reply pass 600 so that it
    // cannot interfere.
    UseServer(0.3);
    UI_WidgetDictionary* popup = Open("apple");
    ASSERT_TRUE(StepUntil([&] { return popup->ShownText() == "NetworkError"; }));
    popup->OnBtnClose();
    auto& settings = Container()->Resolve<Engine::Settings>();
    // Nothing is expected to listen on port 1, so the connection is refused. The address changes
    // after the first lookup, so the second popup must use the new setting.
    ASSERT_TRUE(settings.OverlayJson(R"({"Dictionary": {"Url": "http://127.0.0.1:1"}})"));
    popup = Open("apple");
    ASSERT_TRUE(StepUntil([&] { return popup->ShownText() == "NetworkError"; }));
}

TEST_F(DictionaryPopup, AStaleReplyIsNotShownInTheNextPopup)
{
    HeldReply held[2];
    // Requests can run on different server threads, hence the atomic count. Call 0 waits on the
    // first held reply and later calls on the second.
    std::atomic<int> calls{0};
    server.Server().Get(R"(/api/translate/(.*))",
                        [&](const httplib::Request&, httplib::Response& response)
                        {
                            const int call = calls++;
                            held[call == 0 ? 0 : 1].Wait();
                            response.set_content(call == 0 ? "FIRST" : "SECOND", "text/plain");
                        });
    UseServer(600);
    UI_WidgetDictionary* first = Open("apple");
    // Waiting until the request is in the handler makes it call 0 for certain, and the popup is
    // then closed with its lookup under way.
    ASSERT_TRUE(StepUntil([&] { return held[0].Waiting() == 1; }));
    first->OnBtnClose();
    Steps(30);
    // The same word is asked for again, so comparing words could not tell the old reply from the
    // new one.
    UI_WidgetDictionary* second = Open("apple");
    // Both requests are now waiting in the server, which shows that the second popup made a lookup
    // of its own.
    ASSERT_TRUE(StepUntil([&] { return held[1].Waiting() == 1; }));
    // The first (closed) popup's reply arrives while the second popup waits for its own.
    held[0].Release();
    Steps(60);
    // Searching backwards from position 0 is a starts-with test; the number of dots depends on the
    // frames drawn and is left open.
    EXPECT_EQ(second->ShownText().rfind("Loading", 0), 0u) << second->ShownText();
    held[1].Release();
    ASSERT_TRUE(StepUntil([&] { return second->ShownText() == "SECOND"; }));
}

TEST_F(DictionaryPopup, ClosesWithItsParentAndGivesBackOnlyItsOwnLock)
{
    server.Stall(R"(/api/translate/(.*))");
    UseServer();
    auto& manager = Manager();
    // A tutorial (another owner) holds the board.
    const int tutorial = 0;
    // The address of the variable identifies the owner, so the release further down must pass the
    // same pointer. False takes the lock and true gives it back.
    bus->Fire(Game::Signal::GameLockSignal(false, &tutorial));
    // A stand-in for the game panel: a plain component of the game package.
    auto* panel = dynamic_cast<Gui::Component*>(toolkit.CreateObjectFromURL("ui://894pazw6zzh03"));
    ASSERT_NE(panel, nullptr);
    toolkit.GetRoot().AddChild(panel);
    // The popup hangs on the panel instead of the root, as the disposal at the end of the test
    // needs.
    UI_WidgetDictionary* popup = UI_WidgetDictionary::Open(toolkit, *panel, *Container(), "apple", false);
    ASSERT_NE(popup, nullptr);
    popup->OnBtnClose();
    Steps(30);
    EXPECT_TRUE(manager.IsForceLock()) << "the tutorial's lock stays";
    bus->Fire(Game::Signal::GameLockSignal(true, &tutorial));
    EXPECT_FALSE(manager.IsForceLock());
    // A popup on a panel that closes goes with it and gives back its lock.
    popup = UI_WidgetDictionary::Open(toolkit, *panel, *Container(), "apple", false);
    EXPECT_TRUE(manager.IsForceLock());
    auto& dictionary = Container()->Resolve<Game::Dictionary::DictionaryController>();
    // Counted while the popup is listening, so disposal must lower it by exactly one. A listener
    // left behind could be called for a popup that is gone.
    const std::size_t listeners = dictionary.ListenerCount();
    panel->Dispose();
    Steps(2);
    EXPECT_FALSE(manager.IsForceLock());
    EXPECT_EQ(dictionary.ListenerCount(), listeners - 1);
}

// Adds nothing to the fixture; the separate type gives the list's tests a suite name of their own.
class BonusList : public WidgetsFixture
{
};

TEST_F(BonusList, ShowsTheWordsAndTheProgressAndControllerState)
{
    UI_WidgetBonus* bonus = Make<UI_WidgetBonus>(PkgGame::UI_WidgetBonus::URL);
    ASSERT_NE(bonus, nullptr);
    // A new player stands at the highest unlocked level: each gain counts.
    for (int i = 0; i < 7; ++i)
    {
        // The same word is gained seven times and still counts seven times, which gives the 7 of
        // 25 checked below.
        data->GainBonusToEntity(1, {"CAT"});
    }
    bonus->Show({100, 200}, {"CAT", "DOG", "EMU"}, true);
    Steps(30);
    auto* content = bonus->m_WidgetContent;
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(bonus->IsShow());
    EXPECT_TRUE(bonus->Visible());
    // The position given to Show ends up on the inner content.
    EXPECT_FLOAT_EQ(content->X(), 100);
    EXPECT_FLOAT_EQ(content->Y(), 200);
    ASSERT_EQ(content->m_ListWord->NumChildren(), 3);
    EXPECT_EQ(content->m_ListWord->GetChildAt(1)->GetText(), "DOG");
    EXPECT_EQ(content->m_ProgCount->Value(), 7);
    EXPECT_EQ(content->m_ProgCount->Max(), 25);
    EXPECT_EQ(content->m_ProgCount->m_TxtMax->GetText(), "25");
    // A daily challenge (not numbered) shows page 1; an empty list is empty.
    bonus->Show({100, 200}, {}, false);
    EXPECT_EQ(content->m_CState->SelectedIndex(), 1);
    // Show was called on a list already open, so the three earlier rows must be cleared, not added
    // to.
    EXPECT_EQ(content->m_ListWord->NumChildren(), 0);
    bonus->onBtnClose();
    Steps(30);
    EXPECT_FALSE(bonus->Visible());
    // Two calls of Show and a single close must still free the board, so the claim may not be
    // counted per Show.
    EXPECT_FALSE(Manager().IsForceLock());
}

TEST_F(BonusList, APopupFromTheListLeavesTheBoardLockedUntilTheListCloses)
{
    server.Stall(R"(/api/translate/(.*))");
    UseServer();
    UI_WidgetBonus* bonus = Make<UI_WidgetBonus>(PkgGame::UI_WidgetBonus::URL);
    bonus->Show({0, 0}, {"CAT"}, true);
    // The click goes through the row itself and so tests its wiring to the list; the next test
    // calls OnLabClick directly.
    bonus->m_WidgetContent->m_ListWord->GetChildAt(0)->FireClick();
    UI_WidgetDictionary* popup = bonus->LastDictionary();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsBouns());
    EXPECT_EQ(popup->Word(), "CAT");
    popup->OnBtnClose();
    Steps(30);
    // The list must drop its pointer once the popup has gone, or a later close would reach a dead
    // object.
    EXPECT_EQ(bonus->LastDictionary(), nullptr);
    EXPECT_TRUE(Manager().IsForceLock());
    bonus->onBtnClose();
    // No frame is stepped first: the claim has to be given back within onBtnClose, not when a
    // closing animation ends.
    EXPECT_FALSE(Manager().IsForceLock());
}

TEST_F(BonusList, AWindowOverTheGameClosesThePopupThenTheList)
{
    server.Stall(R"(/api/translate/(.*))");
    UseServer();
    UI_WidgetBonus* bonus = Make<UI_WidgetBonus>(PkgGame::UI_WidgetBonus::URL);
    bonus->Show({0, 0}, {"CAT"}, true);
    bonus->OnLabClick("CAT");
    UI_WidgetDictionary* popup = bonus->LastDictionary();
    ASSERT_NE(popup, nullptr);
    bonus->CloseBonusAndWidgetDic();
    // Read before the next frame, while the closing popup still exists and the pointer can be
    // used.
    EXPECT_TRUE(popup->IsClosing());
    EXPECT_FALSE(bonus->IsShow());
    Steps(30);
    EXPECT_FALSE(Manager().IsForceLock());
    // Disposing the list with a popup still open leaves nothing dangling.
    bonus->Show({0, 0}, {"CAT"}, true);
    bonus->OnLabClick("CAT");
    bonus->Dispose();
    Steps(2);
    EXPECT_TRUE(Manager().IsForceLock()) << "the popup (on the root here) still holds its own claim";
}

} // namespace

// Opened where the game panel opens it (right of the bonus button at the screen's lower left), the
// window stands centred on the screen with its close button inside it, over a backdrop: a press
// beside the window closes the list, a press on the close button too.
TEST_F(BonusList, StandsCentredOverABackdropThatClosesItWhenPressed)
{
    UI_WidgetBonus* bonus = Make<UI_WidgetBonus>(PkgGame::UI_WidgetBonus::URL);
    ASSERT_NE(bonus, nullptr);
    // Above every panel of the start-up (home, its gift), as the game panel that holds it stands
    // above the screens beneath.
    bonus->SetSortingOrder(2147483647);
    Steps(150);
    Gui::Root& root = toolkit.GetRoot();
    auto* content = bonus->m_WidgetContent;
    ASSERT_NE(content, nullptr);
    // Points are worked out in root units but touches arrive in global ones, so each is converted.
    // Begin and End at one place make a click.
    const auto press = [&](Gui::Vec2 at)
    {
        const Gui::Vec2 global = root.RootToGlobal(at);
        root.HandleTouch(Gui::TouchPhase::Begin, global);
        root.HandleTouch(Gui::TouchPhase::End, global);
        Steps(30);
    };
    const auto open = [&]
    {
        // The bonus button's top-left corner (40, 1700) plus the panel's offset (123, -20).
        bonus->Show({163, 1680 - content->Height()}, {"CAT", "DOG"}, true);
        Steps(30);
    };
    open();
    // Corners are taken through LocalToRoot so that the offset and scale of the parents count as
    // well.
    const Gui::Vec2 topLeft = content->LocalToRoot({0, 0});
    const Gui::Vec2 bottomRight = content->LocalToRoot({content->Width(), content->Height()});
    EXPECT_NEAR((topLeft.x + bottomRight.x) / 2, root.Width() / 2, 2.0f);
    ASSERT_NE(content->m_BtnClose, nullptr);
    const Gui::Vec2 closeLeft = content->m_BtnClose->LocalToRoot({0, 0});
    const Gui::Vec2 closeRight =
        content->m_BtnClose->LocalToRoot({content->m_BtnClose->Width(), content->m_BtnClose->Height()});
    EXPECT_GE(closeLeft.x, topLeft.x);
    EXPECT_LE(closeRight.x, bottomRight.x);
    EXPECT_LE(closeRight.x, root.Width());
    EXPECT_GE(closeLeft.y, topLeft.y);

    // Beside the window, the press reaches the backdrop and closes the list.
    const Gui::Vec2 beside{root.Width() / 2, topLeft.y / 2};
    Gui::Object* hit = root.HitTestAt(beside);
    ASSERT_NE(hit, nullptr);
    // The hit can be a deeply nested child, so its parents are climbed until the list is met.
    // Otherwise the press went to another panel.
    const auto inside = [&](const Gui::Object* object)
    {
        for (; object != nullptr; object = object->Parent())
        {
            if (object == bonus)
            {
                return true;
            }
        }
        return false;
    };
    // The names from the outermost parent down to the hit object, printed if the check fails.
    std::string path;
    for (const Gui::Object* object = hit; object != nullptr; object = object->Parent())
    {
        path = object->Name() + "/" + path;
    }
    EXPECT_TRUE(inside(hit)) << path;
    press(beside);
    EXPECT_FALSE(bonus->IsShow());
    EXPECT_FALSE(bonus->Visible());
    EXPECT_FALSE(Manager().IsForceLock());

    // The close button, pressed where it shows.
    open();
    ASSERT_TRUE(bonus->IsShow());
    // The button was measured at the first opening; that still holds because the list is opened
    // again with the same arguments.
    press({(closeLeft.x + closeRight.x) / 2, (closeLeft.y + closeRight.y) / 2});
    EXPECT_FALSE(bonus->IsShow());
}
