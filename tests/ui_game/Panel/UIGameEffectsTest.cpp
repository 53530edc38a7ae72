// The game panel's effects where they stand (the prop bursts, the pop gift's feathers, the bonus
// reward's glow), the parrot button's look, the theme title of a long word and the coin marks of a
// daily answer list.
#include "GameFixture.h"
#include "data/Config/ConfigController.h"
#include "data/Entity/DailyDataController.h"
#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "ui/Loader.h"
#include "ui/TextField.h"
#include "ui_shell/ItemEx/ThemeWidgets.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"

#include <map>
#include <string>

namespace
{
using Game::Signal::UICollectBonusSignal;

bool Emitting(const Game::UI::ItemEx::HostedEffect& effect)
{
    return effect.Playing();
}

// The references of every asset the asset system holds, by key.
std::map<std::string, int> ReferencesByKey(const Framework::ABSystem::AssetBundleSystem& assets)
{
    std::map<std::string, int> references;
    for (const auto& asset : assets.Assets())
    {
        if (asset->References() > 0)
        {
            references[asset->AssetPath()] += asset->References();
        }
    }
    return references;
}

// "key: before -> after" for every key whose references differ; empty when none does.
std::string Differences(const std::map<std::string, int>& before, const std::map<std::string, int>& after)
{
    std::map<std::string, std::pair<int, int>> both;
    for (const auto& [key, count] : before)
    {
        both[key].first = count;
    }
    for (const auto& [key, count] : after)
    {
        both[key].second = count;
    }
    std::string text;
    for (const auto& [key, counts] : both)
    {
        if (counts.first != counts.second)
        {
            text += key + ": " + std::to_string(counts.first) + " -> " + std::to_string(counts.second) + "\n";
        }
    }
    return text;
}

Game::Signal::TutorialSignal GotIt(int number)
{
    Game::Signal::TutorialSignal signal;
    signal.TutorialType = Game::Signal::TutorialType::Prop;
    signal.TutorialNo = number;
    signal.IsGotIt = true;
    return signal;
}
} // namespace

// A confirmed prop tutorial bursts in the button of its prop; each burst goes once it has played.
TEST_F(GameFixture, AConfirmedPropBurstsInItsButtonAndTheBurstGoesWhenItHasPlayed)
{
    ReachLevel(30);
    StartLevel(30);
    Game::UI::Panel::UIGame* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GainEffectsPlaying(), 0u);
    for (int number : {102, 202, 302})
    {
        bus->Fire(GotIt(number));
    }
    Steps(1);
    EXPECT_EQ(panel->GainEffectsPlaying(), 3u);
    // A step that is not a confirmation bursts nothing.
    Game::Signal::TutorialSignal shown = GotIt(101);
    bus->Fire(shown);
    shown = GotIt(102);
    shown.IsGotIt = false;
    bus->Fire(shown);
    EXPECT_EQ(panel->GainEffectsPlaying(), 3u);
    Seconds(1.5f);
    EXPECT_EQ(panel->GainEffectsPlaying(), 0u) << "every burst has played and gone";
}

// A burst that has played and gone gives back what it asked the asset system for, its pictures
// included: bursting the three prop buttons again and again leaves every key's references where
// they were.
TEST_F(GameFixture, APlayedOutBurstGivesItsPicturesBack)
{
    ReachLevel(30);
    StartLevel(30);
    Game::UI::Panel::UIGame* panel = Panel();
    ASSERT_NE(panel, nullptr);
    auto& assets = Get<Framework::ABSystem::AssetBundleSystem>();
    // A first round loads what the bursts share with nothing else.
    for (int round = 0; round < 4; ++round)
    {
        const std::map<std::string, int> before = ReferencesByKey(assets);
        for (int number : {102, 202, 302})
        {
            bus->Fire(GotIt(number));
        }
        Steps(1);
        ASSERT_EQ(panel->GainEffectsPlaying(), 3u);
        Seconds(1.5f);
        ASSERT_EQ(panel->GainEffectsPlaying(), 0u);
        Steps(2);
        if (round > 0)
        {
            const std::string kept = Differences(before, ReferencesByKey(assets));
            EXPECT_TRUE(kept.empty()) << "round " << round << " kept references:\n" << kept;
        }
    }
}

