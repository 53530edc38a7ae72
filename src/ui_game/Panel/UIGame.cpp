// The game panel's life cycle: its subscriptions, its entrance for a level or a daily challenge, its close.
#include "ui_game/Panel/UIGame.h"

#include "assets/PrefabInstantiator.h"
#include "data/Config/ConfigController.h"
#include "data/Entity/DailyDataController.h"
#include "data/Entity/GlobalConst.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Signal/Signals.h"
#include "di/Container.h"
#include "di/SignalBus.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/RoutineHost.h"
#include "engine/Scene.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "framework/I18n/LanSystem.h"
#include "framework/UI/UIPosUtil.h"
#include "gameplay/Controllers/AudioController.h"
#include "gameplay/Controllers/BackgroundController.h"
#include "gameplay/Controllers/TutorialController.h"
#include "gameplay/GameManager.h"
#include "gameplay/Stage/StageController.h"
#include "gameplay/UI/UIMainData.h"
#include "services/Controllers/InfoController.h"
#include "ui/Root.h"
#include "ui/TextField.h"
#include "ui/Toolkit.h"
#include "ui/Transition.h"
#include "ui_game/ItemEx/UI_WidgetCustomTxt.h"
#include "ui_game/ItemEx/UI_WidgetGetIt.h"
#include "ui_game/ItemEx/UI_WidgetWorldVerList.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/ItemEx/UI_CommonDailyItem.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace Game::UI::Panel
{
namespace
{
constexpr const char* SoundGameStart = "Assets/AssetBundle/Audio/game_start.ogg";
constexpr const char* SoundNudge = "Assets/AssetBundle/Audio/_search_20sec_tip.ogg";
constexpr const char* ResultSounds[] = {"Assets/AssetBundle/Audio/game_suc_yanhua.ogg",
                                        "Assets/AssetBundle/Audio/reward_slider_up.ogg",
                                        "Assets/AssetBundle/Audio/reward_slider_full.ogg",
                                        "Assets/AssetBundle/Audio/reward_slider_full_particles.ogg"};

void PlayOrRun(Gui::Transition* transition, std::function<void()> done)
{
    if (transition != nullptr)
    {
        transition->Play(std::move(done));
    }
    else if (done)
    {
        done();
    }
}
} // namespace

UIGame::UIGame() = default;
UIGame::~UIGame() = default;

void UIGame::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_globalDataController);
    in(_levelDataController);
    in(_audioController, Di::Optional);
    in(_configController);
    in(_gameManager, Di::Optional);
    in(_stageController);
    in(_globalUiController);
    in(_tutorialController, Di::Optional);
    in(_uiController);
    in(lanSystem, Di::Optional);
    in(_backgroundController, Di::Optional);
    in(_bgCamera, "BgCamera", Di::Optional);
    InjectResultAndOffers(in);
    in(_dailyDataController, Di::Optional);
    in(_assetBundleSystem, Di::Optional);
    in(_instantiator, Di::Optional);
    in(_scene, Di::Optional);
}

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
    if (m_GroupLevel != nullptr)
    {
        m_GroupLevel->SetY(m_GroupLevel->Y() + notch);
    }
    if (m_WidgetVer != nullptr)
    {
        m_WidgetVer->SetY(m_WidgetVer->Y() + notch);
    }
    // The buttons of the bottom area follow the foot of the screen by their relations; the group
    // moves them all by the bottom offset of each show.
    _bottomY = m_GroupBottom != nullptr ? m_GroupBottom->Y() : 0;
    _boundsY = m_WidgetBonus != nullptr ? m_WidgetBonus->Y() : 0;
    _goldTipY = m_WidgetGoldTip != nullptr ? m_WidgetGoldTip->Y() : 0;

    Di::SignalBus& bus = *_signalBus;
    _connections.push_back(
        bus.Subscribe<Signal::UIStartSignal>([this](const auto& s) { OnUIStartHandler(s); }));
    _connections.push_back(
        bus.Subscribe<Signal::GameEndSignal>([this](const auto& s) { OnGameEndSignalHandler(s); }));
    _connections.push_back(
        bus.Subscribe<Signal::UILockSignal>([this](const auto& s) { OnLockSignalHandler(s); }));
    _connections.push_back(bus.Subscribe<Signal::UICorrectWordMoveStartSignal>(
        [this](const auto& s) { OnCorrectWordAnimStart(s); }));
    _connections.push_back(
        bus.Subscribe<Signal::UICollectBonusSignal>([this](const auto& s) { OnCollectBonusHandler(s); }));
    _connections.push_back(bus.Subscribe<Signal::UICorrectWordMoveEndSignal>([this](const auto& s)
                                                                             { OnCorrectWordAnimEnd(s); }));
    _connections.push_back(
        bus.Subscribe<Signal::UIPanelSwitchWindowSignal>([this](const auto& s) { onGamePanelSwitch(s); }));
    _connections.push_back(
        bus.Subscribe<Signal::PurchaseSignal>([this](const auto&) { OnPurchaseHandler(); }));
    _connections.push_back(
        bus.Subscribe<Signal::ParrotSignal>([this](const auto& s) { OnParrotHandler(s); }));
    _connections.push_back(
        bus.Subscribe<Signal::TutorialSignal>([this](const auto& s) { OnTutorialHandler(s); }));
    _connections.push_back(
        bus.Subscribe<Signal::TutorialSignal>([this](const auto& s) { OnPropTutorialGotIt(s); }));

    if (_assetBundleSystem != nullptr && _instantiator != nullptr && _scene != nullptr)
    {
        for (auto [holder, effect] : {std::pair{m_Gp_SaHua, &_effSahua}, std::pair{m_GpBoom, &_effBoom}})
        {
            if (holder != nullptr)
            {
                holder->SetSortingOrder(10000);
                effect->Create(*holder, *_assetBundleSystem, *_instantiator, *_scene);
            }
        }
    }
    if (m_WidgetPopGift != nullptr && m_WidgetPopGift->m_GpPartTrail != nullptr &&
        _assetBundleSystem != nullptr && _instantiator != nullptr && _scene != nullptr &&
        _effYumao.Create(*m_WidgetPopGift->m_GpPartTrail, *_assetBundleSystem, *_instantiator, *_scene))
    {
        // The feathers drift whenever the pop gift is on screen; its graph is drawn only then.
        _effYumao.Play();
    }
    if (m_WidgetGoldTip != nullptr)
    {
        m_WidgetGoldTip->SetSortingOrder(9999);
    }
    if (m_WidgetNewProp != nullptr)
    {
        m_WidgetNewProp->SetSortingOrder(9998);
    }
    if (m_BtnWordLib != nullptr && m_WidgetBonus != nullptr)
    {
        m_BtnWordLib->SetSortingOrder(m_WidgetBonus->SortingOrder() + 1);
    }
    PreLoadResultAudio();

    if (m_BtnSearch != nullptr)
    {
        UIExtensions::OnClickSet(
            *m_BtnSearch, [this] { onBtnSearch(); }, false);
    }
    if (m_BtnWordLib != nullptr)
    {
        UIExtensions::OnClickSet(
            *m_BtnWordLib, [this] { onBtnWordLib(); }, true);
    }
    CreateResultAndOffers();
    if (auto game = std::dynamic_pointer_cast<UIGameData>(data))
    {
        _eGameMode = game->EGameMode;
        if (_eGameMode == GameType::Common)
        {
            if (m_BtnParrot != nullptr)
            {
                UIExtensions::OnClickSet(
                    *m_BtnParrot, [this] { onBtnParrot(); }, true);
            }
            if (m_BtnReset != nullptr)
            {
                UIExtensions::OnClickSet(
                    *m_BtnReset, [this] { onBtnReset(); }, false);
            }
            if (m_BtnTip != nullptr)
            {
                UIExtensions::OnClickSet(
                    *m_BtnTip, [this] { onBtnTip(); }, false);
            }
        }
        else if (m_BtnSearch != nullptr && m_BtnParrot != nullptr)
        {
            m_BtnSearch->SetPosition(m_BtnParrot->X(), m_BtnParrot->Y());
        }
    }
    BindParrotTaps();
    _widgetPanelTop = _globalUiController->ShowPanelTopWidget(EWidgetTopType::EGame);
    if (_tutorialController != nullptr &&
        _tutorialController->HasTutorial(_levelDataController->Id(), _eGameMode))
    {
        if (_widgetPanelTop != nullptr)
        {
            _widgetPanelTop->DisableAllButtons();
        }
        _signalBus->Fire(Signal::GameLockSignal(false));
    }
    if (m_PropBg2 != nullptr)
    {
        m_PropBg2->SetVisible(false);
    }
    if (m_PropBg3 != nullptr)
    {
        m_PropBg3->SetVisible(false);
    }
    if (m_WidgetEnter != nullptr)
    {
        if (Gui::TextField* title = UIExtensions::GetTitleObj(*m_WidgetEnter))
        {
            InitEnterThemeFontSize = title->FontSize();
        }
    }
    _viewObjects = {m_BtnWordLib, m_BtnSearch, m_BtnAD, m_BtnLimitGift};
    if (_eGameMode == GameType::Common)
    {
        _viewObjects.insert(_viewObjects.end(), {m_BtnParrot, m_BtnTip, m_BtnReset, m_PropBg2, m_PropBg3});
        if (_widgetPanelTop != nullptr)
        {
            _viewObjects.insert(_viewObjects.end(),
                                {_widgetPanelTop->m_BtnLevelC, _widgetPanelTop->m_BtnReturn});
        }
    }
    _viewObjects.erase(std::remove(_viewObjects.begin(), _viewObjects.end(), nullptr), _viewObjects.end());
    if (m_BtnAD != nullptr)
    {
        m_BtnAD->SetVisible(false);
    }
    if (m_BtnLimitGift != nullptr)
    {
        m_BtnLimitGift->SetVisible(false);
    }
    if (m_WidgetPopGift != nullptr)
    {
        m_WidgetPopGift->SetVisible(false);
    }
    if (m_WidgetGoldTip != nullptr)
    {
        m_WidgetGoldTip->SetVisible(false);
    }
    if (m_WidgetBonus != nullptr)
    {
        m_WidgetBonus->SetVisible(false);
    }
    if (m_WidgetCorrectWordFrist_scale != nullptr)
    {
        m_WidgetCorrectWordFrist_scale->SetVisible(false);
    }
    if (m_TutorialMask != nullptr)
    {
        m_TutorialMask->SetVisible(false);
    }
}

