// The game panel's popups, parrots and challenge boards on the booted game scene: a found word's
// definition, the bonus-word list of its button, the parrot of the parrot prop, and the picture and
// quotation challenges played on their boards, against a loopback dictionary service.
#include "GameFixture.h"
#include "data/Entity/GlobalConst.h"
#include "engine/Settings.h"
#include "gameplay/AnswerSlots.h"
#include "platform/web/LoopbackServer.h"
#include "ui/List.h"
#include "ui/Root.h"
#include "ui_game/PkgGame/UI_WidgetBonus.h"
#include "ui_game/PkgGame/UI_WidgetDictionary.h"
#include "ui_game/PkgGame/UI_WidgetParrot.h"
#include "ui_game/PkgGame/UI_WidgetPicture.h"
#include "ui_game/PkgGame/UI_WidgetQuotes.h"
#include "ui_shell/GlobalUIController.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

namespace
{

using Game::UI::ItemEx::UI_WidgetDictionary;
using Game::UI::ItemEx::UI_WidgetParrot;

class GamePopups : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        // Every word gets a definition naming it; the path asked for is kept.
        server.Server().Get(R"(/api/translate/(.*))",
                            [this](const httplib::Request& request, httplib::Response& response)
                            {
                                {
                                    std::lock_guard lock(_mutex);
                                    _paths.push_back(request.path);
                                }
                                response.set_content("definition of " + std::string(request.matches[1]),
                                                     "text/plain");
                            });
        auto& settings = Get<Engine::Settings>();
        ASSERT_TRUE(settings.OverlayJson(
            R"({"Dictionary": {"Url": ")" + server.Url() +
            R"(", "Token": "0123456789abcdef0123456789abcdef", "TimeoutSeconds": 600}})"));
        _targets = bus->Subscribe<Game::Signal::UITargetSignal>(
            [this](const Game::Signal::UITargetSignal& signal) { targets = signal; });
    }

    // Frames until `done` holds, bounded by real time for the server's thread (no timing check).
    template <class F> bool WaitFor(F done, int maxFrames = 5000)
    {
        for (int i = 0; i < maxFrames && !done(); ++i)
        {
            app->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    // Starts daily challenge `id` of `type` as the calendar's play button does; a first-entry tip of
    // the kind is confirmed as a player would, by its got-it button.
    void StartDaily(Game::GameType type, int id)
    {
        LeaveHome();
        bus->Fire(Game::Signal::GameStartSignal(id, type, false));
        auto& global = Get<Game::UI::GlobalUIController>();
        ASSERT_TRUE(StepUntil([&] { return Settled() || global.GetTipPanelIsShow(); }, 900)) << DebugState();
        if (global.GetTipPanelIsShow())
        {
            Seconds(0.5f);
            global.TipPanel()->m_WidgetTipBot->m_BtnGotIt->FireClick();
        }
        ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900)) << DebugState();
        ASSERT_NE(Panel(), nullptr);
        ASSERT_EQ(Panel()->Mode(), type);
    }

    // The bottom tip on screen: its text, or empty when no tip shows.
    std::string BottomTip()
    {
        auto& global = Get<Game::UI::GlobalUIController>();
        if (!global.GetTipPanelIsShow() || global.TipPanel()->m_CState->SelectedIndex() != 1)
        {
            return {};
        }
        return global.TipPanel()->m_WidgetTipBot->m_TxtTip->GetText();
    }

    // Finds the next answer by a swipe; its word in `word`.
    void FindAnswer(std::string& word)
    {
        const std::vector<Engine::Vector2Int> cells = NextAnswer(&word);
        ASSERT_FALSE(cells.empty());
        Swipe(cells.front(), cells.back());
        ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900));
        Seconds(0.5f);
    }

    // The screen point p (pixels, y up) lies on `object`.
    bool Inside(const Gui::Object& object, Engine::Vector3 p)
    {
        const Gui::Root& root = toolkit.GetRoot();
        const Gui::Vec2 a = root.RootToGlobal(object.LocalToRoot({0, 0}));
        const Gui::Vec2 b = root.RootToGlobal(object.LocalToRoot({object.Width(), object.Height()}));
        const float h = root.ScreenSize().y;
        return p.x >= a.x && p.x <= b.x && p.y >= h - b.y && p.y <= h - a.y;
    }

    std::vector<std::string> Paths()
    {
        std::lock_guard lock(_mutex);
        return _paths;
    }

    // The popup opened for `word` shows its definition and sits on the game panel.
    void ExpectDefinitionOnPanel(UI_WidgetDictionary* popup, const std::string& word)
    {
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->Word(), word);
        EXPECT_EQ(popup->Parent(), static_cast<Gui::Component*>(Panel()));
        EXPECT_TRUE(WaitFor([&] { return popup->ShownText() == "definition of " + Lower(word); }))
            << popup->ShownText();
    }

    static std::string Lower(std::string word)
    {
        for (char& c : word)
        {
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
        return word;
    }

    WebTest::LoopbackServer server;
    Game::Signal::UITargetSignal targets;

private:
    std::mutex _mutex;
    std::vector<std::string> _paths;
    Di::Connection _targets;
};