// The pop gift carries its drifting feathers in "GpPartTrail" for as long as the panel lives; the
// bonus reward lights "Gp_Full" of the bonus button when the 25th bonus word arrives.
TEST_F(GameFixture, FeathersInThePopGiftAndTheGlowOfTheBonusReward)
{
    StartLevel(1);
    Game::UI::Panel::UIGame* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->PopGiftFeathers().Object(), nullptr);
    EXPECT_EQ(panel->PopGiftFeathers().Holder(), panel->m_WidgetPopGift->m_GpPartTrail);
    EXPECT_TRUE(Emitting(panel->PopGiftFeathers()));

    EXPECT_EQ(panel->BonusRewardGlow().Object(), nullptr) << "no glow before a reward";
    for (int i = 0; i < 24; ++i)
    {
        bus->Fire(UICollectBonusSignal("BONUS" + std::to_string(i)));
    }
    EXPECT_EQ(panel->BonusRewardGlow().Object(), nullptr);
    bus->Fire(UICollectBonusSignal("BONUS24"));
    ASSERT_NE(panel->BonusRewardGlow().Object(), nullptr);
    EXPECT_EQ(panel->BonusRewardGlow().Holder(), panel->m_BtnWordLib->m_Gp_Full);
    Steps(1);
    EXPECT_TRUE(Emitting(panel->BonusRewardGlow()));

    bus->Fire(Game::Signal::GameReturnMainSignal{});
    bus->Fire(Game::Signal::UISignal(Game::UI::UIController::UI_GAME, Framework::UI::EState::EClose));
    EXPECT_EQ(panel->PopGiftFeathers().Object(), nullptr) << "the panel's effects go with it";
    EXPECT_EQ(panel->BonusRewardGlow().Object(), nullptr);
    Steps(2);
}

// The parrot button looks selected while the parrot speaks: its selected icon is its own icon and its
// round background shows the theme's pressed picture; not selected, the normal one.
TEST_F(GameFixture, TheParrotButtonsLookFollowsTheParrot)
{
    ReachLevel(8);
    StartLevel(8);
    Game::UI::Panel::UIGame* panel = Panel();
    ASSERT_NE(panel, nullptr);
    auto* button = panel->m_BtnParrot;
    auto* background = dynamic_cast<Game::UI::ItemEx::UI_theme_Btn1Bg*>(button->m_BtnAdGold);
    ASSERT_NE(background, nullptr);
    ASSERT_FALSE(background->IconClick().empty());
    ASSERT_NE(background->IconClick(), background->IconNormal());
    const std::string pressed = toolkit.GetItemURL("PkgCommon", background->IconClick());
    const std::string normal = toolkit.GetItemURL("PkgCommon", background->IconNormal());
    EXPECT_EQ(background->m_iconbgNormal->URL(), normal) << "not selected at the show";

    // The level's parrot word speaks: the look turns selected.
    std::string word;
    ASSERT_FALSE(NextAnswer(&word).empty());
    level->SaveParrotWord(word);
    bus->Fire(Game::Signal::ParrotSignal{static_cast<int>(Game::Signal::ParrotShowStatus::ShowClue)});
    EXPECT_EQ(button->m_Selected->SelectedIndex(), 1);
    EXPECT_EQ(background->m_iconbgNormal->URL(), pressed);
    EXPECT_EQ(button->m_iconSelected->URL(), button->GetIcon());
    bus->Fire(Game::Signal::ParrotSignal{static_cast<int>(Game::Signal::ParrotShowStatus::Hide)});
    EXPECT_EQ(button->m_Selected->SelectedIndex(), 0);
    EXPECT_EQ(background->m_iconbgNormal->URL(), normal);
    EXPECT_FALSE(button->Visible()) << "the parrot button itself is never shown";
}

// A word the word table does not describe gives the parrot nothing to say: it does not come in, and
// the button keeps its look.
TEST_F(GameFixture, TheParrotSaysNothingForAWordWithoutDescription)
{
    StartLevel(1);
    Game::UI::Panel::UIGame* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Get<Game::Config::ConfigController>().GetWordDesc("QZXQ", true), "");
    level->SaveParrotWord("QZXQ");
    bus->Fire(Game::Signal::ParrotSignal{static_cast<int>(Game::Signal::ParrotShowStatus::ShowClue)});
    Seconds(0.5f);
    EXPECT_FALSE(List()->IsParrotShow());
    EXPECT_FALSE(List()->m_WidgetNormalParrot->Visible());
    EXPECT_EQ(panel->m_BtnParrot->m_Selected->SelectedIndex(), 0);
}

