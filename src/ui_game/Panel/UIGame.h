// The game panel "Game": the screen around the board while a level is played: the level label, the
// answer list, the prop buttons, the bonus-word button, the praise word and, at the end, the banner.
#pragma once

#include "bindings/PkgGame/PkgGameBindings.h"
#include "data/Helpers/GameType.h"
#include "di/Connection.h"
#include "di/Injector.h"
#include "engine/Math.h"
#include "framework/UI/ILayout.h"
#include "gameplay/UI/IGamePanel.h"
#include "gameplay/UI/UIGameData.h"
#include "ui_game/ItemEx/UI_WidgetResult.h"
#include "ui_game/Panel/GameBonusWords.h"
#include "ui_game/Panel/GameOffers.h"
#include "ui_game/Panel/GameParrots.h"
#include "ui_game/Panel/GamePraise.h"
#include "ui_game/Panel/GamePropBar.h"
#include "ui_game/Panel/GameResultFlow.h"
#include "ui_game/Panel/PanelLife.h"
#include "ui_game/Panel/PanelRoutines.h"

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

namespace Game::Config
{
class ConfigController;
}

namespace Game::Controllers
{
class AudioController;
class TutorialController;
} // namespace Game::Controllers

namespace Game::Entity
{
class DailyDataController;
class GlobalDataController;
class LevelDataController;
} // namespace Game::Entity

namespace Game::UI
{
class GlobalUIController;
}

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