// A tap on a found word opens its definition on the game panel; a window over the game closes it,
// and so does closing the panel, which leaves no popup and no error behind.
TEST_F(GamePopups, FoundWordTapShowsItsDefinitionUntilAWindowOrTheCloseOfThePanel)
{
    StartLevel(2);
    auto* list = List();
    ASSERT_NE(list, nullptr);
    std::string word;
    FindAnswer(word);
    ASSERT_FALSE(HasFatalFailure());
    const auto* strip = list->Strip(Game::AnswerSlotKey(word, 1));
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(strip->m_LabWord->Visible());
    strip->m_LabWord->FireClick();
    UI_WidgetDictionary* popup = list->WidgetDictionary();
    ExpectDefinitionOnPanel(popup, word);
    ASSERT_FALSE(Paths().empty());
    EXPECT_EQ(Paths().back(), "/api/translate/" + Lower(word));
    EXPECT_TRUE(Get<Game::GameManager>().IsLocked()) << "the board waits under the popup";

    // A window opens over the game: the popup closes and the board is given back.
    bus->Fire(Game::Signal::UIPanelSwitchWindowSignal(true));
    EXPECT_TRUE(popup->IsClosing());
    Seconds(0.5f);
    EXPECT_EQ(list->WidgetDictionary(), nullptr);
    bus->Fire(Game::Signal::UIPanelSwitchWindowSignal(false));
    Seconds(0.3f);
    EXPECT_FALSE(Get<Game::GameManager>().IsLocked());

    // Open again, then the panel closes under it.
    strip->m_LabWord->FireClick();
    ASSERT_NE(list->WidgetDictionary(), nullptr);
    bus->Fire(Game::Signal::GameReturnMainSignal{});
    bus->Fire(Game::Signal::UISignal("Game", Framework::UI::EState::EClose));
    Steps(30);
    EXPECT_EQ(Panel(), nullptr);
    for (Gui::Object* child : toolkit.GetRoot().Children())
    {
        EXPECT_EQ(dynamic_cast<UI_WidgetDictionary*>(child), nullptr) << "a popup outlived the panel";
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The bonus button opens the level's bonus words beside it and closes them again; a word of the list
// opens its definition, and a window over the game closes both.
TEST_F(GamePopups, BonusButtonOpensTheLevelsBonusWordsBesideIt)
{
    StartLevel(2);
    Game::UI::Panel::UIGame* panel = Panel();
    for (const char* bonus : {"TEA", "EAT"})
    {
        bus->Fire(Game::Signal::UICollectBonusSignal(bonus));
    }
    ASSERT_EQ(panel->BonusWords().size(), 2u);
    auto* bonus = panel->BonusList();
    ASSERT_NE(bonus, nullptr);
    EXPECT_FALSE(bonus->IsShow());

    panel->m_BtnWordLib->FireClick();
    Seconds(0.4f);
    ASSERT_TRUE(bonus->IsShow());
    EXPECT_TRUE(bonus->IsShown());
    EXPECT_TRUE(Get<Game::GameManager>().IsLocked());
    Gui::List* words = bonus->m_WidgetContent->m_ListWord;
    ASSERT_EQ(words->NumChildren(), 2);
    EXPECT_EQ(words->GetChildAt(0)->GetText(), "TEA");
    EXPECT_EQ(words->GetChildAt(1)->GetText(), "EAT");
    // The window stands right of the button, its foot above the button's top, all on the screen.
    const Gui::Vec2 button = panel->m_BtnWordLib->LocalToRoot({0, 0});
    Gui::Component& window = *bonus->m_WidgetContent;
    const Gui::Vec2 topLeft = window.LocalToRoot({0, 0});
    const Gui::Vec2 foot = window.LocalToRoot({0, window.Height()});
    const Gui::Vec2 right = window.LocalToRoot({window.Width(), 0});
    EXPECT_GT(topLeft.x, button.x);
    EXPECT_LE(foot.y, button.y);
    EXPECT_GE(topLeft.y, 0.0f);
    EXPECT_LE(right.x, toolkit.GetRoot().Width());

    panel->m_BtnWordLib->FireClick();
    Seconds(0.4f);
    EXPECT_FALSE(bonus->IsShow());
    EXPECT_FALSE(bonus->IsShown());
    EXPECT_FALSE(Get<Game::GameManager>().IsLocked());

    panel->m_BtnWordLib->FireClick();
    Seconds(0.4f);
    words->GetChildAt(1)->FireClick();
    UI_WidgetDictionary* popup = bonus->LastDictionary();
    ExpectDefinitionOnPanel(popup, "EAT");
    EXPECT_TRUE(popup->IsBouns());
    bus->Fire(Game::Signal::UIPanelSwitchWindowSignal(true));
    Seconds(0.5f);
    EXPECT_FALSE(bonus->IsShow());
    EXPECT_EQ(bonus->LastDictionary(), nullptr);
    bus->Fire(Game::Signal::UIPanelSwitchWindowSignal(false));
    Seconds(0.3f);
    EXPECT_FALSE(Get<Game::GameManager>().IsLocked());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The parrot prop makes the numbered level's parrot come in and speak the word's description; a tap
// on its bubble speaks on, a window over the game hides the figure, and the word found sends it off.
TEST_F(GamePopups, ParrotPropSpeaksThroughTheParrotWidget)
{
    StartLevel(2);
    Game::UI::Panel::UIGame* panel = Panel();
    auto* parrot = dynamic_cast<UI_WidgetParrot*>(List()->m_WidgetNormalParrot);
    ASSERT_NE(parrot, nullptr);
    EXPECT_FALSE(parrot->IsShown());
    player->AddGold(25 - static_cast<std::int64_t>(player->Coin()), "test", false);
    panel->onBtnParrot();
    Seconds(1.0f);
    const std::string& parrotWord = level->ParrotWord();
    ASSERT_FALSE(parrotWord.empty());
    ASSERT_TRUE(parrot->Figure().Loaded());
    EXPECT_TRUE(parrot->IsShown());
    EXPECT_TRUE(parrot->BubbleShown());
    EXPECT_TRUE(parrot->Figure().Visible());
    const std::string first = parrot->m_LabParrotInfo->GetText();
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(List()->IsParrotShow());

    parrot->m_LabParrotInfo->FireClick();
    Seconds(0.5f);
    EXPECT_TRUE(parrot->IsShown());
    EXPECT_FALSE(parrot->m_LabParrotInfo->GetText().empty());

    bus->Fire(Game::Signal::UIPanelSwitchWindowSignal(true));
    Steps(2);
    EXPECT_FALSE(parrot->Figure().Visible());
    bus->Fire(Game::Signal::UIPanelSwitchWindowSignal(false));
    Steps(2);
    EXPECT_TRUE(parrot->Figure().Visible());

    Game::Signal::ParrotSignal gone;
    gone.ShowStatus = Game::Signal::ParrotShowStatus::Hide;
    bus->Fire(gone);
    EXPECT_TRUE(parrot->IsLeaving());
    Seconds(1.0f);
    EXPECT_FALSE(parrot->IsShown());
    EXPECT_FALSE(List()->IsParrotShow());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A clue day of the calendar is its own challenge (the player's numbered level stays): the clue
// parrot comes in with the first answer's clue, a tap on it gives the next clue, only the answer
// whose clue shows counts, and each found answer brings the clue of the next.
TEST_F(GamePopups, ClueChallengeSpeaksTheCluesOfItsAnswersInTurn)
{
    const std::int64_t current = player->CurrentLevel();
    StartDaily(Game::GameType::Parrot, 1);
    EXPECT_EQ(player->CurrentLevel(), current);
    auto* list = List();
    auto* parrot = dynamic_cast<UI_WidgetParrot*>(list->m_WidgetClues);
    ASSERT_NE(parrot, nullptr);
    Seconds(1.0f);
    EXPECT_TRUE(parrot->IsShown());
    EXPECT_TRUE(parrot->BubbleShown());
    ASSERT_TRUE(parrot->Figure().Loaded());
    EXPECT_TRUE(parrot->Figure().Visible());
    EXPECT_FALSE(list->m_WidgetNormalParrot->IsShown());
    const std::string first = parrot->m_LabParrotInfo->GetText();
    EXPECT_FALSE(first.empty());
    ASSERT_GE(level->ReminderWords.size(), 2u);
    const std::string front = level->ReminderWords.front();

    // Another answer than the one the clue is about is not taken.
    std::string other;
    std::vector<std::int32_t> otherIds;
    for (std::size_t i = 1; i < level->ReminderWords.size() && otherIds.empty(); ++i)
    {
        other = level->ReminderWords[i];
        otherIds = stage->GetNodeIdsByWord(other);
    }
    ASSERT_FALSE(otherIds.empty()) << "no other answer lies in a straight run";
    const std::vector<Engine::Vector2Int> otherCells = level->GetVecByNodeIds(otherIds);
    Swipe(otherCells.front(), otherCells.back());
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900));
    EXPECT_EQ(level->ReminderWords.front(), front);
    EXPECT_NE(std::find(level->ReminderWords.begin(), level->ReminderWords.end(), other),
              level->ReminderWords.end());

    parrot->m_LabParrotInfo->FireClick();
    Seconds(0.5f);
    EXPECT_TRUE(parrot->IsShown());
    EXPECT_FALSE(parrot->m_LabParrotInfo->GetText().empty());

    const std::vector<Engine::Vector2Int> cells = level->GetVecByNodeIds(stage->GetNodeIdsByWord(front));
    ASSERT_FALSE(cells.empty()) << front;
    Swipe(cells.front(), cells.back());
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900));
    Seconds(1.0f);
    EXPECT_EQ(std::find(level->ReminderWords.begin(), level->ReminderWords.end(), front),
              level->ReminderWords.end());
    EXPECT_TRUE(parrot->IsShown());
    EXPECT_FALSE(parrot->m_LabParrotInfo->GetText().empty());
    EXPECT_EQ(player->CurrentLevel(), current);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A picture challenge is played on the picture board: a label per answer on the photo, every letter
// flying onto its label, the found word revealed there and its definition a tap away.
// The first picture and the first quotation challenge explain themselves with a bottom tip that holds
// the board until it is confirmed; later entries of the same kind start without one.
TEST_F(GamePopups, FirstPictureAndQuotationEntriesShowTheirTipOnce)
{
    struct Case
    {
        Game::GameType type;
        const char* tip;
    };
    auto& global = Get<Game::UI::GlobalUIController>();
    for (const Case& c : {Case{Game::GameType::Photo, Game::GlobalConst::FristEnterPhotoTip},
                          Case{Game::GameType::Quotes, Game::GlobalConst::FristEnterQuotesTip}})
    {
        for (int entry = 0; entry < 2; ++entry)
        {
            SCOPED_TRACE(std::string(c.tip) + " entry " + std::to_string(entry));
            LeaveHome();
            bus->Fire(Game::Signal::GameStartSignal(1, c.type, false));
            ASSERT_TRUE(StepUntil([&] { return Settled() || global.GetTipPanelIsShow(); }, 900))
                << DebugState();
            Seconds(1.0f);
            if (entry == 0)
            {
                EXPECT_EQ(BottomTip(), c.tip);
                EXPECT_FALSE(Settled()) << "the board waits for the tip";
                global.TipPanel()->m_WidgetTipBot->m_BtnGotIt->FireClick();
                ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900)) << DebugState();
            }
            else
            {
                EXPECT_EQ(BottomTip(), "");
                EXPECT_TRUE(Settled());
            }
            bus->Fire(Game::Signal::GameReturnMainSignal{});
            bus->Fire(Game::Signal::UISignal("Game", Framework::UI::EState::EClose));
            Steps(2);
        }
    }
}

