// The game panel's life cycle: its subscriptions, its entrance for a level or a daily challenge, its
// close, and the forwarding to its parts.
#include "ui_game/Panel/UIGame.h"

#include "data/Config/ConfigController.h"
#include "data/Entity/DailyDataController.h"
#include "data/Entity/GlobalConst.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Signal/Signals.h"
#include "di/Container.h"
#include "di/SignalBus.h"
#include "gameplay/Controllers/AudioController.h"
#include "gameplay/Controllers/TutorialController.h"
#include "gameplay/UI/UIMainData.h"
#include "ui/Root.h"
#include "ui/TextField.h"
#include "ui/Toolkit.h"
#include "ui/Transition.h"
#include "ui_game/ItemEx/UI_WidgetCustomTxt.h"
#include "ui_game/ItemEx/UI_WidgetGetIt.h"
#include "ui_game/ItemEx/UI_WidgetWorldVerList.h"
#include "ui_game/PkgGame/UI_WidgetBonus.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/ItemEx/UI_CommonDailyItem.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"

#include <algorithm>
#include <sstream>

namespace Game::UI::Panel
{
namespace
{
// Runs one game panel from creation to close. OnCreate records the layout's resting positions,
// subscribes to the signals and attaches the parts; OnShow then sets pages, music and content by
// game mode and may run again for a later level. The entrance transition ends in EntryComplete,
// which turns the panel to its next page and scales the answer list in. Props, praise, result,
// offers and parrots are left to the parts, while this class holds the top bar they work with and
// decides what its return button does. OnClose ends _life, after which guarded callbacks do
// nothing.
constexpr const char* SoundGameStart = "Assets/AssetBundle/Audio/game_start.ogg";
constexpr const char* ResultSounds[] = {"Assets/AssetBundle/Audio/game_suc_yanhua.ogg",
                                        "Assets/AssetBundle/Audio/reward_slider_up.ogg",
                                        "Assets/AssetBundle/Audio/reward_slider_full.ogg",
                                        "Assets/AssetBundle/Audio/reward_slider_full_particles.ogg"};
} // namespace

UIGame::UIGame() = default;
UIGame::~UIGame() = default;

// Must run before OnCreate, which already uses the signal bus and the shared controllers. The
// optional collaborators may stay null, so the methods below test them before use. The parts take
// their own collaborators from the same injector.
void UIGame::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_globalDataController);
    in(_levelDataController);
    in(_audioController, Di::Optional);
    in(_configController);
    in(_globalUiController);
    in(_tutorialController, Di::Optional);
    in(_diContainer);
    in(_dailyDataController, Di::Optional);
    _routines.Inject(in);
    _propBar.Inject(in);
    _praise.Inject(in);
    _bonusWords.Inject(in);
    _result.Inject(in);
    _offers.Inject(in);
    _parrots.Inject(in);
}

// The cast gives null when the view's widget is missing or of another class, so callers test the
// result before they use it.
ItemEx::UI_WidgetWorldVerList* UIGame::AnswerList() const
{
    return dynamic_cast<ItemEx::UI_WidgetWorldVerList*>(m_WidgetVer);
}

ItemEx::UI_WidgetGetIt* UIGame::TipBubble() const
{
    return dynamic_cast<ItemEx::UI_WidgetGetIt*>(m_WidgetNewProp);
}

ItemEx::UI_WidgetCustomTxt* UIGame::Banner() const
{
    return dynamic_cast<ItemEx::UI_WidgetCustomTxt*>(m_WidgetCustom_Txt);
}

// ---- Life cycle

