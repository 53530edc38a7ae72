// Pictures of the game panel's popups, parrot and challenge boards as a player meets them: each is
// drawn and checked where its parts stand against an earlier frame (kept for the eye when
// PLINDOR_SCREENS_DIR names a folder; docs/screens/ of the source tree holds the committed ones).
#include "GameFixture.h"
#include "ScreenPicture.h"
#include "engine/Settings.h"
#include "gameplay/AnswerSlots.h"
#include "gameplay/Controllers/BackgroundController.h"
#include "platform/web/LoopbackServer.h"
#include "ui_game/PkgGame/UI_WidgetBonus.h"
#include "ui_game/PkgGame/UI_WidgetDictionary.h"
#include "ui_game/PkgGame/UI_WidgetParrot.h"
#include "ui_game/PkgGame/UI_WidgetPicture.h"
#include "ui_game/PkgGame/UI_WidgetQuotes.h"
#include "ui_shell/GlobalUIController.h"

#include <array>
#include <chrono>
#include <cstdlib>
#include <thread>

namespace
{

using TestScreens::Picture;
using TestScreens::RectOf;

// Drives a level or challenge by signals, clicks and swipes, then compares drawn frames inside the
// rectangles of the parts under test. Setup puts a loopback dictionary behind the definition
// popup, so its text comes from the test. A start helper brings the board up and lets it settle,
// and each later picture is measured against an earlier one. That baseline has to be taken before
// the step it judges: the popup test shoots its own, while the half-solved challenges use the one
// kept when the challenge starts.
class PopupScreens : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // A fatal assertion only leaves the function it stands in, so a failed base setup has to
        // be looked for here before the scene is used.
        if (HasFatalFailure())
        {
            return;
        }
        // The handler runs apart from the test's own frames, so it captures nothing from the
        // fixture.
        server.Server().Get(
            R"(/api/translate/(.*))",
            [](const httplib::Request& request, httplib::Response& response)
            {
                // Match 0 is the whole path and match 1 the captured part: "/api/translate/bow"
                // gives "bow".
                const std::string word = request.matches[1];
                // Level 2's first answer has a real entry; any other word a short one.
                response.set_content(
                    word == "bow" ? "bow (noun)\n1. A knot tied with two loops and two loose ends, as on a "
                                    "ribbon or a shoelace.\n2. A weapon for shooting arrows, a strip of "
                                    "bent wood held by a string."
                                  : word + " (noun)\nA word of this level.",
                    "text/plain");
            });
        UseDictionary(server.Url());
    }

    void UseDictionary(const std::string& url)
    {
        // The address is spliced into the JSON without escaping, so it must hold no quotes or
        // backslashes.
        ASSERT_TRUE(Get<Engine::Settings>().OverlayJson(
            R"({"Dictionary": {"Url": ")" + url +
            R"(", "Token": "0123456789abcdef0123456789abcdef", "TimeoutSeconds": 600}})"));
    }

    Picture Shot(const std::string& name)
    {
        Picture picture = TestScreens::Shoot(*app, name, [this] { Steps(1); });
        // A fatal assertion can't be used in a function that returns a value, so an empty picture
        // is reported and still returned.
        EXPECT_FALSE(picture.Empty()) << name;
        return picture;
    }

    template <class F> bool WaitFor(F done)
    {
        // The sleep gives the server real time to answer, about five seconds at least over all
        // 5000 frames. The check after the loop catches a reply that came with the last step.
        for (int i = 0; i < 5000 && !done(); ++i)
        {
            app->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // The band under the board as the level entry sizes it.
    void Band()
    {
        Get<Game::Controllers::BackgroundController>().ResizeBottom();
        Get<Game::Controllers::CameraController>().SetBottomPos(player->ShowBanner() ? 350.0f : 240.0f);
    }

    void Start(int number)
    {
        ReachLevel(number);
        player->EntryLevel(number);
        Band();
        StartLevel(number);
        Seconds(0.6f);
    }

    void StartDaily(Game::GameType type, int id)
    {
        LeaveHome();
        Band();
        bus->Fire(Game::Signal::GameStartSignal(id, type, false));
        auto& global = Get<Game::UI::GlobalUIController>();
        // A tip may hold the board back, so the wait ends on either one; the tip is then confirmed
        // and the board awaited again.
        ASSERT_TRUE(StepUntil([&] { return Settled() || global.GetTipPanelIsShow(); }, 900));
        if (global.GetTipPanelIsShow())
        {
            // The first challenge of its kind explains itself first.
            Seconds(0.6f);
            Shot(type == Game::GameType::Photo ? "picture-first-entry-tip.png"
                                               : "quotation-first-entry-tip.png");
            global.TipPanel()->m_WidgetTipBot->m_BtnGotIt->FireClick();
            ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900));
        }
        Seconds(0.6f);
        // Taken before any answer is found, so later differences come from solving.
        start = Shot("challenge-start.png");
    }

    void Leave()
    {
        bus->Fire(Game::Signal::GameReturnMainSignal{});
        bus->Fire(Game::Signal::UISignal("Game", Framework::UI::EState::EClose));
        Steps(2);
    }

    // Finds answers by swipes until half of them (rounded up) are found.
    void SolveHalf()
    {
        const std::size_t total = List()->FullWords().size();
        // Doubling the found count rounds the half up: of 5 answers it stops at 3, since 2 * 2 is
        // still below 5; of 4 it stops at 2.
        while (List()->GainWords().size() * 2 < total && !NextAnswer().empty())
        {
            FindOneAnswer();
        }
        Seconds(1.2f);
    }

    WebTest::LoopbackServer server;
    Picture start;
};

