// Pictures of the game panel's popups, parrot and challenge boards as a player meets them, for checking
// by eye: written only when PLINDOR_SCREENS_DIR names a folder (docs/screens/ of the source tree holds
// the committed ones).
#include "GameFixture.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/Settings.h"
#include "gameplay/AnswerSlots.h"
#include "gameplay/Controllers/BackgroundController.h"
#include "platform/web/LoopbackServer.h"
#include "ui_game/PkgGame/UI_WidgetBonus.h"
#include "ui_game/PkgGame/UI_WidgetDictionary.h"

namespace
{

const char* ScreensDir()
{
    return std::getenv("PLINDOR_SCREENS_DIR");
}

class PopupScreens : public GameFixture
{
protected:
    void SetUp() override
    {
        if (ScreensDir() == nullptr)
        {
            GTEST_SKIP() << "PLINDOR_SCREENS_DIR not set";
        }
        GameFixture::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        server.Server().Get(R"(/api/translate/(.*))", [](const httplib::Request& request, httplib::Response& response) {
            const std::string word = request.matches[1];
            // Level 2's first answer has a real entry; any other word a short one.
            response.set_content(word == "bow" ? "bow (noun)\n1. A knot tied with two loops and two loose ends, as on a "
                                                 "ribbon or a shoelace.\n2. A weapon for shooting arrows, a strip of "
                                                 "bent wood held by a string."
                                               : word + " (noun)\nA word of this level.",
                                 "text/plain");
        });
        UseDictionary(server.Url());
    }

    void UseDictionary(const std::string& url)
    {
        ASSERT_TRUE(Get<Engine::Settings>().OverlayJson(
            R"({"Dictionary": {"Url": ")" + url + R"(", "Token": "0123456789abcdef0123456789abcdef", "TimeoutSeconds": 600}})"));
    }

    void Shot(const std::string& name)
    {
        app->RequestScreenshot(std::string(ScreensDir()) + "/" + name);
        Steps(1);
    }

    template <class F> bool WaitFor(F done)
    {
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
        ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900));
        Seconds(0.6f);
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
        while (List()->GainWords().size() * 2 < total && !NextAnswer().empty())
        {
            FindOneAnswer();
        }
        Seconds(1.2f);
    }

    WebTest::LoopbackServer server;
};

TEST_F(PopupScreens, PopupsAndParrotOnTheGamePanel)
{
    Start(2);
    std::string word;
    NextAnswer(&word);
    FindOneAnswer();
    Seconds(0.5f);
    auto* strip = List()->Strip(Game::AnswerSlotKey(word, 1));
    ASSERT_NE(strip, nullptr);
    strip->m_LabWord->FireClick();
    auto* popup = List()->WidgetDictionary();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(WaitFor([&] { return popup->ShownText().find("(noun)") != std::string::npos; }));
    Seconds(0.5f);
    Shot("definition-popup.png");
    popup->OnBtnClose();
    Seconds(0.5f);

    UseDictionary("http://127.0.0.1:1");
    strip->m_LabWord->FireClick();
    popup = List()->WidgetDictionary();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(WaitFor([&] { return popup->ShownText() == "NetworkError"; }));
    Seconds(0.5f);
    Shot("definition-popup-network-error.png");
    popup->OnBtnClose();
    Seconds(0.5f);

    for (const char* bonus : {"TEA", "EAT", "ATE", "SEAT", "EAST", "TEAS", "SATE"})
    {
        bus->Fire(Game::Signal::UICollectBonusSignal(bonus));
    }
    Seconds(1.0f);
    Panel()->m_BtnWordLib->FireClick();
    Seconds(0.6f);
    Shot("bonus-word-list.png");
    Panel()->m_BtnWordLib->FireClick();
    Seconds(0.6f);

    player->AddGold(25 - static_cast<std::int64_t>(player->Coin()), "test", false);
    Panel()->onBtnParrot();
    Seconds(0.7f);
    Shot("parrot-talking.png");
    Leave();
}

TEST_F(PopupScreens, PictureChallengeHalfSolved)
{
    StartDaily(Game::GameType::Photo, 1);
    SolveHalf();
    Shot("picture-half-solved.png");
}

TEST_F(PopupScreens, QuotationChallengeHalfSolved)
{
    StartDaily(Game::GameType::Quotes, 1);
    SolveHalf();
    Shot("quotation-half-solved.png");
}

} // namespace