void UIGame::OnCreate(std::shared_ptr<Framework::UI::IUIData> data)
{
    Gui::Toolkit& toolkit = *GetToolkit();
    const float notch = UIExtensions::HeightLiuHai(toolkit);
    // The notch is added once, at creation. Adding it at a show would push both groups further
    // down with every level.
    m_GroupLevel->SetY(m_GroupLevel->Y() + notch);
    m_WidgetVer->SetY(m_WidgetVer->Y() + notch);
    // The buttons of the bottom area follow the foot of the screen by their relations; the group
    // moves them all by the bottom offset of each show.
    _bottomY = m_GroupBottom->Y();
    // Resting heights, like the bottom group's: OnShow sets them plus an offset instead of moving
    // the current Y, so repeated shows do not drift.
    _boundsY = m_WidgetBonus->Y();
    _goldTipY = m_WidgetGoldTip->Y();

    Di::SignalBus& bus = *_signalBus;
    // The handlers capture this, so the connections are kept in the list that OnClose clears.
    _connections.push_back(
        bus.Subscribe<Signal::UIStartSignal>([this](const auto& s) { OnUIStartHandler(s); }));
    _connections.push_back(
        bus.Subscribe<Signal::GameEndSignal>([this](const auto& s) { OnGameEndSignalHandler(s); }));
    _connections.push_back(
        bus.Subscribe<Signal::UILockSignal>([this](const auto& s) { OnLockSignalHandler(s); }));
    _connections.push_back(bus.Subscribe<Signal::UICorrectWordMoveStartSignal>(
        [this](const auto& s) { OnCorrectWordAnimStart(s); }));
    _connections.push_back(bus.Subscribe<Signal::UICorrectWordMoveEndSignal>([this](const auto& s)
                                                                             { OnCorrectWordAnimEnd(s); }));
    _connections.push_back(
        bus.Subscribe<Signal::UIPanelSwitchWindowSignal>([this](const auto& s) { onGamePanelSwitch(s); }));
    _connections.push_back(
        bus.Subscribe<Signal::ParrotSignal>([this](const auto& s) { OnParrotHandler(s); }));

    m_WidgetGoldTip->SetSortingOrder(9999);
    m_WidgetNewProp->SetSortingOrder(9998);
    // Relative to the bonus widget, so the button stays one step above it whatever order the
    // layout gives that widget.
    m_BtnWordLib->SetSortingOrder(m_WidgetBonus->SortingOrder() + 1);
    PreLoadResultAudio();

    UIExtensions::OnClickSet(
        *m_BtnWordLib, [this] { onBtnWordLib(); }, true);
    // The mode has to be known before AttachParts, which hands it to the parts. With data of
    // another type the mode keeps the value it had.
    if (auto game = std::dynamic_pointer_cast<UIGameData>(data))
    {
        _eGameMode = game->EGameMode;
    }
    AttachParts();
    _widgetPanelTop = _globalUiController->ShowPanelTopWidget(EWidgetTopType::EGame);
    if (_tutorialController != nullptr &&
        _tutorialController->HasTutorial(_levelDataController->Id(), _eGameMode))
    {
        if (_widgetPanelTop != nullptr)
        {
            _widgetPanelTop->DisableAllButtons();
        }
        // The level begins locked for its tutorial. OnUIStartHandler fires the same signal with
        // true later, and in a numbered level it enables the top bar's buttons again.
        _signalBus->Fire(Signal::GameLockSignal(false));
    }
    if (Gui::TextField* title = UIExtensions::GetTitleObj(*m_WidgetEnter))
    {
        // Read before SetThemName changes the field: later names start from this size, not from
        // the one the previous name was shrunk to.
        InitEnterThemeFontSize = title->FontSize();
    }
    // The buttons fade out under the result and back when it is taken back.
    std::vector<Gui::Object*> faded = {m_BtnWordLib, m_BtnSearch, m_BtnAD, m_BtnLimitGift};
    if (_eGameMode == GameType::Common)
    {
        faded.insert(faded.end(), {m_BtnParrot, m_BtnTip, m_BtnReset, m_PropBg2, m_PropBg3});
        if (_widgetPanelTop != nullptr)
        {
            // These two buttons belong to the top bar, which outlives the panel, so OnClose has to
            // undo their fade as well.
            faded.insert(faded.end(), {_widgetPanelTop->m_BtnLevelC, _widgetPanelTop->m_BtnReturn});
        }
    }
    // Buttons that the layout lacks are null here and are dropped, so the result flow gets real
    // objects only.
    faded.erase(std::remove(faded.begin(), faded.end(), nullptr), faded.end());
    _result.SetFadedObjects(std::move(faded));
    m_WidgetGoldTip->SetVisible(false);
    m_WidgetBonus->SetVisible(false);
    m_WidgetCorrectWordFrist_scale->SetVisible(false);
    m_TutorialMask->SetVisible(false);
}