// The theme title: one word a line; five points less a letter beyond twelve, but never below the
// floor, and a word too long for the box at the floor is broken over lines that fit it.
TEST_F(GameFixture, TheThemeTitleStaysLegibleInsideItsBox)
{
    StartLevel(1);
    Game::UI::Panel::UIGame* panel = Panel();
    ASSERT_NE(panel, nullptr);
    Gui::TextField* field = Game::UI::UIExtensions::GetTitleObj(*panel->m_WidgetEnter);
    ASSERT_NE(field, nullptr);
    const int initial = panel->InitEnterThemeFontSize;
    ASSERT_GT(initial, Game::UI::Panel::UIGame::MinThemeFontSize);
    struct Case
    {
        std::string theme;
        int size;
    };
    const std::string fifteen(15, 'W');
    const std::string forty(40, 'W');
    for (const Case& c :
         {Case{"SPRING IN TOWN", initial}, Case{std::string(12, 'W'), initial}, Case{fifteen, initial - 15},
          Case{forty, Game::UI::Panel::UIGame::MinThemeFontSize}})
    {
        SCOPED_TRACE(c.theme);
        panel->SetThemName(c.theme);
        EXPECT_EQ(field->FontSize(), c.size);
        EXPECT_LE(field->TextSize().x, field->Width() + 0.5f) << "the title stays inside its box";
    }
    // The forty letters are all there, over several lines.
    std::string letters;
    for (char ch : panel->m_WidgetEnter->GetText())
    {
        if (ch != '\n')
        {
            letters += ch;
        }
    }
    EXPECT_EQ(letters, forty);
    const std::string shown = panel->m_WidgetEnter->GetText();
    EXPECT_GT(std::count(shown.begin(), shown.end(), '\n'), 1);
    panel->SetThemName("SPRING IN TOWN");
    EXPECT_EQ(panel->m_WidgetEnter->GetText(), "SPRING\nIN\nTOWN\n");
}

// A board-only daily challenge: the day's remaining marks sit on letter slots of its answers; a found
// answer's marks pay five coins each and lower the day's number; a numbered level has none.
TEST_F(GameFixture, CoinMarksOfADailyAnswerListPayWhenTheirWordIsFound)
{
    StartLevel(1);
    EXPECT_TRUE(List()->PointGolds(List()->FullWords().front()).empty());
    bus->Fire(Game::Signal::GameReturnMainSignal{});
    bus->Fire(Game::Signal::UISignal(Game::UI::UIController::UI_GAME, Framework::UI::EState::EClose));
    Steps(2);

    auto& days = Get<Game::Entity::DailyDataController>();
    days.SetFristDailyInfo();
    const int before = days.GetCurrentRemainCoinNum();
    ASSERT_GT(before, 0);
    LeaveHome();
    Game::Signal::GameStartSignal daily(1, Game::GameType::Daily, false);
    daily.StartDate = days.GetTodayDailyInfo().DailyDate.ToDateText();
    bus->Fire(daily);
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 900)) << DebugState();
    ASSERT_NE(List(), nullptr);
    std::size_t marks = 0;
    std::size_t letters = 0;
    for (const std::string& word : List()->FullWords())
    {
        letters += word.size();
        for (const auto& [index, mark] : List()->PointGolds(word))
        {
            ++marks;
            EXPECT_LT(index, static_cast<int>(word.size()));
            EXPECT_EQ(mark->Parent(), List()->Strip(word)) << "on its word's strip";
        }
    }
    EXPECT_EQ(marks, std::min<std::size_t>(letters, static_cast<std::size_t>(before)));

    // Find answers until one with marks has been found.
    const std::int64_t coins = player->Coin();
    std::size_t paid = 0;
    for (int i = 0; i < 12 && paid == 0; ++i)
    {
        std::string word;
        if (NextAnswer(&word).empty())
        {
            break;
        }
        paid = List()->PointGolds(word).size();
        FindOneAnswer();
        Seconds(0.5f);
        EXPECT_TRUE(List()->PointGolds(word).empty()) << word;
    }
    ASSERT_GT(paid, 0u) << "some found answer carried a mark";
    EXPECT_EQ(player->Coin(), coins + 5 * static_cast<std::int64_t>(paid));
    EXPECT_EQ(days.GetCurrentRemainCoinNum(), before - static_cast<int>(paid));
}