void UIGame::OnShow(std::shared_ptr<Framework::UI::IUIData> data)
{
    _leaving = false;
    if (_tutorialController != nullptr)
    {
        _tutorialController->WordLibButton = m_BtnWordLib;
    }
    const float offset = _globalDataController->ShowBanner() ? -120.0f : 10.0f;
    if (m_GroupBottom != nullptr)
    {
        m_GroupBottom->SetY(_bottomY + offset);
    }
    if (m_WidgetBonus != nullptr)
    {
        m_WidgetBonus->SetY(_boundsY + offset);
    }
    if (m_WidgetGoldTip != nullptr)
    {
        m_WidgetGoldTip->SetY(_goldTipY + offset);
    }
    ChangeBtnParrotBg(false);

    const auto setPage = [](Gui::Controller* controller, int page)
    {
        if (controller != nullptr)
        {
            controller->SetSelectedIndex(page);
        }
    };
    PkgGame::UI_WidgetEnter* enter = m_WidgetEnter;
    auto* list = AnswerList();
    switch (_eGameMode)
    {
    case GameType::Common:
        setPage(enter != nullptr ? enter->m_CState : nullptr, 0);
        setPage(m_CGameMode, 0);
        setPage(list != nullptr ? list->m_CState : nullptr, 0);
        NormalShow();
        break;
    case GameType::Photo:
    case GameType::Quotes:
        setPage(enter != nullptr ? enter->m_CState : nullptr, 1);
        setPage(m_CGameMode, 2);
        setPage(list != nullptr ? list->m_CState : nullptr, _eGameMode == GameType::Photo ? 2 : 4);
        DailyShow();
        break;
    case GameType::Parrot:
    case GameType::Daily:
        setPage(enter != nullptr ? enter->m_CState : nullptr, 1);
        setPage(m_CGameMode, 1);
        setPage(list != nullptr ? list->m_CState : nullptr, _eGameMode == GameType::Parrot ? 3 : 1);
        DailyShow();
        break;
    default:
        break;
    }
    // A numbered level shown over the last one's result: the result is taken back now, whoever
    // started the level (the result's own call after this finds nothing left to do).
    if (m_CState != nullptr && m_CState->SelectedIndex() == 2)
    {
        HideResultAfter();
    }
    StartPraiseTimer();
    if (_audioController != nullptr)
    {
        const auto theme = _configController->GetCurThemeConfigData();
        const int music = theme != nullptr ? theme->gamebgmid : 1;
        _audioController->PlayMusic("Assets/AssetBundle/Audio/bg_game" + std::to_string(music) + ".ogg",
                                    true);
        _audioController->PlayAudio(SoundGameStart, false);
    }
    if (m_CState != nullptr)
    {
        m_CState->SetSelectedIndex(0);
    }
    if (m_EffEnterTip != nullptr)
    {
        m_EffEnterTip->Stop(true, false);
    }
    if (list != nullptr)
    {
        list->StopEnterScaleEff();
    }
    PlayOrRun(m_EffEnterTip, [this] { EntryComplete(); });

    if (auto game = std::dynamic_pointer_cast<UIGameData>(data))
    {
        _gameData = game;
        std::string theme;
        if (_eGameMode == GameType::Common || _eGameMode == GameType::Parrot || _eGameMode == GameType::Daily)
        {
            theme = game->NetTheme;
            SetThemName(theme);
        }
        if (list != nullptr && m_BtnWordLib != nullptr)
        {
            const Gui::Root& root = GetToolkit()->GetRoot();
            const Gui::Vec2 centre =
                m_BtnWordLib->LocalToRoot({m_BtnWordLib->Width() * 0.5f, m_BtnWordLib->Height() * 0.5f});
            const Gui::Vec2 global = root.RootToGlobal(centre);
            const Engine::Vector3 bonus{global.x, root.ScreenSize().y - global.y, 0};
            const GameType mode = _eGameMode;
            auto show = [list, theme, game, bonus, mode] { list->OnShow(theme, game, bonus, mode, true); };
            // Over the last level's result the new list waits until the reversal has ended.
            if (_isNeedRevert)
            {
                _resultTweenComplete = std::move(show);
            }
            else
            {
                show();
            }
        }
    }
    if (m_WidgetPraiseTip != nullptr)
    {
        m_WidgetPraiseTip->SetVisible(false);
    }
    ShowProps();
    ShowResultAndOffers();
}