TEST_F(GamePopups, PictureChallengePlaysOnThePictureBoard)
{
    StartDaily(Game::GameType::Photo, 1);
    auto* list = List();
    Game::UI::ItemEx::UI_WidgetPicture* board = list->PictureBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->IsShown());
    EXPECT_FALSE(list->m_ListVer->IsShown()) << "no rows of slots in a picture challenge";
    EXPECT_FALSE(list->m_WidgetNormalParrot->IsShown());
    ASSERT_FALSE(list->FullWords().empty());
    ASSERT_EQ(targets.FlyTargets.size(), list->FullWords().size());
    for (const std::string& word : list->FullWords())
    {
        const auto* label = board->Label(word);
        ASSERT_NE(label, nullptr) << word;
        EXPECT_FALSE(label->Visible()) << word;
        ASSERT_EQ(targets.FlyTargets.at(word).size(), word.size()) << word;
        for (const Engine::Vector3& p : targets.FlyTargets.at(word))
        {
            EXPECT_TRUE(Inside(*label, p)) << word;
            EXPECT_TRUE(Inside(*board->m_Icon_Picture, p)) << word;
        }
    }

    std::string word;
    FindAnswer(word);
    ASSERT_FALSE(HasFatalFailure());
    auto* label = board->Label(word);
    EXPECT_TRUE(label->Visible());
    EXPECT_EQ(board->HasCollectPictureNum(), 1);
    label->FireClick();
    ExpectDefinitionOnPanel(list->WidgetDictionary(), word);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// A quotation challenge is played on the quotation board: a blank per answer, the letters flying onto
