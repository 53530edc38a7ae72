// The result screen of a solved level: its rewards, sliders, buttons and the way to the next level.
#include "ui_game/ItemEx/UI_WidgetResult.h"

#include "assets/PrefabInstantiator.h"
#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "data/Config/ConfigController.h"
#include "data/Entity/DailyDataController.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Signal/Signals.h"
#include "di/Container.h"
#include "di/SignalBus.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/Scene.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "framework/UI/UIPosUtil.h"
#include "framework/UI/UISystem.h"
#include "gameplay/Controllers/BackgroundController.h"
#include "gameplay/Effect/RewardAnimation.h"
#include "gameplay/View/IAudioController.h"
#include "services/Controllers/ADController.h"
#include "services/Controllers/InduceController.h"
#include "services/Controllers/InfoController.h"
#include "services/Controllers/LimitGiftController.h"
#include "services/SDK/AnalysisController.h"
#include "ui/Button.h"
#include "ui/Controller.h"
#include "ui/ProgressBar.h"
#include "ui/TextField.h"
#include "ui/Toolkit.h"
#include "ui/Transition.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/ItemEx/GTweenSequence.h"
#include "ui_shell/ItemEx/ThemeWidgets.h"
#include "ui_shell/ItemEx/UI_CommonDailyItem.h"
#include "ui_shell/ItemEx/UI_WidgetEvaluate.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"

#include <algorithm>
#include <string>