// Gives the parts the view and the mode, and connects them through hooks, so that no part has to
// know another: the level's end stops the praise timers, a result taken back restores the return,
// and gained props refresh the prop bar.
void UIGame::AttachParts()
{
    _propBar.Attach(*this, _eGameMode);
    _praise.Attach(*this);
    _bonusWords.Attach(*this, _eGameMode);
    GameResultFlow::Hooks result;
    // A function rather than the pointer itself, because _widgetPanelTop is assigned anew at shows
    // and window switches.
    result.topBar = [this] { return _widgetPanelTop; };
    result.levelEnded = [this]
    {
        _praise.StopPraiseTimer();
        _praise.StopNudge();
    };
    result.resultTakenBack = [this]
    {
        _praise.ResetNudgeCount();
        // While the result showed, the return button closed it; now it has to leave the level
        // again.
        BindReturn();
    };
    _result.Attach(*this, *this, _eGameMode, std::move(result));
    GameOffers::Hooks offers;
    offers.propsGained = [this](int button)
    {
        _propBar.ShowGainEff(button);
        _propBar.ShowProps();
    };
    _offers.Attach(*this, _eGameMode, std::move(offers));
    GameParrots::Hooks parrots;
    parrots.buttonLook = [this](bool speaking) { _propBar.ChangeBtnParrotBg(speaking); };
    _parrots.Attach(*this, _eGameMode, std::move(parrots));
}

// The prop bar checks its buttons first; the nudge then starts only if the search button is
// visible after that.
void UIGame::CheckPropButtons()
{
    _propBar.CheckPropButtons();
    if (m_BtnSearch->Visible())
    {
        _praise.StartNudge();
    }
}

void UIGame::OnShow(std::shared_ptr<Framework::UI::IUIData> data)
{
    // Keeps a leaving transition that is still playing from closing the panel under the new level.
    _leaving = false;
    if (_tutorialController != nullptr)
    {
        _tutorialController->WordLibButton = m_BtnWordLib;
    }
    // Y grows downwards: with a banner the three widgets rise by 120, without one they sit 10
    // below their layout place. A resting Y of 1000 becomes 880 or 1010.
    const float offset = _globalDataController->ShowBanner() ? -120.0f : 10.0f;
    m_GroupBottom->SetY(_bottomY + offset);
    m_WidgetBonus->SetY(_boundsY + offset);
    m_WidgetGoldTip->SetY(_goldTipY + offset);
    _propBar.ChangeBtnParrotBg(false);

    // Accepts null, which is also what the calls below pass when there is no answer list.
    const auto setPage = [](Gui::Controller* controller, int page)
    {
        if (controller != nullptr)
        {
            controller->SetSelectedIndex(page);
        }
    };
    PkgGame::UI_WidgetEnter* enter = m_WidgetEnter;
    auto* list = AnswerList();
    // Modes that share a panel page still differ in the answer list: Photo and Quotes both use
    // panel page 2, with list pages 2 and 4, while Parrot and Daily use panel page 1, with list
    // pages 3 and 1.
    switch (_eGameMode)
    {
    case GameType::Common:
        setPage(enter->m_CState, 0);
        setPage(m_CGameMode, 0);
        setPage(list != nullptr ? list->m_CState : nullptr, 0);
        NormalShow();
        break;
    case GameType::Photo:
    case GameType::Quotes:
        setPage(enter->m_CState, 1);
        setPage(m_CGameMode, 2);
        setPage(list != nullptr ? list->m_CState : nullptr, _eGameMode == GameType::Photo ? 2 : 4);
        DailyShow();
        break;
    case GameType::Parrot:
    case GameType::Daily:
        setPage(enter->m_CState, 1);
        setPage(m_CGameMode, 1);
        setPage(list != nullptr ? list->m_CState : nullptr, _eGameMode == GameType::Parrot ? 3 : 1);
        DailyShow();
        break;
    default:
        break;
    }
    // A numbered level shown over the last one's result: the result is taken back now, whoever
    // started the level (the result's own call after this finds nothing left to do).
    if (m_CState->SelectedIndex() == 2)
    {
        // Has to come before the page is set to 0 below, which would wipe out the sign that a
        // result is showing.
        HideResultAfter();
    }
    _praise.StartPraiseTimer();
    if (_audioController != nullptr)
    {
        const auto theme = _configController->GetCurThemeConfigData();
        // Without a theme configuration track 1 plays; a gamebgmid of 3 plays bg_game3.ogg.
        const int music = theme != nullptr ? theme->gamebgmid : 1;
        _audioController->PlayMusic("Assets/AssetBundle/Audio/bg_game" + std::to_string(music) + ".ogg",
                                    true);
        _audioController->PlayAudio(SoundGameStart, false);
    }
    m_CState->SetSelectedIndex(0);
    // An entrance still playing from an earlier show is stopped first, so the transition starts
    // afresh for this level.
    m_EffEnterTip->Stop(true, false);
    if (list != nullptr)
    {
        list->StopEnterScaleEff();
    }
    m_EffEnterTip->Play([this] { EntryComplete(); });

    if (auto game = std::dynamic_pointer_cast<UIGameData>(data))
    {
        _gameData = game;
        std::string theme;
        // Photo and Quotes set no name on the entrance, and their answer list is shown with an
        // empty theme.
        if (_eGameMode == GameType::Common || _eGameMode == GameType::Parrot || _eGameMode == GameType::Daily)
        {
            theme = game->NetTheme;
            SetThemName(theme);
        }
        if (list != nullptr)
        {
            const Gui::Root& root = GetToolkit()->GetRoot();
            // The list is given the centre of the word button as a screen point with y counted
            // from the bottom. The centre goes from button to root to global space and is then
            // flipped: on a screen 1920 high, a global y of 1700 becomes 220.
            const Gui::Vec2 centre =
                m_BtnWordLib->LocalToRoot({m_BtnWordLib->Width() * 0.5f, m_BtnWordLib->Height() * 0.5f});
            const Gui::Vec2 global = root.RootToGlobal(centre);
            const Engine::Vector3 bonus{global.x, root.ScreenSize().y - global.y, 0};
            // Copied for the lambda, which WhenReverted may run after OnShow has returned.
            const GameType mode = _eGameMode;
            // Over the last level's result the new list waits until the reversal has ended.
            _result.WhenReverted([list, theme, game, bonus, mode]
                                 { list->OnShow(theme, game, bonus, mode, true); });
        }
    }
    m_WidgetPraiseTip->SetVisible(false);
    ShowProps();
    _offers.ShowAtLevelStart();
}