// it, the swiped letters previewed above the quotation, the found word filled in and tappable, and
// the board's parrot hidden under a window.
TEST_F(GamePopups, QuotationChallengePlaysOnTheQuotationBoard)
{
    StartDaily(Game::GameType::Quotes, 1);
    auto* list = List();
    Game::UI::ItemEx::UI_WidgetQuotes* board = list->QuotesBoard();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->IsShown());
    EXPECT_FALSE(list->m_ListVer->IsShown());
    EXPECT_FALSE(list->PictureBoard()->IsShown());
    ASSERT_EQ(targets.FlyTargets.size(), list->FullWords().size());
    for (const std::string& word : list->FullWords())
    {
        const auto* info = board->Find(word);
        ASSERT_NE(info, nullptr) << word;
        ASSERT_TRUE(info->IsLineState) << word;
        EXPECT_FALSE(info->LabQuotes->m_TxtWord->Visible()) << word;
        for (const Engine::Vector3& p : targets.FlyTargets.at(word))
        {
            EXPECT_TRUE(Inside(*info->LabQuotes, p)) << word;
        }
    }

    // The letters being swiped show on the board, not under the list.
    std::string word;
    const std::vector<Engine::Vector2Int> cells = NextAnswer(&word);
    ASSERT_FALSE(cells.empty());
    const std::int64_t next = app->GetTime().FrameCount() + 1;
    const Engine::Vector2 from = Pixel(cells.front());
    const Engine::Vector2 to = Pixel(cells.back());
    std::ostringstream script;
    script << next << " down " << from.x << " " << from.y << "\n"
           << next + 1 << " move " << to.x << " " << to.y << "\n"
           << next + 3 << " up " << to.x << " " << to.y << "\n";
    std::string error;
    auto parsed = Engine::InputScript::Parse(script.str(), error);
    ASSERT_TRUE(parsed) << error;
    app->SetInputScript(std::move(*parsed));
    Steps(3);
    EXPECT_EQ(board->m_LabWordPreview->GetText(), word);
    EXPECT_FLOAT_EQ(board->m_LabWordPreview->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(list->m_LabWordPreview->Alpha(), 0.0f);
    Steps(1);
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900));
    Seconds(0.5f);
    const auto* info = board->Find(word);
    EXPECT_EQ(list->GainWords().size(), 1u) << word;
    EXPECT_TRUE(info->LabQuotes->m_TxtWord->Visible());
    info->LabQuotes->FireClick();
    ExpectDefinitionOnPanel(list->WidgetDictionary(), word);
    list->CheckCloseWidgetDic();
    Seconds(0.5f);

    ASSERT_TRUE(board->Figure().Loaded());
    EXPECT_TRUE(board->Figure().Visible());
    bus->Fire(Game::Signal::UIPanelSwitchWindowSignal(true));
    Steps(2);
    EXPECT_FALSE(board->Figure().Visible());
    bus->Fire(Game::Signal::UIPanelSwitchWindowSignal(false));
    Steps(2);
    EXPECT_TRUE(board->Figure().Visible());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