void UIGame::NormalShow()
{
    PropButtonsAtShow();
    _widgetPanelTop = _globalUiController->ShowPanelTopWidget(EWidgetTopType::EGame);
    BindReturn();
    if (_tutorialController != nullptr &&
        _tutorialController->HasTutorial(_levelDataController->Id(), _eGameMode) &&
        _widgetPanelTop != nullptr)
    {
        _widgetPanelTop->DisableAllButtons();
    }
    if (m_BtnSearch != nullptr)
    {
        m_BtnSearch->SetTitle(std::to_string(GlobalConst::costSearch));
    }
    if (m_BtnTip != nullptr)
    {
        m_BtnTip->SetTitle(std::to_string(GlobalConst::costTip));
    }
    if (m_BtnReset != nullptr)
    {
        m_BtnReset->SetTitle(std::to_string(GlobalConst::costReset));
    }
    if (m_BtnParrot != nullptr)
    {
        m_BtnParrot->SetTitle(std::to_string(GlobalConst::costParrot));
    }
    ShowProps();
    _listBonusWords.clear();
    if (!_globalDataController->CheckBonusWordClear(_levelDataController->Id(), _listBonusWords))
    {
        _listBonusWords.clear();
    }
    // The level's own record keeps the bonus words found in it (also across a replay of another
    // level in between): none of them counts a second time.
    for (const std::string& word : _levelDataController->BonusWords())
    {
        if (std::find(_listBonusWords.begin(), _listBonusWords.end(), word) == _listBonusWords.end())
        {
            _listBonusWords.push_back(word);
        }
    }
    RefreshBonudNum(_globalDataController->GetBonusWordSlider());
}