void UIGame::NormalShow()
{
    _propBar.PropButtonsAtShow();
    // Asked for at every level, since a window switch may have put up a bar of another type.
    // BindReturn comes after it, to reach the bar just given.
    _widgetPanelTop = _globalUiController->ShowPanelTopWidget(EWidgetTopType::EGame);
    BindReturn();
    if (_tutorialController != nullptr &&
        _tutorialController->HasTutorial(_levelDataController->Id(), _eGameMode) &&
        _widgetPanelTop != nullptr)
    {
        // Repeated here because OnCreate checked only the level the panel was created for.
        _widgetPanelTop->DisableAllButtons();
    }
    _propBar.ShowPrices();
    ShowProps();
    _bonusWords.LoadLevelWords();
}

void UIGame::DailyShow()
{
    _propBar.ShowPrices();
    // The month of the selected day (a past day of the calendar too) and its day badges.
    if (_dailyDataController != nullptr)
    {
        m_WidgetEnter->m_Txt_Month->SetText(_dailyDataController->GetTodayDailyInfo().DailyDate.MonthName());
    }
    for (Gui::Label* item : {m_WidgetEnter->m_ItemDaily, m_WidgetVer->m_ItemDaily})
    {
        // Both the entrance and the answer list carry a day badge; a label that is no badge gives
        // null and is skipped.
        if (ItemEx::UI_CommonDailyItem* badge = ItemEx::AsCommonDailyItem(item))
        {
            // The badge comes with the view rather than from the container, so it gets its
            // collaborators here, before it is shown.
            _diContainer->Inject(*badge);
            badge->Show(false);
        }
    }
    _widgetPanelTop = _globalUiController->ShowPanelTopWidget(EWidgetTopType::EShopAndReturn);
    BindReturn();
}

// Acts on the bar held at this moment, so NormalShow, DailyShow and the window switch call it
// after storing a new one. It replaces whatever the return button did before, such as closing the
// result.
void UIGame::BindReturn()
{
    if (_widgetPanelTop != nullptr)
    {
        // The top bar outlives the panel: a return pressed once the panel has gone does nothing.
        _widgetPanelTop->SetBtnReturnCallback(_life.Guard([this] { onBtnReturn(); }));
    }
}

