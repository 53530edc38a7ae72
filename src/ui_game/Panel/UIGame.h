// The game panel "Game": the screen around the board while a level is played: the level label, the
// answer list, the prop buttons, the bonus-word button, the praise word and, at the end, the banner.
#pragma once

#include "bindings/PkgGame/PkgGameBindings.h"
#include "data/Helpers/GameType.h"
#include "di/Connection.h"
#include "di/Injector.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "framework/UI/ILayout.h"
#include "gameplay/UI/IGamePanel.h"
#include "gameplay/UI/UIGameData.h"
#include "ui_game/ItemEx/UI_WidgetResult.h"
#include "ui_shell/ItemEx/HostedEffect.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Di
{
class Container;
class SignalBus;
} // namespace Di

namespace Game::Signal
{
struct RewardADSignal;
struct UILimitedTipSignal;
} // namespace Game::Signal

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
class ADController;
class AudioController;
class BackgroundController;
class InduceController;
class InfoController;
class LimitGiftController;
class TutorialController;
} // namespace Game::Controllers

namespace Game::Helpers
{
class TimeHelper;
}

namespace Game::Entity
{
class DailyDataController;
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

class UIGame : public PkgGame::UI_Game,
               public Framework::UI::ILayout,
               public IGamePanel,
               public ItemEx::IResultPanel
{
public:
    // Numbered levels up to this one show no coin video button.
    static constexpr int BTNAD_UNLOCK_LEVEL = 9;
    static constexpr const char* ReasonGameCoin = "游戏中广告";
    static constexpr const char* ReasonPopGiftCoins = "游戏中弹出的金币礼包";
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

    // The result step after the level-end interstitial: the banner, the praise timer stopped, then
    // the result widget by mode (the answer list moves into it for numbered levels).
    void ShowResult();
    // The result widget while a result shows; null otherwise.
    ItemEx::UI_WidgetResult* Result() const { return _widgetResult; }
    // A numbered level's result is being reversed (the next level's answer list waits for it).
    bool ResultReverting() const { return _isNeedRevert; }

    // The coin video button, the pop gift and the limited-offer button.
    void CheckBtnADPlay();
    void OnGameADClick();
    void OnRewardADHandler(const Signal::RewardADSignal& signal);
    void CheckPopGiftShow();
    void ShowLimitGiftText();
    void LimitedTipHandler(const Signal::UILimitedTipSignal& signal);
    void onBtnLimitGift();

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
    // The end of a numbered level's result when the next level is shown: the answer list goes back to
    // the panel, the banner stops, the buttons come back and the result widget goes.
    void HideResultAfter() override;
    float SliderFill() const { return _sliderFill; }
    int InitEnterThemeFontSize = 0;
    // The smallest size of the theme title: a longer word is broken over lines instead.
    static constexpr int MinThemeFontSize = 40;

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
    // Shows the result widget (made at the first result of this panel's showing).
    void EnterResult();
    // Subscriptions and click bindings of the result, the video button and the offers.
    void InjectResultAndOffers(Di::Injector& in);
    void CreateResultAndOffers();
    // At each show: the video button, the offer button.
    void ShowResultAndOffers();
    // At the end of the block drop: the pop gift (numbered levels) or the offer request.
    void DropEndOffers();
    void PlayBtnADAnim(bool fadeIn);
    void RewardCoinFlight(int coins);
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
    // The selected day of a daily challenge, for its month title and day badges.
    Entity::DailyDataController* _dailyDataController = nullptr;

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
    // A prop tutorial lifts its button out of the panel above the tutorial mask, lit but not
    // pressable until its Got it; these put it back where it stood.
    Gui::Component* _propButtonParent = nullptr;
    int _propButtonIndex = -1;
    int _propButtonOrder = 0;
    Gui::Vec2 _propButtonOriginPosition;
    void LiftTutorialPropButton();
    void DropTutorialPropButton();
    std::shared_ptr<UIGameData> _gameData;
    float _sliderFullWidth = 0;
    float _sliderFill = 0;

    // The result and the offers.
    Di::Container* _diContainer = nullptr;
    Controllers::ADController* _adController = nullptr;
    Controllers::InduceController* _induceController = nullptr;
    Controllers::InfoController* _infoController = nullptr;
    Controllers::LimitGiftController* _limitGiftController = nullptr;
    Helpers::TimeHelper* _timeHelper = nullptr;
    ItemEx::UI_WidgetResult* _widgetResult = nullptr;
    bool _isNeedRevert = false;
    std::function<void()> _resultTweenComplete;
    // Continuations that may come after the panel has gone (the interstitial's) check this.
    std::shared_ptr<char> _alive = std::make_shared<char>();
    // `step` as a callback that does nothing once the panel has gone (the top bar, the ad service
    // and transitions may call back after it).
    template <class F> std::function<void()> WhileAlive(F step)
    {
        return [alive = std::weak_ptr<char>(_alive), step = std::move(step)]
        {
            if (!alive.expired())
            {
                step();
            }
        };
    }
    // The top bar's return leaves the result for home while the result shows.
    void BindResultReturn();
    // The return has started the panel's leaving transition (a show stops the leaving).
    bool _leaving = false;
    // The result's fireworks: the burst in "GpBoom", the steady confetti in "Gp_SaHua".
    Framework::ABSystem::AssetBundleSystem* _assetBundleSystem = nullptr;
    Assets::PrefabInstantiator* _instantiator = nullptr;
    Engine::Scene* _scene = nullptr;
    ItemEx::HostedEffect _effBoom{"Assets/AssetBundle/Eff/EFF/EFF_SahuaBoom.prefab"};
    ItemEx::HostedEffect _effSahua{"Assets/AssetBundle/Eff/EFF/EFF_SahuaLoop.prefab"};
    // The feathers drifting in the pop gift ("GpPartTrail" of "WidgetPopGift").
    ItemEx::HostedEffect _effYumao{"Assets/AssetBundle/Eff/EFF/Eff_Yumao.prefab"};
    // The glow of the bonus-word button when its slider is full ("Gp_Full"), made at the first reward.
    ItemEx::HostedEffect _uiRewardBounds{"Assets/AssetBundle/Eff/EFF/EFF_UI_Bouns.prefab"};
    // The bursts of the buttons that received a prop ("ParGot"), each gone when it has played.
    std::vector<std::unique_ptr<ItemEx::HostedEffect>> _gainEffects;

public:
    // The result's fireworks (for tests).
    const ItemEx::HostedEffect& FireworksBurst() const { return _effBoom; }
    const ItemEx::HostedEffect& FireworksLoop() const { return _effSahua; }
    // The pop gift's feathers, the bonus reward's glow and the prop bursts still playing (for tests).
    const ItemEx::HostedEffect& PopGiftFeathers() const { return _effYumao; }
    const ItemEx::HostedEffect& BonusRewardGlow() const { return _uiRewardBounds; }
    std::size_t GainEffectsPlaying() const;
};

} // namespace Game::UI::Panel
