// The game panel's props (shuffle, hint, spyglass, parrot), their buttons and tutorials, the parrot's
// descriptions, and the bonus-word button.
#include "data/Config/ConfigController.h"
#include "data/Entity/GlobalConst.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/Camera.h"
#include "framework/I18n/LanSystem.h"
#include "framework/UI/UIPosUtil.h"
#include "gameplay/Controllers/AudioController.h"
#include "gameplay/Controllers/TutorialController.h"
#include "gameplay/GameManager.h"
#include "gameplay/Stage/StageController.h"
#include "services/Controllers/InfoController.h"
#include "ui/Image.h"
#include "ui/Loader.h"
#include "ui/Root.h"
#include "ui/Toolkit.h"
#include "ui/Transition.h"
#include "ui_game/ItemEx/UI_WidgetGetIt.h"
#include "ui_game/ItemEx/UI_WidgetWorldVerList.h"
#include "ui_game/Panel/UIGame.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/ItemEx/ThemeWidgets.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"
#include "ui_shell/UIController.h"

#include <algorithm>

namespace Game::UI::Panel
{
namespace
{
// Runs the prop buttons from tap to effect: a tap pays from stock or else in coins, then fires a
// GamePropSignal that reports the coins spent, and the stocks are redrawn. Button visibility
// follows unlock flags and the level, and a prop tutorial lifts its button to the root until its
// closing signal puts it back. Parrot descriptions go to the answer list. Collected bonus words
// gather in _listBonusWords, which feeds the counter on the button and, in Common mode, the
// progress and the coin reward.
constexpr const char* SoundReorder = "Assets/AssetBundle/Audio/prop_reorder.ogg";
constexpr const char* SoundSearch = "Assets/AssetBundle/Audio/prop_search.ogg";
constexpr const char* SoundClick = "Assets/AssetBundle/Audio/BtnClick.ogg";
constexpr const char* SoundBonusFull = "Assets/AssetBundle/Audio/reward_slider_full_particles.ogg";
constexpr const char* SoundBonusReward = "Assets/AssetBundle/Audio/bounds_reward.ogg";
constexpr const char* GainEffectKey = "Assets/AssetBundle/Eff/EFF/EFFPar_CubeBomb.prefab";

// Page 1 is for a stock above zero and page 0 for an empty one; the number is written in both
// cases.
void SetPropPage(PkgGame::UI_BtnGold* button, int stock)
{
    if (button == nullptr)
    {
        return;
    }
    if (button->m_Prop != nullptr)
    {
        button->m_Prop->SetSelectedIndex(stock > 0 ? 1 : 0);
    }
    if (button->m_Number != nullptr)
    {
        button->m_Number->SetText(std::to_string(stock));
    }
}

// A null button counts as hidden, so the row checks can name buttons without testing them first.
bool Shown(const Gui::Object* object)
{
    return object != nullptr && object->Visible();
}
} // namespace

void UIGame::PropSound(const char* key)
{
    if (_audioController != nullptr)
    {
        _audioController->PlayAudio(key, false);
    }
}

// Tries the stock first and takes coins only when that fails. The result is the coins spent: 0
// when paid from stock, the price when paid in coins, -1 when neither worked. Callers must
// therefore test for a negative value, since 0 is a success. An unknown prop number has no stock
// and goes straight to coins.
int UIGame::PayProp(int prop, int price, const char* reason)
{
    bool fromStock = false;
    switch (prop)
    {
    case 1:
        fromStock = _globalDataController->TryUseProp1();
        break;
    case 2:
        fromStock = _globalDataController->TryUseProp2();
        break;
    case 3:
        fromStock = _globalDataController->TryUseProp3();
        break;
    case 4:
        fromStock = _globalDataController->TryUseProp4();
        break;
    default:
        break;
    }
    if (fromStock)
    {
        return 0;
    }
    if (_globalDataController->TrySubGold(price, reason, true))
    {
        return price;
    }
    return -1;
}

// The way out when a prop can't be paid: the callers come here with nothing charged and no prop
// signal fired, and return afterwards.
void UIGame::ShowPropAD()
{
    _signalBus->Fire(Signal::GameLockSignal(false));
    if (_infoController != nullptr)
    {
        _infoController->PopShopEventLog();
    }
    _signalBus->Fire(Signal::UISignal(UIController::UI_SHOP, Framework::UI::EState::EShow));
}

void UIGame::onBtnReset()
{
    const int coin = PayProp(1, GlobalConst::costReset, ReasonReset);
    if (coin < 0)
    {
        PropSound(SoundClick);
        ShowPropAD();
        return;
    }
    // The shuffle signal goes out before the stage refreshes its correct words, and the list draws
    // its circles last, after that refresh.
    UseProp1(coin);
    ShowProps();
    _stageController->RefreshCorrectWords();
    if (auto* list = AnswerList())
    {
        list->ShowCorrectPointCircle();
    }
}

void UIGame::onBtnTip()
{
    // Checked before any payment, so a hint with nothing left to reveal costs neither stock nor
    // coins.
    if (!_stageController->HasTipChar())
    {
        _globalUiController->AddTip(lanSystem != nullptr ? lanSystem->GetLan(TipAllPrompted) : TipAllPrompted,
                                    false);
        return;
    }
    // Stays 0 when the stock pays, so the signal reports coins only if coins were taken. The order
    // is that of PayProp: stock first, then gold.
    int coin = 0;
    if (!_globalDataController->TryUseProp2())
    {
        if (!_globalDataController->IsEnoughGold(GlobalConst::costTip))
        {
            ShowPropAD();
            PropSound(SoundClick);
            return;
        }
        _globalDataController->TrySubGold(GlobalConst::costTip, ReasonTip, true);
        coin = GlobalConst::costTip;
    }
    // The keys are read and given to the list before UseProp2 fires, so they are chosen before any
    // handler of the hint signal runs.
    const std::vector<std::int32_t> keys = _stageController->GetTipChars();
    if (auto* list = AnswerList(); list != nullptr && m_BtnTip != nullptr)
    {
        list->ShowRandomTip(keys, CenterInRoot(*m_BtnTip));
    }
    UseProp2(coin);
    ShowProps();
}

void UIGame::onBtnSearch()
{
    // While no tip can be shown, the tap only opens the explaining bubble and returns ahead of the
    // payment.
    if (!_stageController->CanShowTip())
    {
        // The bubble holds its own claim on the board until the player confirms it.
        if (ItemEx::UI_WidgetGetIt* bubble = TipBubble(); bubble != nullptr && m_BtnSearch != nullptr)
        {
            bubble->Show(*m_BtnSearch,
                         lanSystem != nullptr ? lanSystem->GetLan(GlobalConst::LanProp3TipShow)
                                              : GlobalConst::LanProp3TipShow,
                         {});
        }
        return;
    }
    // One non-empty word with an id of 0 or more is enough to go on. If the scan finds none, the
    // tap ends before PayProp and costs nothing.
    bool readable = false;
    for (const std::string& word : _levelDataController->Words())
    {
        if (!word.empty() && _stageController->CheckWordGetId(word) >= 0)
        {
            readable = true;
            break;
        }
    }
    if (!readable)
    {
        return;
    }
    const int coin = PayProp(3, GlobalConst::costSearch, ReasonSearch);
    if (coin < 0)
    {
        PropSound(SoundClick);
        ShowPropAD();
        return;
    }
    // The word is picked before UseProp3 fires, because the signal carries it as TipWord. The
    // stage is asked directly only when there is no game manager.
    const std::string word =
        _gameManager != nullptr ? _gameManager->GetFirstTip() : _stageController->CheckFirstTip();
    UseProp3(word, coin);
    ShowProps();
}

void UIGame::onBtnParrot()
{
    // The button has two roles: while the stage has no parrot word a tap buys one, and once there
    // is one a tap just switches the parrot, free of charge.
    if (_stageController->HasNoParrotWord())
    {
        const int coin = PayProp(4, GlobalConst::costParrot, ReasonParrot);
        if (coin < 0)
        {
            PropSound(SoundClick);
            ShowPropAD();
            return;
        }
        UseProp4(coin);
        // Asked for only after UseProp4 has fired. No word gives an empty description, and then
        // the list and the button's background stay as they are.
        const std::optional<std::string> word = _stageController->GetParrotWord();
        const std::string desc = word ? _configController->GetWordDesc(*word, true) : std::string();
        if (!desc.empty())
        {
            if (auto* list = AnswerList())
            {
                list->ShowWidgetParrot(desc, false);
            }
            ChangeBtnParrotBg(true);
        }
        ShowProps();
        return;
    }
    if (auto* list = AnswerList())
    {
        list->SwitchParrot();
    }
}

// Like the other UseProp methods, this charges nothing: `coin` is only reported in the signal,
// with 0 meaning that the stock paid. The payment must be settled by the caller.
void UIGame::UseProp1(int coin)
{
    PropSound(SoundReorder);
    Signal::GamePropSignal signal;
    signal.Type = Signal::GamePropType::Shuffle;
    signal.UseCoin = coin;
    _signalBus->Fire(signal);
}

void UIGame::UseProp2(int coin)
{
    PropSound(SoundSearch);
    Signal::GamePropSignal signal;
    signal.Type = Signal::GamePropType::Hint;
    signal.UseCoin = coin;
    _signalBus->Fire(signal);
}

void UIGame::UseProp3(const std::string& word, int coin)
{
    PropSound(SoundSearch);
    Signal::GamePropSignal signal;
    signal.Type = Signal::GamePropType::Spyglass;
    signal.UseCoin = coin;
    signal.TipWord = word;
    _signalBus->Fire(signal);
}

void UIGame::UseProp4(int coin)
{
    PropSound(SoundReorder);
    Signal::GamePropSignal signal;
    signal.Type = Signal::GamePropType::Parrot;
    signal.UseCoin = coin;
    _signalBus->Fire(signal);
}

void UIGame::ShowProps()
{
    // The bubble explains a spyglass tap that could not be used, so it goes whenever the props are
    // refreshed.
    if (ItemEx::UI_WidgetGetIt* bubble = TipBubble(); bubble != nullptr && bubble->Visible())
    {
        bubble->Hide();
    }
    SetPropPage(m_BtnReset, _globalDataController->Prop1());
    SetPropPage(m_BtnTip, _globalDataController->Prop2());
    SetPropPage(m_BtnSearch, _globalDataController->Prop3());
    // Each refresh hides the parrot button again, even if PropButtonsAtShow has made it visible
    // from its unlock flag.
    if (m_BtnParrot != nullptr)
    {
        m_BtnParrot->SetVisible(false);
    }
}

// Sets the first state of the row from the unlock flags alone. CheckPropButtons later adds the
// level rule and the tutorials, and works out the backgrounds again.
void UIGame::PropButtonsAtShow()
{
    if (ItemEx::UI_WidgetGetIt* bubble = TipBubble())
    {
        bubble->Hide();
    }
    if (m_BtnReset != nullptr)
    {
        m_BtnReset->SetVisible(_globalDataController->GetPropUnlock(1));
    }
    if (m_BtnTip != nullptr)
    {
        m_BtnTip->SetVisible(_globalDataController->GetPropUnlock(2));
    }
    if (m_BtnSearch != nullptr)
    {
        m_BtnSearch->SetVisible(_globalDataController->GetPropUnlock(3));
    }
    if (m_BtnParrot != nullptr)
    {
        m_BtnParrot->SetVisible(_globalDataController->GetPropUnlock(4));
    }
    // Both backgrounds go off first, so at most one comes back: the wide one for shuffle, hint and
    // spyglass together, the other for shuffle and spyglass without the hint. A lone button gets
    // none.
    if (m_PropBg3 != nullptr)
    {
        m_PropBg3->SetVisible(false);
    }
    if (m_PropBg2 != nullptr)
    {
        m_PropBg2->SetVisible(false);
    }
    if (Shown(m_BtnReset) && Shown(m_BtnTip) && Shown(m_BtnSearch))
    {
        if (m_PropBg3 != nullptr)
        {
            m_PropBg3->SetVisible(true);
        }
    }
    else if (Shown(m_BtnReset) && Shown(m_BtnSearch) && m_PropBg2 != nullptr)
    {
        m_PropBg2->SetVisible(true);
    }
}

void UIGame::CheckPropButtons()
{
    if (m_BtnParrot != nullptr)
    {
        // The tutorial tip is anchored at the parrot button's right edge: at X 100 with width 80
        // the tip gets X 180. Only the position is used, so the button need not be visible.
        _propTutorialTipPosition = {m_BtnParrot->X() + m_BtnParrot->Width(), m_BtnParrot->Y()};
    }
    const int level = static_cast<int>(_levelDataController->Id());
    const bool atMax = _globalDataController->RunningMaxLevel();
    const int maxLevel = _globalDataController->UnlockMaxLevel();
    // Gives the middle of the button in the coordinates of its current parent: X 40 and width 120
    // give 100. It is called after the lift, when that parent is the root.
    const auto arrow = [](const Gui::Object& button) {
        return Engine::Vector3{button.X() + button.Width() * 0.5f, button.Y() + button.Height() * 0.5f, 0};
    };
    struct Prop
    {
        int id;
        int unlockLevel;
        PkgGame::UI_BtnGold* button;
    };
    // Spyglass comes before hint, in the order the row grows: m_PropBg2 needs the first two
    // buttons, m_PropBg3 all three.
    const Prop props[] = {{1, unlockProp1Level, m_BtnReset},
                          {3, unlockProp3Level, m_BtnSearch},
                          {2, unlockProp2Level, m_BtnTip}};
    for (const Prop& prop : props)
    {
        if (prop.button == nullptr)
        {
            continue;
        }
        // Past its unlock level a button shows even without the flag. With an unlock level of 10,
        // level 11 passes here, while level 10 without the flag goes on to the tutorial test.
        if (_globalDataController->GetPropUnlock(prop.id) || level > prop.unlockLevel)
        {
            prop.button->SetVisible(true);
            continue;
        }
        // The tutorial runs only when the highest unlocked level is exactly the prop's own and the
        // player is on it, so replaying an earlier level doesn't start it.
        if (maxLevel != prop.unlockLevel || !atMax || _tutorialController == nullptr)
        {
            continue;
        }
        _tutorialPropButton = prop.button;
        prop.button->SetVisible(true);
        // Must come before arrow() below: the lift rewrites the button's X and Y as root
        // coordinates, and the arrow would otherwise point by its place in the old parent.
        LiftTutorialPropButton();
        // The tutorial holds the board under its own claim, which its Got it releases.
        switch (prop.id)
        {
        case 1:
            _signalBus->Fire(Signal::GameLockSignal(false, _tutorialController->LockOwner()));
            _tutorialController->ResetTutorialStep1(_propTutorialTipPosition, arrow(*prop.button));
            break;
        case 3:
            if (m_PropBg2 != nullptr && !m_PropBg2->Visible())
            {
                m_PropBg2->SetVisible(true);
            }
            _tutorialController->SearchTutorialStep1(_propTutorialTipPosition, arrow(*prop.button));
            _signalBus->Fire(Signal::GameLockSignal(false, _tutorialController->LockOwner()));
            break;
        default:
            if (m_PropBg3 != nullptr && !m_PropBg3->Visible())
            {
                if (m_PropBg2 != nullptr)
                {
                    m_PropBg2->SetVisible(false);
                }
                m_PropBg3->SetVisible(true);
            }
            _signalBus->Fire(Signal::GameLockSignal(false, _tutorialController->LockOwner()));
            _tutorialController->TipTutorialStep1(_propTutorialTipPosition, arrow(*prop.button));
            break;
        }
    }
    // Every visible button row stands on its background (also for a player whose tutorials never ran).
    const bool three = Shown(m_BtnReset) && Shown(m_BtnTip) && Shown(m_BtnSearch);
    // Excludes the three-button case so that only one background can be on. These two results
    // replace whatever the tutorial cases set above.
    const bool two = !three && Shown(m_BtnReset) && Shown(m_BtnSearch);
    if (m_PropBg3 != nullptr)
    {
        m_PropBg3->SetVisible(three);
    }
    if (m_PropBg2 != nullptr)
    {
        m_PropBg2->SetVisible(two);
    }
    // Comes after the loop because it hides the parrot button and the bubble; the spyglass is
    // untouched by it, so the check below still sees the loop's result.
    ShowProps();
    if (Shown(m_BtnSearch))
    {
        StartNudge();
    }
}

// Moves the tutorial's button to the root, above the tutorial layer, and records its parent,
// index, position and sorting order for DropTutorialPropButton. A set _propButtonParent means a
// button is already lifted; a second lift would overwrite the place to return to, so it is
// refused.
void UIGame::LiftTutorialPropButton()
{
    if (_tutorialPropButton == nullptr || _propButtonParent != nullptr ||
        _tutorialPropButton->Parent() == nullptr)
    {
        return;
    }
    Gui::Object& button = *_tutorialPropButton;
    _propButtonParent = button.Parent();
    _propButtonIndex = _propButtonParent->GetChildIndex(&button);
    _propButtonOriginPosition = button.Position();
    _propButtonOrder = button.SortingOrder();
    // Converted while the button is still in its old parent, whose coordinates its position uses.
    // With an unscaled parent at (0, 900), a button at (40, 20) lands at (40, 920).
    const Gui::Vec2 atRoot = _propButtonParent->LocalToRoot(button.Position());
    GetToolkit()->GetRoot().AddChild(&button);
    button.SetPosition(atRoot.x, atRoot.y);
    button.SetSortingOrder(UIController::ORDER_TUTORIAL + 10);
    // Lit above the mask, the button waits for the tip's Got it: a press reaches the mask.
    button.SetTouchable(false);
}

// Undoes the lift. Without a recorded parent there is nothing to undo, so a second closing signal
// changes nothing.
void UIGame::DropTutorialPropButton()
{
    if (_tutorialPropButton == nullptr || _propButtonParent == nullptr)
    {
        return;
    }
    Gui::Object& button = *_tutorialPropButton;
    button.SetSortingOrder(_propButtonOrder);
    // An index equal to the child count is still valid and appends: with 4 children, 0 to 4 pass.
    // If the parent has shrunk below the saved index, the button goes to the end instead.
    if (_propButtonIndex >= 0 && _propButtonIndex <= _propButtonParent->NumChildren())
    {
        _propButtonParent->AddChildAt(&button, _propButtonIndex);
    }
    else
    {
        _propButtonParent->AddChild(&button);
    }
    // Set once the button is back under its parent, since the saved position is in that parent's
    // coordinates.
    button.SetPosition(_propButtonOriginPosition.x, _propButtonOriginPosition.y);
    button.SetTouchable(true);
    // Clearing the parent marks the button as no longer lifted, which lets the next prop tutorial
    // lift its own.
    _propButtonParent = nullptr;
    _propButtonIndex = -1;
}

void UIGame::OnTutorialHandler(const Signal::TutorialSignal& signal)
{
    // The numbers 102, 202 and 302 close the shuffle, hint and spyglass tutorials; the lifted
    // button returns to its row before its stock is changed and redrawn.
    if (signal.TutorialNo == 102 || signal.TutorialNo == 202 || signal.TutorialNo == 302)
    {
        DropTutorialPropButton();
    }
    if (signal.TutorialType == Signal::TutorialType::Game && signal.TutorialNo == 4 &&
        m_BtnWordLib != nullptr)
    {
        m_BtnWordLib->SetVisible(true);
    }
    // A confirmed prop tutorial gives one prop of its kind, logged as a gift of the game.
    const char* gotProp = nullptr;
    // The gift is added before ShowProps runs at the end, so the button shows the new stock: from
    // 0 it turns to 1 and to the page for a filled stock.
    switch (signal.TutorialNo)
    {
    case 102:
        _globalDataController->AddProp1(1);
        gotProp = "got_shuffle";
        break;
    case 202:
        _globalDataController->AddProp2(1);
        gotProp = "got_lightning";
        break;
    case 302:
        _globalDataController->AddProp3(1);
        gotProp = "got_get_start";
        break;
    default:
        break;
    }
    if (gotProp != nullptr && _infoController != nullptr)
    {
        _infoController->GamePropEventLog(gotProp, "system", 1);
    }
    if ((signal.TutorialNo == 102 || signal.TutorialNo == 202 || signal.TutorialNo == 302) &&
        m_BtnWordLib != nullptr)
    {
        m_BtnWordLib->SetVisible(true);
    }
    if (signal.TutorialType == Signal::TutorialType::Prop)
    {
        ShowProps();
    }
}

// Plays only the burst on the button; the prop itself is given in OnTutorialHandler. A signal of
// another type, or one without IsGotIt, is ignored.
void UIGame::OnPropTutorialGotIt(const Signal::TutorialSignal& signal)
{
    if (signal.TutorialType != Signal::TutorialType::Prop || !signal.IsGotIt)
    {
        return;
    }
    switch (signal.TutorialNo)
    {
    case 102:
        ShowGainEff(1);
        break;
    case 202:
        ShowGainEff(2);
        break;
    case 302:
        ShowGainEff(3);
        break;
    default:
        break;
    }
}

void UIGame::ShowGainEff(int type)
{
    // Types 1 to 3 are the props; any other value means the limited-offer button.
    Gui::Object* button = type == 1   ? static_cast<Gui::Object*>(m_BtnReset)
                          : type == 2 ? static_cast<Gui::Object*>(m_BtnTip)
                          : type == 3 ? static_cast<Gui::Object*>(m_BtnSearch)
                                      : static_cast<Gui::Object*>(m_BtnLimitGift);
    if (button == nullptr)
    {
        return;
    }
    Gui::Graph* parGot = nullptr;
    // The two kinds of button each have their own m_ParGot, so the cast finds which one holds the
    // burst. Without a holder or one of the engine services, no burst is made.
    if (auto* prop = dynamic_cast<PkgGame::UI_BtnGold*>(button))
    {
        parGot = prop->m_ParGot;
    }
    else if (auto* offer = dynamic_cast<PkgGame::UI_BtnLimitGift*>(button))
    {
        parGot = offer->m_ParGot;
    }
    if (parGot == nullptr || _assetBundleSystem == nullptr || _instantiator == nullptr || _scene == nullptr)
    {
        return;
    }
    // Bursts that have played are gone; their holders go with the next one.
    std::erase_if(_gainEffects, [](const auto& effect) { return effect->Object() == nullptr; });
    // Owned locally until Create succeeds, so a failed effect is destroyed on return and never
    // enters _gainEffects. The list then keeps the burst alive while it plays.
    auto effect = std::make_unique<ItemEx::HostedEffect>(GainEffectKey);
    if (!effect->Create(*parGot, *_assetBundleSystem, *_instantiator, *_scene))
    {
        return;
    }
    effect->PlayOnce();
    _gainEffects.push_back(std::move(effect));
}

// Played bursts stay in the list until the next ShowGainEff, so the list's size would be too high:
// three entries with one finished count as 2.
std::size_t UIGame::GainEffectsPlaying() const
{
    return static_cast<std::size_t>(std::count_if(_gainEffects.begin(), _gainEffects.end(),
                                                  [](const auto& e) { return e->Object() != nullptr; }));
}

void UIGame::ChangeBtnParrotBg(bool selected)
{
    if (m_BtnParrot == nullptr)
    {
        return;
    }
    if (m_BtnParrot->m_Selected != nullptr)
    {
        m_BtnParrot->m_Selected->SetSelectedIndex(selected ? 1 : 0);
    }
    if (m_BtnParrot->m_iconSelected != nullptr)
    {
        m_BtnParrot->m_iconSelected->SetURL(m_BtnParrot->GetIcon());
    }
    // The themed round background shows its pressed picture while the parrot speaks.
    auto* background = dynamic_cast<ItemEx::UI_theme_Btn1Bg*>(m_BtnParrot->m_BtnAdGold);
    // The cast also gives null when the button has no background or another kind of one, and the
    // picture is then left alone.
    if (background != nullptr && background->m_iconbgNormal != nullptr)
    {
        const std::string& item = selected ? background->IconClick() : background->IconNormal();
        Gui::Toolkit* toolkit = GetToolkit();
        background->m_iconbgNormal->SetURL(toolkit != nullptr ? toolkit->GetItemURL("PkgCommon", item)
                                                              : std::string());
    }
}

// Stops before touching the button when there is no parrot word or no description, so the pressed
// look is not set without a text to go with it. `first` is passed on to GetWordDesc to choose the
// description.
void UIGame::ShowParrotDesc(bool first)
{
    const std::string& word = _levelDataController->ParrotWord();
    if (word.empty())
    {
        return;
    }
    const std::string desc = _configController->GetWordDesc(word, first);
    if (desc.empty())
    {
        return;
    }
    if (auto* list = AnswerList())
    {
        list->ShowWidgetParrot(desc, false);
    }
    ChangeBtnParrotBg(true);
}

void UIGame::OnParrotHandler(const Signal::ParrotSignal& signal)
{
    auto* list = AnswerList();
    // Touching fades the label only in Common mode. ShowClue and NextClue differ just in the flag
    // given to ShowParrotDesc, and Hide takes back the pressed look it set.
    switch (signal.ShowStatus)
    {
    case Signal::ParrotShowStatus::TouchBegan:
        if (_eGameMode == GameType::Common && list != nullptr)
        {
            list->FadeParrotLab(true);
        }
        break;
    case Signal::ParrotShowStatus::ShowClue:
        ShowParrotDesc(true);
        break;
    case Signal::ParrotShowStatus::NextClue:
        ShowParrotDesc(false);
        break;
    case Signal::ParrotShowStatus::Hide:
        if (list != nullptr)
        {
            list->HideWidgetParrot(true);
        }
        ChangeBtnParrotBg(false);
        break;
    default:
        break;
    }
}

// ---- Bonus words

void UIGame::OnCollectBonusHandler(const Signal::UICollectBonusSignal& signal)
{
    // A missing or empty word is treated like a repeated one. The order matters: the first two
    // tests guard the dereferences after them.
    const bool repeated =
        !signal.BonusWord || signal.BonusWord->empty() ||
        std::find(_listBonusWords.begin(), _listBonusWords.end(), *signal.BonusWord) != _listBonusWords.end();
    if (repeated)
    {
        if (m_BtnWordLib != nullptr && m_BtnWordLib->m_EffBounsRepeat != nullptr)
        {
            m_BtnWordLib->m_EffBounsRepeat->Play();
        }
        return;
    }
    // Added before the calls below, so the saved list, the reward check and the counter all
    // include the new word.
    _listBonusWords.push_back(*signal.BonusWord);
    float progress = 0;
    if (_eGameMode == GameType::Common)
    {
        _globalDataController->GainBonusToEntity(_levelDataController->Id(), _listBonusWords);
        std::int32_t coins = 0;
        if (_globalDataController->CheckBonusWordReward(coins))
        {
            // The reward animation refreshes the counter itself with a full bar; going on would
            // overwrite that with the ordinary progress.
            BonusRewardAnim(coins);
            return;
        }
        progress = _globalDataController->GetBonusWordSlider();
    }
    RefreshBonudNum(progress);
}

// The title is the number of collected words and is blank for none. The bar takes `progress` only
// in Common mode when IsRunMaxUnlockLevel holds, and is emptied in other cases.
void UIGame::RefreshBonudNum(float progress)
{
    if (m_BtnWordLib == nullptr)
    {
        return;
    }
    m_BtnWordLib->SetTitle(_listBonusWords.empty() ? std::string() : std::to_string(_listBonusWords.size()));
    if (m_BtnWordLib->m_SliderImg != nullptr)
    {
        const bool counts = _eGameMode == GameType::Common && _globalDataController->IsRunMaxUnlockLevel();
        SetSliderFill(counts ? progress : 0.0f);
    }
}

void UIGame::SetSliderFill(float progress)
{
    Gui::Image* slider = m_BtnWordLib != nullptr ? m_BtnWordLib->m_SliderImg : nullptr;
    if (slider == nullptr)
    {
        return;
    }
    // The full width is read once, before the first SetWidth below; read later, an already
    // shortened bar would pass for the full one.
    if (_sliderFullWidth <= 0)
    {
        _sliderFullWidth = slider->Width();
    }
    _sliderFill = std::clamp(progress, 0.0f, 1.0f);
    // The bar is drawn from its left end; an empty bar is not drawn at all.
    slider->SetVisible(_sliderFill > 0.001f);
    // The width never falls below the height. For a bar 200 wide and 20 high, a fill of 0.5 gives
    // 100, while 0.05 would give 10 and is raised to 20.
    slider->SetWidth(std::max(slider->Height(), _sliderFullWidth * _sliderFill));
}

// Plays the reward in steps: counter and full bar, burst and sounds, the bar draining, and the
// coins flying once the button's transition reaches its label.
void UIGame::BonusRewardAnim(int coins)
{
    RefreshBonudNum(1.0f);
    PropSound(SoundBonusFull);
    PkgGame::UI_BtnBonus* button = m_BtnWordLib;
    // Create stands last in the chain, so it runs only when the holder and the services exist. If
    // it fails, only the burst is left out.
    if (button != nullptr && button->m_Gp_Full != nullptr && _assetBundleSystem != nullptr &&
        _instantiator != nullptr && _scene != nullptr &&
        _uiRewardBounds.Create(*button->m_Gp_Full, *_assetBundleSystem, *_instantiator, *_scene))
    {
        _uiRewardBounds.Play();
    }
    PropSound(SoundBonusReward);
    if (button == nullptr)
    {
        return;
    }
    if (Gui::Image* slider = button->m_SliderImg)
    {
        // Drives SetSliderFill directly from full to empty, past the mode and level test in
        // RefreshBonudNum.
        GetToolkit()
            ->Tweens()
            .ToValue(1.0f, 0.0f, 1.0f)
            .SetTarget(slider)
            .OnUpdate([this](float v) { SetSliderFill(v); });
    }
    float wait = 0;
    if (button->m_EffReward != nullptr)
    {
        button->m_EffReward->Play();
        wait = button->m_EffReward->LabelTime("effDuration");
    }
    // Copied into locals so that the delayed callback captures these pointers and not the panel.
    UIController* ui = _uiController;
    GlobalUIController* global = _globalUiController;
    // Without a transition the wait stays 0, and a negative label time is raised to 0, so the
    // coins then start at once.
    Delay(std::max(0.0f, wait),
          [button, ui, global, coins]
          {
              Engine::Camera* camera = ui->StageCamera();
              ItemEx::UI_WidgetPanelTop* top = global->GetWidgetPanelTop();
              // Looked up after the wait, not before it, since the camera, the top bar or the
              // button may have gone meanwhile; the coin flight is then skipped.
              if (camera == nullptr || top == nullptr || button->IsDisposed())
              {
                  return;
              }
              const Engine::Vector3 start = Framework::Utils::UIPosUtil::LocalToWorldPos(
                  *camera, button->GetToolkit()->GetRoot(), *button, true);
              top->ShowCoinAnim(start, coins);
          });
}

} // namespace Game::UI::Panel