// Called when the entrance transition ends. The page changes even without an answer list; the tips
// and the list's own animation need one.
void UIGame::EntryComplete()
{
    m_CState->SetSelectedIndex(1);
    auto* list = AnswerList();
    if (list == nullptr)
    {
        return;
    }
    if (_eGameMode == GameType::Parrot)
    {
        // The clue parrot comes in with the first answer's first clue.
        list->PlayEnterScaleEff(_life.Guard(
            [this]
            {
                // The list is looked up again when the animation ends instead of being captured,
                // and may be null by then.
                if (auto* shown = AnswerList())
                {
                    shown->ShowWidgetParrot(_levelDataController->GetClues(), false);
                }
            }));
        return;
    }
    // Picture and quotation challenges explain themselves once per player, at the first entry.
    if (_eGameMode == GameType::Photo && _globalDataController->TryEnterGameOfPhoto())
    {
        // The Try call stands behind the mode test, so entering another mode does not use up this
        // mode's single showing.
        _globalUiController->AddTip(GlobalConst::FristEnterPhotoTip, true);
    }
    else if (_eGameMode == GameType::Quotes && _globalDataController->TryEnterGameOfQuotes())
    {
        _globalUiController->AddTip(GlobalConst::FristEnterQuotesTip, true);
    }
    list->PlayEnterScaleEff({});
}

void UIGame::OnLanguage()
{
    // A daily challenge is titled with its day, not with the content's number.
    if (_levelDataController->GameType() != GameType::Common && _dailyDataController != nullptr)
    {
        static constexpr const char* Months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
        const Helpers::DateTime& date = _dailyDataController->GetTodayDailyInfo().DailyDate;
        // The month indexes the table as Month - 1, so only 1 to 12 are accepted: month 3, day 14
        // reads "MAR 14". Another value falls through to the numbered title below.
        if (date.Month >= 1 && date.Month <= 12)
        {
            m_TxtM_Level->SetText(std::string(Months[date.Month - 1]) + " " + std::to_string(date.Day));
            return;
        }
    }
    // The template is set again before the variable is filled, because a dated title may have
    // replaced it. For level 27 the text becomes "LEVEL 27".
    m_TxtM_Level->SetText("LEVEL {value=1}");
    m_TxtM_Level->SetVar("value", std::to_string(_levelDataController->Id())).FlushVars();
}

// Puts each word of the theme on its own line and fits the longest one in two stages: the font
// size first shrinks with the letter count, down to a floor; if the measured text is still too
// wide, the words themselves are broken.
void UIGame::SetThemName(const std::string& theme)
{
    std::vector<std::string> pieces;
    std::string piece;
    std::istringstream in(theme);
    while (std::getline(in, piece, ' '))
    {
        pieces.push_back(piece);
    }
    // getline yields no piece for an empty text or after a final space, so the empty last piece is
    // added by hand: "RED " gives "RED" and a blank line.
    if (theme.empty() || theme.back() == ' ')
    {
        pieces.emplace_back();
    }
    std::string title;
    std::size_t longest = 0;
    for (const std::string& p : pieces)
    {
        title += p + "\n";
        longest = std::max(longest, p.size());
    }
    Gui::TextField* field = UIExtensions::GetTitleObj(*m_WidgetEnter);
    if (field != nullptr)
    {
        // Above the threshold the size is the initial one plus 60, less 5 per letter, which equals
        // the initial size at 12 letters. From 100, a word of 16 letters gets 100 - 80 + 60 = 80.
        const int size = static_cast<int>(longest) > GlobalConst::THEMENAME_FONT_CHANGE
                             ? InitEnterThemeFontSize - 5 * static_cast<int>(longest) + 60
                             : InitEnterThemeFontSize;
        // Five points less a letter would leave a long word unreadable: the size stops at a floor.
        field->SetFontSize(std::max(size, std::min(MinThemeFontSize, InitEnterThemeFontSize)));
    }
    // Set after the font size and before the check below, because TextSize measures the text the
    // field holds now.
    m_WidgetEnter->SetTitle(title);
    // Stops when there is no field or no width to fit, when the text fits already, or when no word
    // has two letters to separate. Past this point the letter width is above zero and can be
    // divided by.
    if (field == nullptr || field->Width() <= 0 || field->TextSize().x <= field->Width() || longest < 2)
    {
        return;
    }
    // A word still wider than the box at the floor is broken over lines that fit it.
    const float perLetter = field->TextSize().x / static_cast<float>(longest);
    // Uses the average letter width of the longest word, and takes at least 1 so that the loop
    // below advances. A text 600 wide with 12 letters has 50 per letter; a field 420 wide then
    // fits 8, and the word becomes lines of 8 and 4.
    const std::size_t fit = std::max<std::size_t>(1, static_cast<std::size_t>(field->Width() / perLetter));
    std::string broken;
    for (const std::string& p : pieces)
    {
        // An empty piece passes the test once, at 0, so its blank line is kept.
        for (std::size_t at = 0; at < p.size() || (at == 0 && p.empty()); at += fit)
        {
            broken += p.substr(at, fit) + "\n";
            if (p.empty())
            {
                break;
            }
        }
    }
    m_WidgetEnter->SetTitle(broken);
}