TEST_F(PopupScreens, PopupsAndParrotOnTheGamePanel)
{
    Start(2);
    std::string word;
    // The word is read before the swipe, because afterwards the next answer would be another one.
    NextAnswer(&word);
    FindOneAnswer();
    Seconds(0.5f);
    // The found word is already in this baseline, so its strip does not count as a change made by
    // a popup.
    const Picture calm = Shot("popups-calm.png");
    auto* strip = List()->Strip(Game::AnswerSlotKey(word, 1));
    ASSERT_NE(strip, nullptr);
    strip->m_LabWord->FireClick();
    auto* popup = List()->WidgetDictionary();
    ASSERT_NE(popup, nullptr);
    // Both kinds of server reply contain "(noun)", so this holds whichever word the level gives
    // first.
    ASSERT_TRUE(WaitFor([&] { return popup->ShownText().find("(noun)") != std::string::npos; }));
    Seconds(0.5f);
    const Picture definition = Shot("definition-popup.png");
    EXPECT_GT(definition.ChangedInside(calm, RectOf(*popup)), 0.2) << "the definition popup";
    EXPECT_GT(definition.ColoursInside(RectOf(*popup)), 8) << "its text";
    popup->OnBtnClose();
    Seconds(0.5f);

    // Nothing normally listens on this port, so the request fails to connect. The same word is
    // clicked again and must now show the error, not the definition from before.
    UseDictionary("http://127.0.0.1:1");
    strip->m_LabWord->FireClick();
    popup = List()->WidgetDictionary();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(WaitFor([&] { return popup->ShownText() == "NetworkError"; }));
    Seconds(0.5f);
    const Picture failed = Shot("definition-popup-network-error.png");
    EXPECT_GT(failed.ChangedInside(calm, RectOf(*popup)), 0.2);
    // The popup's frame is the same in both pictures and only the text differs, hence the much
    // smaller threshold.
    EXPECT_GT(failed.ChangedInside(definition, RectOf(*popup)), 0.002) << "another text than the definition";
    popup->OnBtnClose();
    Seconds(0.5f);

    for (const char* bonus : {"TEA", "EAT", "ATE", "SEAT", "EAST", "TEAS", "SATE"})
    {
        bus->Fire(Game::Signal::UICollectBonusSignal(bonus));
    }
    Seconds(1.0f);
    Panel()->m_BtnWordLib->FireClick();
    Seconds(0.6f);
    const Picture bonusList = Shot("bonus-word-list.png");
    EXPECT_GT(bonusList.ChangedInside(calm, RectOf(*Panel()->m_WidgetBonus)), 0.1) << "the bonus-word list";
    // The same button that opened the list closes it, clearing the panel for the parrot.
    Panel()->m_BtnWordLib->FireClick();
    Seconds(0.6f);

    // Adds the difference to 25: a balance of 100 gives -75. The cast keeps the subtraction
    // signed.
    player->AddGold(25 - static_cast<std::int64_t>(player->Coin()), "test", false);
    Panel()->onBtnParrot();
    Seconds(0.7f);
    const Picture parrot = Shot("parrot-talking.png");
    auto* widget = dynamic_cast<Game::UI::ItemEx::UI_WidgetParrot*>(List()->m_WidgetNormalParrot);
    ASSERT_NE(widget, nullptr);
    EXPECT_GT(parrot.ChangedInside(calm, RectOf(*widget->m_LabParrotInfo)), 0.1) << "the parrot's bubble";
    Leave();
}