// The panel keeps the life cycle of the screen (its entrance for a level or a daily challenge, the
// top bar and the return, the fade under other windows, the popups closing under them) and holds one
// part per concern, each injected with the panel and attached to its view at OnCreate: the prop bar
// (GamePropBar), the praise word and nudge (GamePraise), the bonus-word button (GameBonusWords), the
// level end and result (GameResultFlow), the offers (GameOffers) and the parrots (GameParrots). The
// names the game's documents give stay here and forward to the part that owns them. Main thread only.
class UIGame : public PkgGame::UI_Game,
               public Framework::UI::ILayout,
               public IGamePanel,
               public ItemEx::IResultPanel
{
public:
    static constexpr int BTNAD_UNLOCK_LEVEL = GameOffers::BTNAD_UNLOCK_LEVEL;
    static constexpr const char* ReasonGameCoin = GameOffers::ReasonGameCoin;
    static constexpr const char* ReasonPopGiftCoins = GameOffers::ReasonPopGiftCoins;
    static constexpr int unlockProp1Level = GamePropBar::unlockProp1Level;
    static constexpr int unlockProp2Level = GamePropBar::unlockProp2Level;
    static constexpr int unlockProp3Level = GamePropBar::unlockProp3Level;
    static constexpr int PRISEWORDTIMER = GamePraise::PRISEWORDTIMER;
    static constexpr int SearchNudgeSeconds = GamePraise::SearchNudgeSeconds;
    static constexpr float BannerPeriod = GameResultFlow::BannerPeriod;
    static constexpr const char* ReasonReset = GamePropBar::ReasonReset;
    static constexpr const char* ReasonTip = GamePropBar::ReasonTip;
    static constexpr const char* ReasonSearch = GamePropBar::ReasonSearch;
    static constexpr const char* ReasonParrot = GamePropBar::ReasonParrot;
    static constexpr const char* TipAllPrompted = GamePropBar::TipAllPrompted;
    // The smallest size of the theme title: a longer word is broken over lines instead.
    static constexpr int MinThemeFontSize = 40;

    UIGame();
    ~UIGame() override;

    // Injects the panel and each of its parts.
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

    // IGamePanel (the props forward to the prop bar, the level end to the result).
    void UseProp1(int coin) override { _propBar.UseProp1(coin); }
    void UseProp2(int coin) override { _propBar.UseProp2(coin); }
    void UseProp3(const std::string& word, int coin) override { _propBar.UseProp3(word, coin); }
    void UseProp4(int coin) override { _propBar.UseProp4(coin); }
    void OnLockSignalHandler(const Signal::UILockSignal& signal) override;
    void OnParrotHandler(const Signal::ParrotSignal& signal) override { _parrots.OnParrotHandler(signal); }
    void OnUIStartHandler(const Signal::UIStartSignal& signal) override;
    void OnGameEndSignalHandler(const Signal::GameEndSignal& signal) override { _result.OnGameEnd(signal); }
    void PreLoadResultAudio() override;

    // The click handlers of the buttons.
    void onBtnReset() { _propBar.onBtnReset(); }
    void onBtnTip() { _propBar.onBtnTip(); }
    void onBtnSearch() { _propBar.onBtnSearch(); }
    void onBtnParrot() { _propBar.onBtnParrot(); }
    void onBtnWordLib() { _bonusWords.onBtnWordLib(); }
    void onBtnReturn();

    // Refreshes the stock or price of each prop button; hides the parrot button and the tip bubble.
    void ShowProps() { _propBar.ShowProps(); }
    // The visibility check of the prop buttons once the bottom area has faded in (prop tutorials);
    // a shown spyglass starts the nudge.
    void CheckPropButtons();
    // The title of the theme: one word a line; 5 points smaller for each letter beyond 12.
    void SetThemName(const std::string& theme);

    // The result step after the level-end interstitial: the banner, the praise timer stopped, then
    // the result widget by mode (the answer list moves into it for numbered levels).
    void ShowResult() { _result.ShowResult(); }
    // The result widget while a result shows; null otherwise.
    ItemEx::UI_WidgetResult* Result() const { return _result.Result(); }
    // A numbered level's result is being reversed (the next level's answer list waits for it).
    bool ResultReverting() const { return _result.Reverting(); }
    // The end of a numbered level's result when the next level is shown: the answer list goes back to
    // the panel, the banner stops, the buttons come back and the result widget goes.
    void HideResultAfter() override { _result.HideResultAfter(); }

    // The coin video button, the pop gift and the limited-offer button.
    void CheckBtnADPlay() { _offers.CheckBtnADPlay(); }
    void OnGameADClick() { _offers.OnGameADClick(); }
    void OnRewardADHandler(const Signal::RewardADSignal& signal) { _offers.OnRewardADHandler(signal); }
    void CheckPopGiftShow() { _offers.CheckPopGiftShow(); }
    void ShowLimitGiftText() { _offers.ShowLimitGiftText(); }
    void LimitedTipHandler(const Signal::UILimitedTipSignal& signal) { _offers.LimitedTipHandler(signal); }
    void onBtnLimitGift() { _offers.onBtnLimitGift(); }

    // Waits `seconds` on the game loop, then runs `action` (at once for 0).
    void Delay(float seconds, std::function<void()> action) { _routines.Delay(seconds, std::move(action)); }

    // For tests and other panels.
    ItemEx::UI_WidgetWorldVerList* AnswerList() const;
    ItemEx::UI_WidgetGetIt* TipBubble() const;
    ItemEx::UI_WidgetCustomTxt* Banner() const;
    GameType Mode() const { return _eGameMode; }
    const std::vector<std::string>& BonusWords() const { return _bonusWords.BonusWords(); }
    int PraiseIndex() const { return _praise.PraiseIndex(); }
    int PraiseTimer() const { return _praise.PraiseTimer(); }
    int NudgeCount() const { return _praise.NudgeCount(); }
    bool PraiseTimerRunning() const { return _praise.PraiseTimerRunning(); }
    bool NudgeRunning() const { return _praise.NudgeRunning(); }
    bool BannerRunning() const { return _result.BannerRunning(); }
    float SliderFill() const { return _bonusWords.SliderFill(); }
    int InitEnterThemeFontSize = 0;

    // The bonus-word list.
    ItemEx::UI_WidgetBonus* BonusList() const { return _bonusWords.BonusList(); }
    // A tap on the numbered level's parrot: the next description of the parrot word.
    void onBtnLabInfoParrot() { _parrots.onBtnLabInfoParrot(); }
    // A tap on the clue parrot: the next clue sentence.
    void OnBtnRefreshClues() { _parrots.OnBtnRefreshClues(); }

    // The result's fireworks (for tests).
    const ItemEx::HostedEffect& FireworksBurst() const { return _result.FireworksBurst(); }
    const ItemEx::HostedEffect& FireworksLoop() const { return _result.FireworksLoop(); }
    // The pop gift's feathers, the bonus reward's glow and the prop bursts still playing (for tests).
    const ItemEx::HostedEffect& PopGiftFeathers() const { return _offers.PopGiftFeathers(); }
    const ItemEx::HostedEffect& BonusRewardGlow() const { return _bonusWords.BonusRewardGlow(); }
    std::size_t GainEffectsPlaying() const { return _propBar.GainEffectsPlaying(); }

private:
    void OnCorrectWordAnimStart(const Signal::UICorrectWordMoveStartSignal& signal);
    void OnCorrectWordAnimEnd(const Signal::UICorrectWordMoveEndSignal& signal);
    void onGamePanelSwitch(const Signal::UIPanelSwitchWindowSignal& signal);
    // A window opens over the game: the definition popups and the bonus list close.
    void ClosePopups();
    // Attaches each part to this view for the level's mode and hands the result its hooks.
    void AttachParts();

    void NormalShow();
    void DailyShow();
    void EntryComplete();
    void BindReturn();
    void StopRoutines();

    Di::SignalBus* _signalBus = nullptr;
    Entity::GlobalDataController* _globalDataController = nullptr;
    Entity::LevelDataController* _levelDataController = nullptr;
    Controllers::AudioController* _audioController = nullptr;
    Config::ConfigController* _configController = nullptr;
    GlobalUIController* _globalUiController = nullptr;
    Controllers::TutorialController* _tutorialController = nullptr;
    Di::Container* _diContainer = nullptr;
    // The selected day of a daily challenge, for its month title and day badges.
    Entity::DailyDataController* _dailyDataController = nullptr;

    GamePropBar _propBar;
    GamePraise _praise;
    GameBonusWords _bonusWords;
    GameResultFlow _result;
    GameOffers _offers;
    GameParrots _parrots;
    PanelRoutines _routines;
    // Continuations that may come after the panel has gone (the top bar's return, transitions).
    PanelLife _life;

    GameType _eGameMode = static_cast<GameType>(0);
    float _bottomY = 0;
    float _boundsY = 0;
    float _goldTipY = 0;
    ItemEx::UI_WidgetPanelTop* _widgetPanelTop = nullptr;
    bool _isForceWindow = false;
    std::vector<Di::Connection> _connections;
    std::shared_ptr<UIGameData> _gameData;
    // The return has started the panel's leaving transition (a show stops the leaving).
    bool _leaving = false;
};

} // namespace Game::UI::Panel