// Stops what runs on time but keeps the subscriptions, the parts and _life, so the panel can be
// shown again; only OnClose gives those up.
void UIGame::OnHide(std::shared_ptr<Framework::UI::IUIData>)
{
    StopRoutines();
    _propBar.DropTutorialPropButton();
    if (auto* list = AnswerList())
    {
        list->OnHide();
    }
}

void UIGame::OnClose(std::shared_ptr<Framework::UI::IUIData>)
{
    StopRoutines();
    _propBar.DropTutorialPropButton();
    // Ended before the parts are closed, so a return press or a leaving transition that reports
    // during the teardown finds nothing to do.
    _life.End();
    _result.Close();
    // The top bar outlives the panel: its buttons come back from the result's fade.
    if (_widgetPanelTop != nullptr)
    {
        for (Gui::Object* button : {static_cast<Gui::Object*>(_widgetPanelTop->m_BtnLevelC),
                                    static_cast<Gui::Object*>(_widgetPanelTop->m_BtnReturn)})
        {
            if (button != nullptr)
            {
                // The fade is killed first; a tween still running would overwrite the alpha set
                // next.
                GetToolkit()->Tweens().Kill(button, false);
                button->SetAlpha(1.0f);
            }
        }
        _widgetPanelTop->SetTouch(true);
    }
    if (ItemEx::UI_WidgetGetIt* bubble = TipBubble())
    {
        bubble->Hide();
    }
    // Dropped before the remaining parts close, so that no signal is forwarded to a closed one.
    _connections.clear();
    _propBar.Close();
    _bonusWords.Close();
    _offers.Close();
    _parrots.Close();
}

// Shared by hiding and closing: ends the praise timers, the banner and the pending delays, and
// leaves the parts attached.
void UIGame::StopRoutines()
{
    _praise.Stop();
    _result.StopBanner();
    _bonusWords.StopDelays();
    _routines.StopDelays();
}

// Acts as a press of the top bar's return button. It is ignored while the bar takes no touches, as
// during the last answer's flight, so it cannot get round that lock.
void UIGame::OnBackClick()
{
    if (_widgetPanelTop == nullptr || !_widgetPanelTop->Touchable())
    {
        return;
    }
    // Whatever the return button carries now (the result's close, or the way home).
    _widgetPanelTop->m_BtnReturn->FireClick();
}

// Leaves the level for the main or the daily panel. The target panel is asked for at once, while
// this one still plays its leaving transition and closes at the end of it. A level with a tutorial
// cannot be left this way.
void UIGame::onBtnReturn()
{
    if (_tutorialController != nullptr &&
        _tutorialController->HasTutorial(_levelDataController->Id(), _eGameMode))
    {
        return;
    }
    _parrots.ParrotCon(false);
    Di::SignalBus* bus = _signalBus;
    // The panel closes when its leaving transition ends, unless a level started meanwhile has shown
    // it again (then it stays, for that level) or it has gone already.
    _leaving = true;
    m_EffBackMain->Play(_life.Guard(
        [this, bus]
        {
            if (_leaving)
            {
                bus->Fire(Signal::UISignal(UIController::UI_GAME, Framework::UI::EState::EClose));
            }
        }));
    // A numbered level goes back to the main panel, with its return animation requested; the other
    // modes go back to the daily panel.
    if (_levelDataController->GameType() == GameType::Common)
    {
        auto main = std::make_shared<UIMainData>();
        main->IsBackMainAnim = true;
        bus->Fire(Signal::UISignal(UIController::UI_MAIN, Framework::UI::EState::EShow, main));
    }
    else
    {
        bus->Fire(Signal::UISignal(UIController::UI_DAILY, Framework::UI::EState::EShow));
    }
    bus->Fire(Signal::GameReturnMainSignal{});
}

// ---- Signals