namespace Game::UI::ItemEx
{

namespace
{
// Runs the screen that follows a solved level and holds what the numbered and daily layouts share.
// OnCreate picks the layout and must run before OnShow, which reads the mode it stored. For a
// numbered level the slider fills queue reward panels, CheckPlayRewardCollectionPanel opens them
// one at a time, and collecting one fades the panel and asks for the next; with nothing waiting,
// the next-level button comes in. _isHasShowingReward and _goldCollect guard this path against
// overlapping panels and double coin flights.
constexpr const char* SoundSliderUp = "Assets/AssetBundle/Audio/reward_slider_up.ogg";
constexpr const char* SoundSliderFull = "Assets/AssetBundle/Audio/reward_slider_full.ogg";
constexpr const char* SoundParticles = "Assets/AssetBundle/Audio/reward_slider_full_particles.ogg";
constexpr const char* SoundPanelShow = "Assets/AssetBundle/Audio/reward_collect_panel_show.ogg";
constexpr const char* SoundCollection = "Assets/AssetBundle/Audio/reward_collection.ogg";
constexpr const char* SoundBtnLevel = "Assets/AssetBundle/Audio/reward_btnLevel_show.ogg";
constexpr const char* SoundAddGold = "Assets/AssetBundle/Audio/add_gold.ogg";
constexpr const char* LevelPassAd = "game_levelpass_coin";
} // namespace

UI_WidgetResult* UI_WidgetResult::CreateInstance(Gui::Toolkit& toolkit)
{
    return dynamic_cast<UI_WidgetResult*>(toolkit.CreateObjectAs(
        UIController::PKG_GAME, "WidgetResult", [] { return std::make_unique<UI_WidgetResult>(); }));
}

void UI_WidgetResult::Inject(Di::Injector& in)
{
    // Members taken without Di::Optional are needed for the screen to work at all. The optional
    // ones are tested for null before use, so an absent service only drops its own sound, effect,
    // log or offer.
    in(_signalBus);
    in(_globalDataController);
    in(_uiSystem);
    in(_diContainer);
    in(_audioController, Di::Optional);
    in(_assetBundleSystem, Di::Optional);
    in(_configController);
    in(_rewardAnimation, Di::Optional);
    in(_globalUiController);
    in(_adController, Di::Optional);
    in(_dailyDataController);
    in(_backgroundController, Di::Optional);
    in(_analysisController, Di::Optional);
    in(_infoController, Di::Optional);
    in(_induceController, Di::Optional);
    in(_limitGiftController, Di::Optional);
    in(_uiController, Di::Optional);
    in(_instantiator, Di::Optional);
    in(_scene, Di::Optional);
}

void UI_WidgetResult::CreateStars(Gui::Graph* holder)
{
    if (holder != nullptr && _assetBundleSystem != nullptr && _instantiator != nullptr && _scene != nullptr)
    {
        _stars.Create(*holder, *_assetBundleSystem, *_instantiator, *_scene);
    }
}

// Null until OnCreate has set _this, and also when the bound child is of another class. Callers
// treat null as a result without a reward panel.
PkgCommon::UI_WidgetGainReward* UI_WidgetResult::GainReward() const
{
    return _this != nullptr ? dynamic_cast<PkgCommon::UI_WidgetGainReward*>(_this->m_widgetGainReward)
                            : nullptr;
}

PkgCommon::UI_WidgetGainReward* UI_WidgetResult::DailyGainReward() const
{
    return dynamic_cast<PkgCommon::UI_WidgetGainReward*>(m_WidgetReseultDaily->m_widgetGainReward);
}

void UI_WidgetResult::PlaySound(const char* key)
{
    if (_audioController != nullptr)
    {
        _audioController->PlayAudio(key, false);
    }
}

void UI_WidgetResult::OnCreate(IResultPanel* uiGame, GameType mode)
{
    if (!_subscribed)
    {
        _signalBus->Subscribe<Signal::RewardADSignal>(this, &UI_WidgetResult::OnRewardADHandler);
        _subscribed = true;
    }
    _gameMode = mode;
    _uiWidgetPanelTop = _globalUiController->ShowPanelTopWidget(EWidgetTopType::EShop);
    _this = m_WidgetContent;
    if (EnumEx::IsDaily(mode))
    {
        m_CState->SetSelectedIndex(1);
        if (UI_CommonDailyItem* badge = AsCommonDailyItem(m_WidgetReseultDaily->m_ItemDaily))
        {
            CreateStars(badge->m_GpStar);
        }
        if (PkgCommon::UI_WidgetGainReward* gain = DailyGainReward())
        {
            // The daily panel has one kind of reward, so its collect button is bound once here.
            // The numbered panel is shared by gold and theme, so ShowRewardGold and
            // ShowRewardTheme bind it each time they open it.
            UIExtensions::OnClickSet(
                *gain->m_Content->m_BtnCollection, [this] { OnDailyBtnCollect(); }, true);
        }
    }
    else
    {
        m_CState->SetSelectedIndex(0);
        if (_this != nullptr)
        {
            UIExtensions::OnClickSet(
                *_this->m_BtnLevel, [this] { onNextLevelHandler(); }, true);
            // Both labels are later moved onto the reward panel and drawn above it, so they must
            // not take the clicks meant for the panel.
            _this->m_LabGold->SetTouchable(false);
            _this->m_LabTheme->SetTouchable(false);
            if (auto* button = dynamic_cast<PkgCommon::UI_Btn2_Fixsize*>(_this->m_BtnLevel))
            {
                CreateStars(button->m_GpParticle);
            }
        }
    }
    _uiSystem->GetChildsInject(*this, _diContainer);
    _uiGame = uiGame;
}

void UI_WidgetResult::Dispose()
{
    // The bus must not call into a disposed widget. The flag also lets Dispose run twice, or
    // without OnCreate, with no needless unsubscribe.
    if (_subscribed && _signalBus != nullptr)
    {
        _signalBus->TryUnsubscribe<Signal::RewardADSignal>(this, &UI_WidgetResult::OnRewardADHandler);
        _subscribed = false;
    }
    _stars.Release();
    PkgGame::UI_WidgetResult::Dispose();
}

void UI_WidgetResult::OnShow()
{
    if (EnumEx::IsDaily(_gameMode))
    {
        OnShowDaily();
    }
    else
    {
        OnShowCommon();
    }
}

// ---- The numbered layout.

void UI_WidgetResult::OnShowCommon()
{
    PkgCommon::UI_WidgetGainReward* gain = GainReward();
    if (gain != nullptr)
    {
        if (auto* bg = dynamic_cast<UI_themeBgSmall*>(gain->m_Content->m_BG))
        {
            if (const auto row = _configController->GetCurThemeConfigData())
            {
                bg->ShowThemeBg(row->btnnormalcolor);
            }
        }
    }
    _queueRewardCollection.clear();
    if (_uiWidgetPanelTop != nullptr)
    {
        _uiWidgetPanelTop->SetTouch(false);
    }
    if (_analysisController != nullptr)
    {
        _analysisController->TraceLevel(_globalDataController->PassLevel());
    }
    SetVisible(true);
    if (_this == nullptr)
    {
        return;
    }
    _this->m_BtnLevel->SetScale(0.0f, 0.0f);
    _this->m_GroupSlider_tweener->SetScale(0.0f, 0.0f);
    bool goldReached = false;
    std::int32_t nextRewardLevel = 0;
    const bool goldApplies = _globalDataController->CheckRewardGold(goldReached, nextRewardLevel);
    bool themeReached = false;
    std::shared_ptr<ThemeConfigData> nextTheme;
    const bool themeApplies = _globalDataController->CheckRewardTheme(themeReached, nextTheme);
    _nextThemeConfigData = nextTheme;
    // With no slider to fill, the queue is still empty, so the check goes straight on to the
    // next-level button.
    if (!goldApplies && !themeApplies)
    {
        _this->m_GroupSlider_tweener->SetVisible(false);
        CheckPlayRewardCollectionPanel();
        return;
    }
    Gui::TweenManager& tweens = GetToolkit()->Tweens();
    auto sequence = GTweenSequence::CreateSequ();
    _this->m_GroupSlider_tweener->SetVisible(true);
    sequence->Append(SequenceInfo(tweens.Scale(*_this->m_GroupSlider_tweener, {1.0f, 1.0f}, interval)));
    _this->m_CSliderShow->SetSelectedIndex(goldApplies && themeApplies ? 0 : goldApplies ? 1 : 2);
    // A slider's step: the fill from the value shown to one more, with its sounds and, when its reward
    // was reached, its reward panel in the queue.
    auto sliderStep = [this, &tweens, &sequence](PkgGame::UI_Sli_title_Green* slider, double max,
                                                 double value, bool reached, ERewardType type)
    {
        if (slider == nullptr)
        {
            return;
        }
        slider->SetMax(max);
        slider->SetValue(value);
        // The fill is created now but runs when the sequence reaches it, so its start is caught in
        // the first update. The flag keeps the sound and the full effect to one play per fill, and
        // is shared so that copies of the callback see the same value.
        auto started = std::make_shared<bool>(false);
        Gui::TweenHandle fill =
            tweens.ToValue(static_cast<float>(value), static_cast<float>(value + 1), intervalSlider)
                .SetEase(Gui::Ease::Linear)
                .SetTarget(slider);
        fill.OnUpdate(
            [this, slider, fill, started, reached](float)
            {
                if (!*started)
                {
                    *started = true;
                    if (reached)
                    {
                        slider->m_EffFull->Play();
                    }
                    PlaySound(SoundSliderUp);
                }
                slider->SetValue(fill.Value());
            });
        sequence->Append(SequenceInfo(fill,
                                      [this, slider, value, reached, type]
                                      {
                                          // Sets the exact end value, whatever the last update
                                          // left. A reached reward is queued first and then
                                          // checked: its panel opens at once if none is open,
                                          // otherwise it waits for the open one to be collected.
                                          slider->SetValue(value + 1);
                                          if (reached)
                                          {
                                              PlaySound(SoundSliderFull);
                                              ShowReward(type);
                                              CheckPlayRewardCollectionPanel();
                                          }
                                      }));
    };
    if (goldApplies)
    {
        // The level count wraps within each gold step, and max keeps the divisor at 1 or more.
        // With a step of 5 and a last level of 14, 14 % 5 = 4, so the slider fills from 4 to 5 of
        // 5.
        const int step = std::max(1, _globalDataController->RRESULT_GOLD_LEVEL());
        _this->m_LabGold->SetTitle(std::to_string(LevelPassCoins));
        sliderStep(_this->m_SliderGold, step, _globalDataController->LastLevel() % step, goldReached,
                   ERewardType::EGold);
    }
    if (themeApplies && nextTheme != nullptr)
    {
        const auto previous = _configController->GetThemeConfigDataById(nextTheme->id - 1);
        // The slider covers only the stretch between the previous theme's condition and the next
        // one's, or starts from 0 when there is no previous theme. With conditions 10 and 20 and a
        // last level of 14, the maximum is 10 and the fill runs from 4 to 5.
        const int from = previous != nullptr ? previous->unlockcond : 0;
        if (_uiController != nullptr)
        {
            _this->m_LabTheme->SetIcon(_uiController->GetThemeIconUrl(nextTheme->bgid));
        }
        sliderStep(_this->m_SliderTheme, std::max(1, nextTheme->unlockcond - from),
                   _globalDataController->LastLevel() - from, themeReached, ERewardType::ETheme);
    }
    // Only a run without a reached reward offers the way on from here. Otherwise collecting a
    // panel leads there through OnCollectionAnim.
    if (!goldReached && !themeReached)
    {
        sequence->OnComplete(
            [this]
            {
                CreateBtnLevelTween();
                if (_limitGiftController != nullptr)
                {
                    _limitGiftController->RequestGiftInfo("level_checkout",
                                                          _globalDataController->CurrentLevel(), "");
                }
            });
    }
    sequence->Play();
}

void UI_WidgetResult::ShowReward(ERewardType type)
{
    _queueRewardCollection.push_back(type == ERewardType::EGold
                                         ? std::function<void()>([this] { ShowRewardGold(); })
                                         : std::function<void()>([this] { ShowRewardTheme(); }));
}

// The single step forward of the reward flow, called when a slider's reward is reached, when a
// panel has faded out and when no slider applies. It does nothing while a panel is open, so that
// panel's own fade has to call it again.
void UI_WidgetResult::CheckPlayRewardCollectionPanel()
{
    if (_isHasShowingReward)
    {
        return;
    }
    if (_queueRewardCollection.empty())
    {
        CreateBtnLevelTween();
        return;
    }
    // The entry leaves the queue and the flag is raised before it runs, because the opening step
    // clears the flag itself when it has no panel to show; raising it afterwards would undo that.
    auto next = std::move(_queueRewardCollection.front());
    _queueRewardCollection.pop_front();
    _isHasShowingReward = true;
    next();
}

void UI_WidgetResult::ShowRewardGold()
{
    PkgCommon::UI_WidgetGainReward* gain = GainReward();
    if (gain == nullptr || _this == nullptr)
    {
        _isHasShowingReward = false;
        return;
    }
    auto* content = gain->m_Content;
    // Reopens the guard for this reward: CollectGold, OnRewardADHandler and OnRewardGold all do
    // nothing while it is set.
    _goldCollect = false;
    PlaySound(SoundParticles);
    PlaySound(SoundPanelShow);
    gain->SetAlpha(1.0f);
    _this->m_EffGoldGain->Play([content] { content->m_BtnClaim->m_EffShow->Play(); });
    Gui::Object* label = _this->m_LabGold;
    label->SetAlpha(1.0f);
    label->SetSortingOrder(10000);
    gain->SetSortingOrder(9999);
    // Centres the label across the panel content, 70 below its top. With content at x 100 and 500
    // wide and a label 200 wide, x is 100 + (500 - 200) / 2 = 250. The point goes through root
    // coordinates because the label is placed in the space of _this, not of the panel.
    const Gui::Vec2 at{content->X() + (content->Width() - label->Width()) / 2.0f, content->Y() + 70.0f};
    GetToolkit()->Tweens().Move(*label, _this->RootToLocal(gain->LocalToRoot(at)), 1.0f).SetDelay(0.75f);
    const Game::CloudData* levelPass =
        _induceController != nullptr ? &_induceController->LevelPass() : nullptr;
    // An open offer uses page 2 when the record sets a total amount and page 1 when it does not;
    // page 0 further down is the panel without a video offer.
    if (levelPass != nullptr && levelPass->open == 1)
    {
        if (levelPass->clickReward == 1)
        {
            content->m_CShow->SetSelectedIndex(2);
            content->m_TxtTip->SetVar("value", std::to_string(levelPass->amount)).FlushVars();
        }
        else
        {
            content->m_CShow->SetSelectedIndex(1);
        }
        UIExtensions::OnClickSet(
            *content->m_BtnCollectionAd,
            [this]
            {
                // The click only starts the video, with a copy of the record. Nothing is granted
                // here; the coins come when RewardADSignal reports the reward.
                if (_adController != nullptr && _induceController != nullptr)
                {
                    _adController->ShowRewardedVideo(
                        LevelPassAd, std::make_shared<Game::CloudData>(_induceController->LevelPass()), false,
                        false);
                }
            },
            std::string(SoundCollection));
        UIExtensions::OnClickSet(
            *content->m_BtnClaim, [this, label] { CollectGold(LevelPassCoins, label); }, true);
        return;
    }
    content->m_CShow->SetSelectedIndex(0);
    UIExtensions::OnClickSet(
        *content->m_BtnCollection, [this, label] { CollectGold(LevelPassCoins, label); }, true);
}

void UI_WidgetResult::CollectGold(int coins, Gui::Object* label)
{
    // OnRewardGold has this guard too, but OnCollectionAnim has none, so without the check here a
    // second click would start another fade and advance the queue twice.
    if (_goldCollect)
    {
        return;
    }
    OnRewardGold(coins);
    OnCollectionAnim(label);
}

void UI_WidgetResult::OnRewardADHandler(const Signal::RewardADSignal& signal)
{
    // Accepts only a rewarded report for this screen's placement, while a panel is open and its
    // coins are not yet collected.
    if (signal.ADStatus != Game::ADStatus::REWARD || signal.PlaceID != LevelPassAd || _goldCollect ||
        !_isHasShowingReward || _induceController == nullptr)
    {
        return;
    }
    const Game::CloudData& record = _induceController->LevelPass();
    // AddGold gets only what exceeds the base 30 coins, while the log and the flight use the
    // total. A set amount of 90 gives extra 60 and total 90; an amount of 20 gives extra 0 and
    // total 30; without a set amount extra is 30 and total 60.
    const int extra = record.clickReward == 1 ? std::max(0, record.amount - LevelPassCoins) : LevelPassCoins;
    _globalDataController->AddGold(extra, LevelPassReason, false);
    if (_infoController != nullptr)
    {
        _infoController->GameCoinEventLog(extra + LevelPassCoins, "ad");
    }
    OnRewardGold(extra + LevelPassCoins);
    OnCollectionAnim(_this != nullptr ? _this->m_LabGold : nullptr);
}

// Shows the coins but does not add them to the balance: the daily reward is credited in
// OnShowDaily and the video's extra in OnRewardADHandler.
void UI_WidgetResult::OnRewardGold(int goldCount)
{
    if (_goldCollect)
    {
        return;
    }
    _goldCollect = true;
    Engine::Debug::Log("------> LEVEL COMPLETED _rewardAnimation Play");
    UI_WidgetPanelTop* top = _globalUiController->GetWidgetPanelTop();
    Engine::Camera* camera = _uiController != nullptr ? _uiController->StageCamera() : nullptr;
    Gui::Object* from = CoinFlightStart();
    // Without the animation, a camera, the top bar or a start point there is no flight; the coin
    // display is then refreshed directly if the top bar is there. The reward still counts as
    // collected, since the flag is already set.
    if (_rewardAnimation == nullptr || camera == nullptr || top == nullptr || from == nullptr)
    {
        if (top != nullptr)
        {
            top->RefreshCoin(nullptr);
        }
        return;
    }
    const Engine::Vector3 start =
        Framework::Utils::UIPosUtil::LocalToWorldPos(*camera, GetToolkit()->GetRoot(), *from, true);
    // The callback captures these pointers and not the widget, since the flight may still be
    // running after the widget is disposed.
    Di::SignalBus* bus = _signalBus;
    Controllers::IAudioController* audio = _audioController;
    _rewardAnimation->PlayCoinAnim(
        start, top->CoinTargetWorldPoint(), goldCount, CoinRadius,
        [bus, audio](std::int64_t share)
        {
            if (audio != nullptr)
            {
                audio->PlayAudio(SoundAddGold, false);
            }
            bus->Fire(Signal::UICoinSignal(true, share));
        },
        0);
}

Gui::Object* UI_WidgetResult::CoinFlightStart() const
{
    // Each layout flies from its own reward panel's collect button.
    PkgCommon::UI_WidgetGainReward* gain = EnumEx::IsDaily(_gameMode) ? DailyGainReward() : GainReward();
    if (gain != nullptr)
    {
        return gain->m_Content->m_BtnCollection;
    }
    return gain;
}

void UI_WidgetResult::OnCollectionAnim(Gui::Object* label)
{
    PkgCommon::UI_WidgetGainReward* gain = GainReward();
    Gui::TweenManager& tweens = GetToolkit()->Tweens();
    if (label != nullptr)
    {
        tweens.Fade(*label, 0.0f, 0.3f);
    }
    if (gain == nullptr)
    {
        _isHasShowingReward = false;
        CheckPlayRewardCollectionPanel();
        return;
    }
    tweens.Fade(*gain, 0.0f, 0.3f)
        .OnComplete(
            [this, gain]
            {
                // The flag drops only after the fade. Gold and theme use the same panel, so
                // opening the next reward earlier would let this fade hide it.
                gain->SetVisible(false);
                _isHasShowingReward = false;
                CheckPlayRewardCollectionPanel();
            });
}

void UI_WidgetResult::ShowRewardTheme()
{
    PkgCommon::UI_WidgetGainReward* gain = GainReward();
    if (gain == nullptr || _this == nullptr)
    {
        _isHasShowingReward = false;
        return;
    }
    auto* content = gain->m_Content;
    PlaySound(SoundParticles);
    PlaySound(SoundPanelShow);
    gain->SetAlpha(1.0f);
    _this->m_EffThemeGain->Play();
    Gui::Object* label = _this->m_LabTheme;
    _this->m_LabTheme->m_EffGainReward_syn->Play();
    label->SetAlpha(1.0f);
    label->SetSortingOrder(10000);
    gain->SetSortingOrder(9999);
    const Gui::Vec2 at{content->X() + (content->Width() - label->Width()) / 2.0f, content->Y() + 150.0f};
    GetToolkit()->Tweens().Move(*label, _this->RootToLocal(gain->LocalToRoot(at)), 1.0f).SetDelay(0.75f);
    content->m_CShow->SetSelectedIndex(0);
    // A theme has no coin flight and so does not use _goldCollect. This flag belongs to one
    // opening of the panel and stops a second click from setting the theme again and starting
    // another fade.
    auto collected = std::make_shared<bool>(false);
    UIExtensions::OnClickSet(
        *content->m_BtnCollection,
        [this, label, collected]
        {
            if (*collected)
            {
                return;
            }
            *collected = true;
            _globalDataController->SetThemeId(_globalDataController->ShowThemeId(), true);
            OnCollectionAnim(label);
        },
        std::string(SoundCollection));
}

void UI_WidgetResult::CreateBtnLevelTween()
{
    // Several paths lead here, so _wayOnOffered lets the entrance, the rating widget and the tip
    // run once per widget.
    if (_this == nullptr || _wayOnOffered)
    {
        return;
    }
    _wayOnOffered = true;
    Gui::Button* button = _this->m_BtnLevel;
    // The button first shows PassLevel and changes to CurrentLevel at the LabPartStar hook during
    // the entrance.
    UIExtensions::SetTitle(*button, std::to_string(_globalDataController->PassLevel()));
    if (_globalDataController->IsRate())
    {
        if (auto* rate = UI_WidgetEvaluate::CreateInstance(*GetToolkit()))
        {
            _diContainer->Inject(*rate);
            rate->Initialize();
        }
    }
    // Read once and captured, so the start and the end of the entrance agree on it. With a tip,
    // the button and the top bar stay locked until the entrance ends and the tip signal has been
    // fired; without one they work from the start.
    const bool dailyTip = _globalDataController->IsCanShowDailyUnlockTip();
    auto reveal = [this, button]
    {
        if (_uiWidgetPanelTop != nullptr)
        {
            _uiWidgetPanelTop->SetTouch(true);
        }
        button->SetTouchable(true);
    };
    if (dailyTip)
    {
        button->SetTouchable(false);
    }
    else
    {
        reveal();
    }
    Gui::Transition* effect = _this->m_EffBtnLevel;
    effect->SetHook("LabPartHuan", [this] { _stars.PlayChild("ParHuan"); });
    effect->SetHook("LabPartStar",
                    [this, button]
                    {
                        UIExtensions::SetTitle(*button,
                                               std::to_string(_globalDataController->CurrentLevel()));
                        _stars.PlayChild("ParStar");
                        PlaySound(SoundBtnLevel);
                    });
    effect->Play(
        [this, dailyTip, reveal]
        {
            if (dailyTip)
            {
                _signalBus->Fire(Signal::UISignal("DailyUnlockTip", Framework::UI::EState::EShow));
                _globalDataController->SetDailyUnlockTip();
            }
            reveal();
        });
}

void UI_WidgetResult::onNextLevelHandler()
{
    if (_analysisController != nullptr)
    {
        _analysisController->T08();
    }
    // Read into locals before the signal goes out, so nothing of the widget is needed once its
    // listeners have run.
    IResultPanel* panel = _uiGame;
    UI_WidgetPanelTop* top = _uiWidgetPanelTop;
    _signalBus->Fire(Signal::GameStartSignal(_globalDataController->CurrentLevel(), GameType::Common, false));
    if (top != nullptr)
    {
        top->SetTouch(true);
    }
    // Comes last because the panel disposes this widget here, after the new level has been
    // started.
    if (panel != nullptr)
    {
        panel->HideResultAfter();
    }
}

void UI_WidgetResult::onClickClose()
{
    Di::SignalBus* bus = _signalBus;
    Controllers::BackgroundController* background = _backgroundController;
    if (_uiWidgetPanelTop != nullptr)
    {
        _uiWidgetPanelTop->SetTouch(true);
    }
    SetVisible(false);
    // Closing "Game" takes this widget with it: nothing of it is used after.
    bus->Fire(Signal::UISignal("Game", Framework::UI::EState::EClose));
    bus->Fire(Signal::UISignal("Main", Framework::UI::EState::EShow));
    if (background != nullptr)
    {
        background->HideBottom(true);
    }
}

} // namespace Game::UI::ItemEx
