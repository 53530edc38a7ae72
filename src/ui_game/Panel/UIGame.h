// The game panel "Game": the screen around the board while a level is played: the level label, the
// answer list, the prop buttons, the bonus-word button, the praise word and, at the end, the banner.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bindings/PkgGame/PkgGameBindings.h"
#include "data/Helpers/GameType.h"
#include "di/Connection.h"
#include "di/Injector.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "framework/UI/ILayout.h"
#include "gameplay/UI/IGamePanel.h"
#include "gameplay/UI/UIGameData.h"

namespace Di
{
class SignalBus;
}

namespace Framework::I18n
{
class LanSystem;
}

namespace Game
{
class GameManager;
class StageController;
} // namespace Game

namespace Game::Config
{
class ConfigController;
}

namespace Engine
{
class Camera;
}

namespace Game::Controllers
{
class AudioController;
class BackgroundController;
class TutorialController;
} // namespace Game::Controllers

namespace Game::Entity
{
class GlobalDataController;
class LevelDataController;
} // namespace Game::Entity

namespace Game::UI
{
class GlobalUIController;
class UIController;
} // namespace Game::UI

namespace Game::UI::ItemEx
{
class UI_WidgetBonus;
class UI_WidgetCustomTxt;
class UI_WidgetGetIt;
class UI_WidgetPanelTop;
class UI_WidgetWorldVerList;
} // namespace Game::UI::ItemEx

namespace Game::UI::Panel
{

class UIGame : public PkgGame::UI_Game, public Framework::UI::ILayout, public IGamePanel
{
public:
    // The prop buttons show without their tutorial from one level above these.
    static constexpr int unlockProp1Level = 3;
    static constexpr int unlockProp2Level = 25;
    static constexpr int unlockProp3Level = 6;
    static constexpr int PRISEWORDTIMER = 10;
    // Seconds without a marked first letter before the spyglass button is shaken.
    static constexpr int SearchNudgeSeconds = 30;
    static constexpr float BannerPeriod = 3.5f;

    static constexpr const char* ReasonReset = "道具重新布局";
    static constexpr const char* ReasonTip = "道具提示";
    static constexpr const char* ReasonSearch = "道具首字母提示";
    static constexpr const char* ReasonParrot = "道具鹦鹉提示";
    static constexpr const char* TipAllPrompted = "All the words have been prompted";

    UIGame();
    ~UIGame() override;

    void Inject(Di::Injector& in);