void UIGame::OnLockSignalHandler(const Signal::UILockSignal& signal)
{
    SetTouchable(signal.Touchable);
}

void UIGame::OnUIStartHandler(const Signal::UIStartSignal& signal)
{
    if (!signal.IsNeedReAnim)
    {
        return;
    }
    // A forced window or an open tip holds both signals back, so play is not unlocked beneath it.
    // The switch signal also comes back to this panel, through onGamePanelSwitch.
    if (!_isForceWindow && !_globalUiController->GetTipPanelIsShow())
    {
        _signalBus->Fire(Signal::UIPanelSwitchWindowSignal(false));
        _signalBus->Fire(Signal::GameLockSignal(true));
    }
    m_WidgetVer->SetVisible(true);
    // Runs when the bottom group has finished fading in, so the prop buttons are checked and the
    // top bar enabled only then, and only in a numbered level. The end offers are dropped in every
    // mode.
    const auto faded = [this]
    {
        if (_eGameMode == GameType::Common)
        {
            CheckPropButtons();
            if (_widgetPanelTop != nullptr)
            {
                _widgetPanelTop->EnableAllButtons();
            }
        }
        _offers.DropEndOffers();
    };
    GetToolkit()->Tweens().Fade(*m_GroupBottom, 1.0f, UIExtensions::TWEEN_TIME_DEFAULT).OnComplete(faded);
    if (auto* list = AnswerList())
    {
        list->PlayEnterScale();
    }
}

// Handles both directions of a window switch. On the way to a window the panel fades out, turns
// its parrots off and closes its popups. On the way back it takes the top bar again, rebinds the
// return and fades in.
void UIGame::onGamePanelSwitch(const Signal::UIPanelSwitchWindowSignal& signal)
{
    // Remembered for OnUIStartHandler, which holds its unlocking back while a forced window is up.
    _isForceWindow = signal.IsForceWindow;
    Gui::Toolkit& toolkit = *GetToolkit();
    if (signal.IsMainToWindow)
    {
        toolkit.Tweens().Fade(*this, 0.0f, UIExtensions::TWEEN_TIME_DEFAULT * 0.5f);
        _parrots.ParrotCon(false);
        ClosePopups();
        return;
    }
    if (_result.Result() != nullptr && _result.Result()->Visible())
    {
        // Back over the result: only the shop shows, and the return leaves the result for home.
        _widgetPanelTop = _globalUiController->ShowPanelTopWidget(EWidgetTopType::EShop);
        // Needs the new bar to be stored already: the result flow reaches it through the topBar
        // hook, which returns _widgetPanelTop.
        _result.BindResultReturn();
    }
    else
    {
        _widgetPanelTop = _globalUiController->ShowPanelTopWidget(
            _eGameMode == GameType::Common ? EWidgetTopType::EGame : EWidgetTopType::EShopAndReturn);
        BindReturn();
    }
    _parrots.ParrotCon(true);
    toolkit.Tweens().Fade(*this, 1.0f, UIExtensions::TWEEN_TIME_DEFAULT * 0.5f);
}

// Called at creation, so the result's sounds are requested long before a level can end. Without
// audio there is nothing to load.
void UIGame::PreLoadResultAudio()
{
    if (_audioController == nullptr)
    {
        return;
    }
    for (const char* key : ResultSounds)
    {
        _audioController->LoadAudioClip(key);
    }
}

void UIGame::OnCorrectWordAnimStart(const Signal::UICorrectWordMoveStartSignal&)
{
    if (auto* list = AnswerList(); list != nullptr && list->IsLastCorrectWord())
    {
        // Starts the result's fades while the last word is still flying, ahead of the game end
        // signal.
        _result.Preview();
    }
    _praise.OnCorrectWord();
    // Touch comes back with the move's end signal or a UILockSignal that allows it; a start
    // followed by neither would leave the panel deaf.
    SetTouchable(false);
}

void UIGame::OnCorrectWordAnimEnd(const Signal::UICorrectWordMoveEndSignal&)
{
    SetTouchable(true);
}

// Closes what the answer list and the bonus list have open, before the panel gives way to a
// window. Either may be missing.
void UIGame::ClosePopups()
{
    if (auto* list = AnswerList())
    {
        list->CheckCloseWidgetDic();
    }
    if (ItemEx::UI_WidgetBonus* bonus = BonusList())
    {
        bonus->CloseBonusAndWidgetDic();
    }
}

} // namespace Game::UI::Panel