void UIGame::DailyShow()
{
    if (m_BtnSearch != nullptr)
    {
        m_BtnSearch->SetTitle(std::to_string(GlobalConst::costSearch));
    }
    // The month of the selected day (a past day of the calendar too) and its day badges.
    if (_dailyDataController != nullptr && m_WidgetEnter != nullptr && m_WidgetEnter->m_Txt_Month != nullptr)
    {
        m_WidgetEnter->m_Txt_Month->SetText(_dailyDataController->GetTodayDailyInfo().DailyDate.MonthName());
    }
    for (Gui::Label* item : {m_WidgetEnter != nullptr ? m_WidgetEnter->m_ItemDaily : nullptr,
                             m_WidgetVer != nullptr ? m_WidgetVer->m_ItemDaily : nullptr})
    {
        if (ItemEx::UI_CommonDailyItem* badge = ItemEx::AsCommonDailyItem(item))
        {
            _diContainer->Inject(*badge);
            badge->Show(false);
        }
    }
    _widgetPanelTop = _globalUiController->ShowPanelTopWidget(EWidgetTopType::EShopAndReturn);
    BindReturn();
}

void UIGame::BindReturn()
{
    if (_widgetPanelTop != nullptr)
    {
        // The top bar outlives the panel: a return pressed once the panel has gone does nothing.
        _widgetPanelTop->SetBtnReturnCallback(WhileAlive([this] { onBtnReturn(); }));
    }
}