TEST_F(PopupScreens, PictureChallengeHalfSolved)
{
    StartDaily(Game::GameType::Photo, 1);
    SolveHalf();
    const Picture half = Shot("picture-half-solved.png");
    auto* board = List()->PictureBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_GT(half.ColoursInside(RectOf(*board->m_Icon_Picture)), 32) << "the picture";
    // Taking the first found word needs a non-empty list, so this has to follow the half-solve.
    const auto* label = board->Label(List()->GainWords().front());
    ASSERT_NE(label, nullptr);
    EXPECT_GT(half.ChangedInside(start, RectOf(*label)), 0.1) << "a found word's label on the picture";
}

TEST_F(PopupScreens, QuotationChallengeHalfSolved)
{
    StartDaily(Game::GameType::Quotes, 1);
    SolveHalf();
    const Picture half = Shot("quotation-half-solved.png");
    auto* board = List()->QuotesBoard();
    ASSERT_NE(board, nullptr);
    const auto* info = board->Find(List()->GainWords().front());
    ASSERT_NE(info, nullptr);
    EXPECT_GT(half.ChangedInside(start, RectOf(*info->LabQuotes)), 0.05)
        << "a found word filled into its blank";
}

// The solved quotation stays readable over its result: the day's tile stands clear of its words.
TEST_F(PopupScreens, QuotationChallengeSolvedKeepsItsQuotationInSightOverItsResult)
{
    StartDaily(Game::GameType::Quotes, 1);
    while (!NextAnswer().empty())
    {
        FindOneAnswer();
    }
    // The result comes some frames after the last answer, and until then either pointer may be
    // null.
    ASSERT_TRUE(StepUntil([this] { return Panel() != nullptr && Panel()->Result() != nullptr; }, 900));
    Seconds(2.5f);
    Shot("result-daily-quotation.png");
    auto* quotes = List()->QuotesBoard();
    ASSERT_NE(quotes, nullptr);
    ASSERT_TRUE(quotes->IsShown());
    ASSERT_NE(Panel()->Result()->m_WidgetReseultDaily, nullptr);
    const Gui::Object* tile = Panel()->Result()->m_WidgetReseultDaily->m_ItemDaily;
    ASSERT_NE(tile, nullptr);
    const auto box = [](const Gui::Object& o)
    {
        // Opposite corners are mapped to the root and then sorted, so the box is left, top, right,
        // bottom even if the mapping swaps them.
        const Gui::Vec2 a = o.LocalToRoot({0, 0});
        const Gui::Vec2 b = o.LocalToRoot({o.Width(), o.Height()});
        return std::array<float, 4>{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                    std::max(a.y, b.y)};
    };
    const auto t = box(*tile);
    int words = 0;
    for (const auto& [key, info] : quotes->Tokens())
    {
        // Tokens without a visible label take up no room on the screen and are left out of the
        // count.
        if (info.LabQuotes == nullptr || !info.LabQuotes->IsShown())
        {
            continue;
        }
        ++words;
        const auto q = box(*info.LabQuotes);
        // Boxes overlap only if they do so on both axes, and touching edges do not count: a tile
        // from y 100 to 200 is clear of a word from 200 to 260, as 200 < 200 is false.
        EXPECT_FALSE(t[0] < q[2] && q[0] < t[2] && t[1] < q[3] && q[1] < t[3])
            << "the day's tile (" << t[0] << ", " << t[1] << ") - (" << t[2] << ", " << t[3] << ") over \""
            << info.Word << "\" (" << q[0] << ", " << q[1] << ") - (" << q[2] << ", " << q[3] << ")";
    }
    // Without this, the loop would pass with no visible words to compare.
    EXPECT_GT(words, 2);
    EXPECT_GE(t[1], 0.0f) << "the tile stays on the screen";
}

} // namespace