    // ILayout.
    void OnCreate(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnShow(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnLanguage() override;
    void OnHide(std::shared_ptr<Framework::UI::IUIData> data) override;
    void OnClose(std::shared_ptr<Framework::UI::IUIData> data) override;
    // The back key: presses the top bar's return button, whichever callback it carries now, while
    // the bar takes touches.
    void OnBackClick() override;

    // IGamePanel.
    void UseProp1(int coin) override;
    void UseProp2(int coin) override;
    void UseProp3(const std::string& word, int coin) override;
    void UseProp4(int coin) override;
    void OnLockSignalHandler(const Signal::UILockSignal& signal) override;
    void OnParrotHandler(const Signal::ParrotSignal& signal) override;
    void OnUIStartHandler(const Signal::UIStartSignal& signal) override;
    void OnGameEndSignalHandler(const Signal::GameEndSignal& signal) override;
    void PreLoadResultAudio() override;

    // The click handlers of the buttons.
    void onBtnReset();
    void onBtnTip();
    void onBtnSearch();
    void onBtnParrot();
    void onBtnWordLib();
    void onBtnReturn();

    // Refreshes the stock or price of each prop button; hides the parrot button and the tip bubble.
    void ShowProps();
    // The visibility check of the prop buttons once the bottom area has faded in (prop tutorials).
    void CheckPropButtons();
    // The title of the theme: one word a line; 5 points smaller for each letter beyond 12.
    void SetThemName(const std::string& theme);

    // The result: the banner, the praise timer stopped.
    void ShowResult();

    // Waits `seconds` on the game loop, then runs `action` (at once for 0).
    void Delay(float seconds, std::function<void()> action);

    // For tests and other panels.
    ItemEx::UI_WidgetWorldVerList* AnswerList() const;
    ItemEx::UI_WidgetGetIt* TipBubble() const;
    ItemEx::UI_WidgetCustomTxt* Banner() const;
    GameType Mode() const { return _eGameMode; }
    const std::vector<std::string>& BonusWords() const { return _listBonusWords; }
    int PraiseIndex() const { return _priseWordTipIndex; }
    int PraiseTimer() const { return _priseWordTipTimer; }
    int NudgeCount() const { return _tipHasProg; }
    bool PraiseTimerRunning() const { return IsRunning(_updatePerSec); }
    bool NudgeRunning() const { return IsRunning(_timerSearchTip); }
    bool BannerRunning() const { return IsRunning(_customTextPlayEnumerator); }
    // The end of a numbered level's result when the next level is shown: the banner stops and the
    // buttons come back.
    void HideResultAfter();
    float SliderFill() const { return _sliderFill; }
    int InitEnterThemeFontSize = 0;

    // The bonus-word list, the definition popups and the parrots' taps (UIGamePopups.cpp).
    ItemEx::UI_WidgetBonus* BonusList() const;
    // A tap on the numbered level's parrot: the next description of the parrot word.
    void onBtnLabInfoParrot();
    // A tap on the clue parrot: the next clue sentence.
    void OnBtnRefreshClues();

private:
    void OnCorrectWordAnimStart(const Signal::UICorrectWordMoveStartSignal& signal);
    void OnCorrectWordAnimEnd(const Signal::UICorrectWordMoveEndSignal& signal);
    void OnCollectBonusHandler(const Signal::UICollectBonusSignal& signal);
    void onGamePanelSwitch(const Signal::UIPanelSwitchWindowSignal& signal);
    void OnPurchaseHandler();
    void OnTutorialHandler(const Signal::TutorialSignal& signal);
    void OnPropTutorialGotIt(const Signal::TutorialSignal& signal);
    void BindParrotTaps();
    void OnCluesSignal(const Signal::UICluesSignal& signal);
    // A window opens over the game: the definition popups and the bonus list close.
    void ClosePopups();

    void NormalShow();
    void DailyShow();
    void EntryComplete();
    void BindReturn();
    void ParrotCon(bool show);
    void ChangeBtnParrotBg(bool selected);
    void ShowParrotDesc(bool first);
    void ShowPropAD();
    void ShowGainEff(int type);
    void PropButtonsAtShow();
    void RefreshBonudNum(float progress);
    void BonusRewardAnim(int coins);
    void SetSliderFill(float progress);
    void ResultPreview();
    void StartPraiseTimer();
    void StartNudge();
    void StopRoutines();
    bool IsRunning(Engine::RoutineHandle handle) const;
    void StopRoutine(Engine::RoutineHandle& handle);
    // Pays a prop from the stock (0) or with coins (the price); -1 when neither.
    int PayProp(int prop, int price, const char* reason);
    void PropSound(const char* key);
    Engine::Vector2 CenterInRoot(const Gui::Object& obj) const;
    ItemEx::UI_WidgetPanelTop* TopBar() const { return _widgetPanelTop; }

    Engine::Routine UpdatePerSec();
    Engine::Routine SearchTipEnumerator();
    Engine::Routine CustomTextPlayEnumerator();
    Engine::Routine DelayRoutine(float seconds, std::function<void()> action);

    Di::SignalBus* _signalBus = nullptr;
    Entity::GlobalDataController* _globalDataController = nullptr;
    Entity::LevelDataController* _levelDataController = nullptr;
    Controllers::AudioController* _audioController = nullptr;
    Config::ConfigController* _configController = nullptr;
    GameManager* _gameManager = nullptr;
    StageController* _stageController = nullptr;
    GlobalUIController* _globalUiController = nullptr;
    Controllers::TutorialController* _tutorialController = nullptr;
    UIController* _uiController = nullptr;
    Framework::I18n::LanSystem* lanSystem = nullptr;
    Controllers::BackgroundController* _backgroundController = nullptr;
    Engine::Camera* _bgCamera = nullptr;

    GameType _eGameMode = static_cast<GameType>(0);
    float _bottomY = 0;
    float _boundsY = 0;
    float _goldTipY = 0;
    ItemEx::UI_WidgetPanelTop* _widgetPanelTop = nullptr;
    bool _isForceWindow = false;
    std::vector<Gui::Object*> _viewObjects;
    std::vector<Di::Connection> _connections;

    std::vector<std::string> _listBonusWords;
    int _priseWordTipIndex = 0;
    int _priseWordTipTimer = PRISEWORDTIMER;
    int _tipHasProg = 0;
    Engine::RoutineHandle _updatePerSec;
    Engine::RoutineHandle _timerSearchTip;
    Engine::RoutineHandle _customTextPlayEnumerator;
    std::vector<Engine::RoutineHandle> _delays;
    Gui::Object* _tutorialPropButton = nullptr;
    Engine::Vector2 _propTutorialTipPosition;
    std::shared_ptr<UIGameData> _gameData;
    float _sliderFullWidth = 0;
    float _sliderFill = 0;
};

} // namespace Game::UI::Panel