void UIGame::EntryComplete()
{
    if (m_CState != nullptr)
    {
        m_CState->SetSelectedIndex(1);
    }
    auto* list = AnswerList();
    if (list == nullptr)
    {
        return;
    }
    if (_eGameMode == GameType::Parrot)
    {
        // The clue parrot comes in with the first answer's first clue.
        list->PlayEnterScaleEff(WhileAlive(
            [this]
            {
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
    if (m_TxtM_Level == nullptr)
    {
        return;
    }
    // A daily challenge is titled with its day, not with the content's number.
    if (_levelDataController->GameType() != GameType::Common && _dailyDataController != nullptr)
    {
        static constexpr const char* Months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                 "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
        const Helpers::DateTime& date = _dailyDataController->GetTodayDailyInfo().DailyDate;
        if (date.Month >= 1 && date.Month <= 12)
        {
            m_TxtM_Level->SetText(std::string(Months[date.Month - 1]) + " " + std::to_string(date.Day));
            return;
        }
    }
    m_TxtM_Level->SetText("LEVEL {value=1}");
    m_TxtM_Level->SetVar("value", std::to_string(_levelDataController->Id())).FlushVars();
}

void UIGame::SetThemName(const std::string& theme)
{
    std::vector<std::string> pieces;
    std::string piece;
    std::istringstream in(theme);
    while (std::getline(in, piece, ' '))
    {
        pieces.push_back(piece);
    }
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
    if (m_WidgetEnter == nullptr)
    {
        return;
    }
    Gui::TextField* field = UIExtensions::GetTitleObj(*m_WidgetEnter);
    if (field != nullptr)
    {
        const int size = static_cast<int>(longest) > GlobalConst::THEMENAME_FONT_CHANGE
                             ? InitEnterThemeFontSize - 5 * static_cast<int>(longest) + 60
                             : InitEnterThemeFontSize;
        // Five points less a letter would leave a long word unreadable: the size stops at a floor.
        field->SetFontSize(std::max(size, std::min(MinThemeFontSize, InitEnterThemeFontSize)));
    }
    m_WidgetEnter->SetTitle(title);
    if (field == nullptr || field->Width() <= 0 || field->TextSize().x <= field->Width() || longest < 2)
    {
        return;
    }
    // A word still wider than the box at the floor is broken over lines that fit it.
    const float perLetter = field->TextSize().x / static_cast<float>(longest);
    const std::size_t fit = std::max<std::size_t>(1, static_cast<std::size_t>(field->Width() / perLetter));
    std::string broken;
    for (const std::string& p : pieces)
    {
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

void UIGame::OnHide(std::shared_ptr<Framework::UI::IUIData>)
{
    StopRoutines();
    DropTutorialPropButton();
    if (auto* list = AnswerList())
    {
        list->OnHide();
    }
}

void UIGame::OnClose(std::shared_ptr<Framework::UI::IUIData>)
{
    StopRoutines();
    DropTutorialPropButton();
    _alive.reset();
    _resultTweenComplete = nullptr;
    // The top bar outlives the panel: its buttons come back from the result's fade.
    if (_widgetPanelTop != nullptr)
    {
        for (Gui::Object* button : {static_cast<Gui::Object*>(_widgetPanelTop->m_BtnLevelC),
                                    static_cast<Gui::Object*>(_widgetPanelTop->m_BtnReturn)})
        {
            if (button != nullptr)
            {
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
    _connections.clear();
    _effBoom.Release();
    _effSahua.Release();
    _effYumao.Release();
    _uiRewardBounds.Release();
    for (auto& effect : _gainEffects)
    {
        effect->Release();
    }
    _gainEffects.clear();
}

void UIGame::StopRoutines()
{
    StopRoutine(_updatePerSec);
    StopRoutine(_timerSearchTip);
    StopRoutine(_customTextPlayEnumerator);
    for (Engine::RoutineHandle& handle : _delays)
    {
        StopRoutine(handle);
    }
    _delays.clear();
}

bool UIGame::IsRunning(Engine::RoutineHandle handle) const
{
    if (!handle || _gameManager == nullptr)
    {
        return false;
    }
    const auto* host = _gameManager->Object().GetComponent<Engine::RoutineHost>();
    return host != nullptr && host->IsRunning(handle);
}

void UIGame::StopRoutine(Engine::RoutineHandle& handle)
{
    if (handle && _gameManager != nullptr)
    {
        _gameManager->StopRoutine(handle);
    }
    handle = {};
}

void UIGame::OnBackClick()
{
    if (_widgetPanelTop == nullptr || !_widgetPanelTop->Touchable() ||
        _widgetPanelTop->m_BtnReturn == nullptr)
    {
        return;
    }
    // Whatever the return button carries now (the result's close, or the way home).
    _widgetPanelTop->m_BtnReturn->FireClick();
}

void UIGame::onBtnReturn()
{
    if (_tutorialController != nullptr &&
        _tutorialController->HasTutorial(_levelDataController->Id(), _eGameMode))
    {
        return;
    }
    ParrotCon(false);
    Di::SignalBus* bus = _signalBus;
    // The panel closes when its leaving transition ends, unless a level started meanwhile has shown
    // it again (then it stays, for that level) or it has gone already.
    _leaving = true;
    PlayOrRun(m_EffBackMain,
              WhileAlive(
                  [this, bus]
                  {
                      if (_leaving)
                      {
                          bus->Fire(Signal::UISignal(UIController::UI_GAME, Framework::UI::EState::EClose));
                      }
                  }));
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
    if (!_isForceWindow && !_globalUiController->GetTipPanelIsShow())
    {
        _signalBus->Fire(Signal::UIPanelSwitchWindowSignal(false));
        _signalBus->Fire(Signal::GameLockSignal(true));
    }
    if (m_WidgetVer != nullptr)
    {
        m_WidgetVer->SetVisible(true);
    }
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
        DropEndOffers();
    };
    if (m_GroupBottom != nullptr)
    {
        GetToolkit()->Tweens().Fade(*m_GroupBottom, 1.0f, UIExtensions::TWEEN_TIME_DEFAULT).OnComplete(faded);
    }
    else
    {
        faded();
    }
    if (auto* list = AnswerList())
    {
        list->PlayEnterScale();
    }
}

void UIGame::onGamePanelSwitch(const Signal::UIPanelSwitchWindowSignal& signal)
{
    _isForceWindow = signal.IsForceWindow;
    Gui::Toolkit& toolkit = *GetToolkit();
    if (signal.IsMainToWindow)
    {
        toolkit.Tweens().Fade(*this, 0.0f, UIExtensions::TWEEN_TIME_DEFAULT * 0.5f);
        ParrotCon(false);
        ClosePopups();
        return;
    }
    if (_widgetResult != nullptr && _widgetResult->Visible())
    {
        // Back over the result: only the shop shows, and the return leaves the result for home.
        _widgetPanelTop = _globalUiController->ShowPanelTopWidget(EWidgetTopType::EShop);
        BindResultReturn();
    }
    else
    {
        _widgetPanelTop = _globalUiController->ShowPanelTopWidget(
            _eGameMode == GameType::Common ? EWidgetTopType::EGame : EWidgetTopType::EShopAndReturn);
        BindReturn();
    }
    ParrotCon(true);
    toolkit.Tweens().Fade(*this, 1.0f, UIExtensions::TWEEN_TIME_DEFAULT * 0.5f);
}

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
        ResultPreview();
    }
    if (_priseWordTipTimer <= 0)
    {
        _priseWordTipIndex = 0;
    }
    if (PkgGame::UI_WidgetPraiseWord* praise = m_WidgetPraiseTip)
    {
        if (praise->m_CShow != nullptr)
        {
            praise->m_CShow->SetSelectedIndex(_priseWordTipIndex);
        }
        praise->SetVisible(true);
        PlayOrRun(praise->m_EffScale, {});
    }
    _priseWordTipIndex = std::min(3, _priseWordTipIndex + 1);
    _priseWordTipTimer = PRISEWORDTIMER;
    _tipHasProg = 0;
    SetTouchable(false);
}

void UIGame::OnCorrectWordAnimEnd(const Signal::UICorrectWordMoveEndSignal&)
{
    SetTouchable(true);
}

void UIGame::OnPurchaseHandler()
{
    ShowProps();
}

// ---- Routines

void UIGame::StartPraiseTimer()
{
    if (PraiseTimerRunning() || _gameManager == nullptr)
    {
        return;
    }
    _updatePerSec = _gameManager->StartRoutine(UpdatePerSec());
}

void UIGame::StartNudge()
{
    if (_gameManager == nullptr)
    {
        return;
    }
    StopRoutine(_timerSearchTip);
    _timerSearchTip = _gameManager->StartRoutine(SearchTipEnumerator());
}

Engine::Routine UIGame::UpdatePerSec()
{
    _priseWordTipTimer = 0;
    _priseWordTipIndex = 0;
    while (true)
    {
        const Engine::WaitSeconds second{1.0f};
        co_await second;
        if (_priseWordTipTimer > 0)
        {
            --_priseWordTipTimer;
        }
    }
}

Engine::Routine UIGame::SearchTipEnumerator()
{
    _tipHasProg = 0;
    while (true)
    {
        const Engine::WaitSeconds second{1.0f};
        co_await second;
        if (!_stageController->CanShowTip())
        {
            _tipHasProg = 0;
            continue;
        }
        ++_tipHasProg;
        if (_tipHasProg > SearchNudgeSeconds)
        {
            _tipHasProg = 0;
            if (_audioController != nullptr)
            {
                _audioController->PlayAudio(SoundNudge, false);
            }
            if (Gui::Object* button = m_BtnSearch)
            {
                const Gui::Vec2 home = button->Position();
                GetToolkit()
                    ->Tweens()
                    .ToValue(0.0f, 1.0f, 0.6f)
                    .SetTarget(button)
                    .OnUpdate(
                        [button, home](float t)
                        {
                            const float amplitude = 6.0f * (1.0f - t);
                            button->SetPosition(home.x + amplitude * std::sin(t * 40.0f),
                                                home.y + amplitude * std::cos(t * 53.0f) * 0.5f);
                        })
                    .OnComplete([button, home] { button->SetPosition(home); });
            }
        }
    }
}

Engine::Routine UIGame::CustomTextPlayEnumerator()
{
    ItemEx::UI_WidgetCustomTxt* banner = Banner();
    if (banner == nullptr)
    {
        co_return;
    }
    banner->PlayTween(_audioController, true);
    while (true)
    {
        const Engine::WaitSeconds period{BannerPeriod};
        co_await period;
        banner->PlayTween(nullptr, false);
    }
}

void UIGame::Delay(float seconds, std::function<void()> action)
{
    if (seconds <= 0 || _gameManager == nullptr)
    {
        if (action)
        {
            action();
        }
        return;
    }
    _delays.push_back(_gameManager->StartRoutine(DelayRoutine(seconds, std::move(action))));
}

Engine::Routine UIGame::DelayRoutine(float seconds, std::function<void()> action)
{
    const Engine::WaitSeconds wait{seconds};
    co_await wait;
    if (action)
    {
        action();
    }
}

Engine::Vector2 UIGame::CenterInRoot(const Gui::Object& obj) const
{
    const Gui::Vec2 p = obj.LocalToRoot({obj.Width() * 0.5f, obj.Height() * 0.5f});
    return {p.x, p.y};
}

} // namespace Game::UI::Panel
