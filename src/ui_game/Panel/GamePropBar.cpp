// The prop bar of the game panel: its buttons, payment, tutorials and bursts.
#include "ui_game/Panel/GamePropBar.h"

#include "assets/PrefabInstantiator.h"
#include "data/Config/ConfigController.h"
#include "data/Entity/GlobalConst.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/Scene.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "framework/I18n/LanSystem.h"
#include "gameplay/Controllers/AudioController.h"
#include "gameplay/Controllers/TutorialController.h"
#include "gameplay/GameManager.h"
#include "gameplay/Stage/StageController.h"
#include "services/Controllers/InfoController.h"
#include "ui/Image.h"
#include "ui/Loader.h"
#include "ui/Root.h"
#include "ui/Toolkit.h"
#include "ui_game/ItemEx/UI_WidgetGetIt.h"
#include "ui_game/ItemEx/UI_WidgetWorldVerList.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/ItemEx/ThemeWidgets.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"

#include <algorithm>

namespace Game::UI::Panel
{
namespace
{
// Handles the prop buttons: a click is paid from the stock or else with gold, a GamePropSignal
// reports the use with the coins spent, and ShowProps draws the new counts. A prop tutorial moves
// its button to the root above the mask; the tutorial's signal brings it back, adds one prop and
// plays a burst. PropButtonsAtShow sets visibility from the unlock state alone, so it has to run
// before CheckPropButtons, which adds the tutorial's button to it. Close returns a lifted button
// before it lets go of the signals and bursts.
constexpr const char* SoundReorder = "Assets/AssetBundle/Audio/prop_reorder.ogg";
constexpr const char* SoundSearch = "Assets/AssetBundle/Audio/prop_search.ogg";
constexpr const char* SoundClick = "Assets/AssetBundle/Audio/BtnClick.ogg";
constexpr const char* GainEffectKey = "Assets/AssetBundle/Eff/EFF/EFFPar_CubeBomb.prefab";

// Page 1 stands for a stock of at least one, page 0 for an empty one; the count is written in both
// cases.
void SetPropPage(PkgGame::UI_BtnGold& button, int stock)
{
    button.m_Prop->SetSelectedIndex(stock > 0 ? 1 : 0);
    button.m_Number->SetText(std::to_string(stock));
}

// The middle is taken in the object's own coordinates and then moved to the root: a button of 100
// by 80 converts the local point (50, 40).
Engine::Vector2 CenterInRoot(const Gui::Object& obj)
{
    const Gui::Vec2 p = obj.LocalToRoot({obj.Width() * 0.5f, obj.Height() * 0.5f});
    return {p.x, p.y};
}
} // namespace

void GamePropBar::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_globalDataController);
    in(_levelDataController);
    in(_configController);
    in(_stageController);
    in(_globalUiController);
    // These may stay null and are checked where they are used; the ones above are required.
    in(_gameManager, Di::Optional);
    in(_audioController, Di::Optional);
    in(_tutorialController, Di::Optional);
    in(_infoController, Di::Optional);
    in(_lanSystem, Di::Optional);
    in(_assetBundleSystem, Di::Optional);
    in(_instantiator, Di::Optional);
    in(_scene, Di::Optional);
}

void GamePropBar::Attach(PkgGame::UI_Game& view, GameType mode)
{
    _view = &view;
    _mode = mode;
    Di::SignalBus& bus = *_signalBus;
    // A purchase can change the stocks, so the counts are drawn again.
    _connections.push_back(bus.Subscribe<Signal::PurchaseSignal>([this](const auto&) { ShowProps(); }));
    // Two handlers take the same signal: this one brings the button home and books the prop, the
    // next one plays the burst under a stricter test.
    _connections.push_back(
        bus.Subscribe<Signal::TutorialSignal>([this](const auto& s) { OnTutorialHandler(s); }));
    _connections.push_back(
        bus.Subscribe<Signal::TutorialSignal>([this](const auto& s) { OnPropTutorialGotIt(s); }));
    UIExtensions::OnClickSet(
        *view.m_BtnSearch, [this] { onBtnSearch(); }, false);
    if (mode == GameType::Common)
    {
        UIExtensions::OnClickSet(
            *view.m_BtnParrot, [this] { onBtnParrot(); }, true);
        UIExtensions::OnClickSet(
            *view.m_BtnReset, [this] { onBtnReset(); }, false);
        UIExtensions::OnClickSet(
            *view.m_BtnTip, [this] { onBtnTip(); }, false);
    }
    else
    {
        // A daily challenge has the spyglass alone, where the parrot button stands.
        view.m_BtnSearch->SetPosition(view.m_BtnParrot->X(), view.m_BtnParrot->Y());
    }
    // Both backgrounds stay hidden until PropButtonsAtShow or CheckPropButtons knows which buttons
    // are visible.
    view.m_PropBg2->SetVisible(false);
    view.m_PropBg3->SetVisible(false);
}

void GamePropBar::Close()
{
    // A lifted button hangs under the toolkit's root, not under the panel, and would be left there
    // if it were not put back first.
    DropTutorialPropButton();
    _connections.clear();
    for (auto& effect : _gainEffects)
    {
        effect->Release();
    }
    _gainEffects.clear();
}

ItemEx::UI_WidgetWorldVerList* GamePropBar::AnswerList() const
{
    return _view != nullptr ? dynamic_cast<ItemEx::UI_WidgetWorldVerList*>(_view->m_WidgetVer) : nullptr;
}

ItemEx::UI_WidgetGetIt* GamePropBar::TipBubble() const
{
    return _view != nullptr ? dynamic_cast<ItemEx::UI_WidgetGetIt*>(_view->m_WidgetNewProp) : nullptr;
}

void GamePropBar::PropSound(const char* key)
{
    if (_audioController != nullptr)
    {
        _audioController->PlayAudio(key, false);
    }
}

// Tries the stock first and touches the gold only when that is empty. With a price of 100 the
// result is 0 when paid from the stock, 100 when paid in gold and -1 when neither was enough. A
// prop number outside 1 to 4 goes straight to the gold.
int GamePropBar::PayProp(int prop, int price, const char* reason)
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

void GamePropBar::ShowPropAD()
{
    // The board is held before the shop opens. The signal names no owner here, unlike the
    // tutorials' claim in CheckPropButtons.
    _signalBus->Fire(Signal::GameLockSignal(false));
    if (_infoController != nullptr)
    {
        _infoController->PopShopEventLog();
    }
    _signalBus->Fire(Signal::UISignal(UIController::UI_SHOP, Framework::UI::EState::EShow));
}

void GamePropBar::onBtnReset()
{
    const int coin = PayProp(1, GlobalConst::costReset, ReasonReset);
    // Zero is a valid payment, made from the stock, so only a negative result leads to the shop.
    if (coin < 0)
    {
        PropSound(SoundClick);
        ShowPropAD();
        return;
    }
    UseProp1(coin);
    ShowProps();
    _stageController->RefreshCorrectWords();
    if (auto* list = AnswerList())
    {
        list->ShowCorrectPointCircle();
    }
}

void GamePropBar::onBtnTip()
{
    // Asked before any payment, so a click costs nothing when no letter is left to prompt.
    if (!_stageController->HasTipChar())
    {
        // Without a language system the key itself is shown as the text.
        _globalUiController->AddTip(
            _lanSystem != nullptr ? _lanSystem->GetLan(TipAllPrompted) : TipAllPrompted, false);
        return;
    }
    int coin = 0;
    if (!_globalDataController->TryUseProp2())
    {
        // The gold is checked before it is taken, so the subtraction below needs no test of its
        // own. A use from the stock leaves coin at 0.
        if (!_globalDataController->IsEnoughGold(GlobalConst::costTip))
        {
            ShowPropAD();
            PropSound(SoundClick);
            return;
        }
        _globalDataController->TrySubGold(GlobalConst::costTip, ReasonTip, true);
        coin = GlobalConst::costTip;
    }
    // Fetched only once the hint is paid for; the list also gets the middle of the hint button in
    // root coordinates.
    const std::vector<std::int32_t> keys = _stageController->GetTipChars();
    if (auto* list = AnswerList(); list != nullptr)
    {
        list->ShowRandomTip(keys, CenterInRoot(*_view->m_BtnTip));
    }
    UseProp2(coin);
    ShowProps();
}

void GamePropBar::onBtnSearch()
{
    // While no first letter can be marked, the click only explains this in a bubble at the button
    // and takes no payment.
    if (!_stageController->CanShowTip())
    {
        // The bubble holds its own claim on the board until the player confirms it.
        if (ItemEx::UI_WidgetGetIt* bubble = TipBubble(); bubble != nullptr)
        {
            bubble->Show(*_view->m_BtnSearch,
                         _lanSystem != nullptr ? _lanSystem->GetLan(GlobalConst::LanProp3TipShow)
                                               : GlobalConst::LanProp3TipShow,
                         {});
        }
        return;
    }
    // At least one answer has to be found on the board before the player pays. A negative id means
    // the word was not found, and the first hit ends the search.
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
    // Picked after the payment; the game manager chooses the word when there is one, else the
    // stage controller does.
    const std::string word =
        _gameManager != nullptr ? _gameManager->GetFirstTip() : _stageController->CheckFirstTip();
    UseProp3(word, coin);
    ShowProps();
}

void GamePropBar::onBtnParrot()
{
    // The player pays only while the stage has no parrot word. After that a click is free and just
    // switches the parrot in the list.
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
        const std::optional<std::string> word = _stageController->GetParrotWord();
        // A missing word gives an empty description, the same as a word without one, and then
        // neither the list nor the button's look changes.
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

void GamePropBar::UseProp1(int coin)
{
    PropSound(SoundReorder);
    Signal::GamePropSignal signal;
    signal.Type = Signal::GamePropType::Shuffle;
    // The coins travel with the use: 0 when it came from the stock, the full price when it was
    // paid in gold.
    signal.UseCoin = coin;
    _signalBus->Fire(signal);
}

void GamePropBar::UseProp2(int coin)
{
    PropSound(SoundSearch);
    Signal::GamePropSignal signal;
    signal.Type = Signal::GamePropType::Hint;
    signal.UseCoin = coin;
    _signalBus->Fire(signal);
}

void GamePropBar::UseProp3(const std::string& word, int coin)
{
    PropSound(SoundSearch);
    Signal::GamePropSignal signal;
    signal.Type = Signal::GamePropType::Spyglass;
    signal.UseCoin = coin;
    // Only the spyglass names a word in its signal, the one chosen in onBtnSearch.
    signal.TipWord = word;
    _signalBus->Fire(signal);
}

void GamePropBar::UseProp4(int coin)
{
    PropSound(SoundReorder);
    Signal::GamePropSignal signal;
    signal.Type = Signal::GamePropType::Parrot;
    signal.UseCoin = coin;
    _signalBus->Fire(signal);
}

void GamePropBar::ShowProps()
{
    // A redraw also takes down an open bubble, so a purchase or a used prop closes the
    // explanation.
    if (ItemEx::UI_WidgetGetIt* bubble = TipBubble(); bubble != nullptr && bubble->Visible())
    {
        bubble->Hide();
    }
    if (_view == nullptr)
    {
        return;
    }
    SetPropPage(*_view->m_BtnReset, _globalDataController->Prop1());
    SetPropPage(*_view->m_BtnTip, _globalDataController->Prop2());
    SetPropPage(*_view->m_BtnSearch, _globalDataController->Prop3());
    // Overrides PropButtonsAtShow: whatever the unlock state of prop 4, the parrot button is
    // hidden from the first redraw on.
    _view->m_BtnParrot->SetVisible(false);
}

void GamePropBar::PropButtonsAtShow()
{
    if (ItemEx::UI_WidgetGetIt* bubble = TipBubble())
    {
        bubble->Hide();
    }
    PkgGame::UI_Game& view = *_view;
    // Both true and false are written, so a button left visible by an earlier show is hidden again
    // while its prop is locked.
    view.m_BtnReset->SetVisible(_globalDataController->GetPropUnlock(1));
    view.m_BtnTip->SetVisible(_globalDataController->GetPropUnlock(2));
    view.m_BtnSearch->SetVisible(_globalDataController->GetPropUnlock(3));
    view.m_BtnParrot->SetVisible(_globalDataController->GetPropUnlock(4));
    view.m_PropBg3->SetVisible(false);
    view.m_PropBg2->SetVisible(false);
    // The large background needs all three buttons, the small one shuffle and spyglass. Other
    // sets, such as shuffle and hint alone, get none.
    if (view.m_BtnReset->Visible() && view.m_BtnTip->Visible() && view.m_BtnSearch->Visible())
    {
        view.m_PropBg3->SetVisible(true);
    }
    else if (view.m_BtnReset->Visible() && view.m_BtnSearch->Visible())
    {
        view.m_PropBg2->SetVisible(true);
    }
}

void GamePropBar::ShowPrices()
{
    PkgGame::UI_Game& view = *_view;
    // The spyglass is offered in each mode, so its price is set before the return; the other
    // prices matter on numbered levels only.
    view.m_BtnSearch->SetTitle(std::to_string(GlobalConst::costSearch));
    if (_mode != GameType::Common)
    {
        return;
    }
    view.m_BtnTip->SetTitle(std::to_string(GlobalConst::costTip));
    view.m_BtnReset->SetTitle(std::to_string(GlobalConst::costReset));
    view.m_BtnParrot->SetTitle(std::to_string(GlobalConst::costParrot));
}

void GamePropBar::CheckPropButtons()
{
    PkgGame::UI_Game& view = *_view;
    // The tip stands at the right edge of the parrot button, level with its top: a button at x 20
    // with a width of 90 gives x 110.
    _propTutorialTipPosition = {view.m_BtnParrot->X() + view.m_BtnParrot->Width(), view.m_BtnParrot->Y()};
    const int level = static_cast<int>(_levelDataController->Id());
    const bool atMax = _globalDataController->RunningMaxLevel();
    const int maxLevel = _globalDataController->UnlockMaxLevel();
    // Gives the middle of the button in its parent's coordinates: x 200 with a width of 100 gives
    // 250.
    const auto arrow = [](const Gui::Object& button) {
        return Engine::Vector3{button.X() + button.Width() * 0.5f, button.Y() + button.Height() * 0.5f, 0};
    };
    struct Prop
    {
        int id;
        int unlockLevel;
        PkgGame::UI_BtnGold* button;
    };
    const Prop props[] = {{1, unlockProp1Level, view.m_BtnReset},
                          {3, unlockProp3Level, view.m_BtnSearch},
                          {2, unlockProp2Level, view.m_BtnTip}};
    for (const Prop& prop : props)
    {
        if (prop.button == nullptr)
        {
            continue;
        }
        // The unlock level itself does not pass: with an unlock level of 5, level 6 shows the
        // button at once, while level 5 with the prop still locked goes on to the tutorial test.
        if (_globalDataController->GetPropUnlock(prop.id) || level > prop.unlockLevel)
        {
            prop.button->SetVisible(true);
            continue;
        }
        // The tutorial runs only when the player's highest level is the unlock level and is the
        // one being played. Otherwise the button keeps the visibility it had.
        if (maxLevel != prop.unlockLevel || !atMax || _tutorialController == nullptr)
        {
            continue;
        }
        _tutorialPropButton = prop.button;
        prop.button->SetVisible(true);
        // Has to come before arrow reads the button: once lifted, its position is in root
        // coordinates, and so is the arrow's.
        LiftTutorialPropButton();
        // The tutorial holds the board under its own claim, which its Got it releases.
        switch (prop.id)
        {
        case 1:
            _signalBus->Fire(Signal::GameLockSignal(false, _tutorialController->LockOwner()));
            _tutorialController->ResetTutorialStep1(_propTutorialTipPosition, arrow(*prop.button));
            break;
        case 3:
            if (!view.m_PropBg2->Visible())
            {
                view.m_PropBg2->SetVisible(true);
            }
            _tutorialController->SearchTutorialStep1(_propTutorialTipPosition, arrow(*prop.button));
            _signalBus->Fire(Signal::GameLockSignal(false, _tutorialController->LockOwner()));
            break;
        default:
            // The hint makes the row three buttons wide, so the large background replaces the
            // small one; the count after the loop then sets both again.
            if (!view.m_PropBg3->Visible())
            {
                view.m_PropBg2->SetVisible(false);
                view.m_PropBg3->SetVisible(true);
            }
            _signalBus->Fire(Signal::GameLockSignal(false, _tutorialController->LockOwner()));
            _tutorialController->TipTutorialStep1(_propTutorialTipPosition, arrow(*prop.button));
            break;
        }
    }
    // Every visible button row stands on its background (also for a player whose tutorials never ran).
    const bool three = view.m_BtnReset->Visible() && view.m_BtnTip->Visible() && view.m_BtnSearch->Visible();
    // Excluding three keeps the two backgrounds from showing together.
    const bool two = !three && view.m_BtnReset->Visible() && view.m_BtnSearch->Visible();
    view.m_PropBg3->SetVisible(three);
    view.m_PropBg2->SetVisible(two);
    ShowProps();
}

// Moves the tutorial's button to the root without changing its place on screen and records what
// DropTutorialPropButton needs to undo it.
void GamePropBar::LiftTutorialPropButton()
{
    // A stored parent also means that the button is already lifted. A second lift would record the
    // root as its home and lose the real one.
    if (_tutorialPropButton == nullptr || _propButtonParent != nullptr ||
        _tutorialPropButton->Parent() == nullptr)
    {
        return;
    }
    Gui::Object& button = *_tutorialPropButton;
    // Parent, index, position and order are saved before AddChild, which gives the button a new
    // parent.
    _propButtonParent = button.Parent();
    _propButtonIndex = _propButtonParent->GetChildIndex(&button);
    _propButtonOriginPosition = button.Position();
    _propButtonOrder = button.SortingOrder();
    // Converted through the old parent: a button at (30, 10) in an unscaled parent whose origin
    // lies at (100, 900) belongs at (130, 910) in the root.
    const Gui::Vec2 atRoot = _propButtonParent->LocalToRoot(button.Position());
    _view->GetToolkit()->GetRoot().AddChild(&button);
    button.SetPosition(atRoot.x, atRoot.y);
    button.SetSortingOrder(UIController::ORDER_TUTORIAL + 10);
    // Lit above the mask, the button waits for the tip's Got it: a press reaches the mask.
    button.SetTouchable(false);
}

// Puts the button back as it was before the lift. A second call does nothing, because the first
// one clears the stored parent.
void GamePropBar::DropTutorialPropButton()
{
    if (_tutorialPropButton == nullptr || _propButtonParent == nullptr)
    {
        return;
    }
    Gui::Object& button = *_tutorialPropButton;
    button.SetSortingOrder(_propButtonOrder);
    // The lifted button is not among the children now, so an index equal to their number is still
    // valid: the last of five had index 4, and four are left. A larger index, after other children
    // went, appends instead.
    if (_propButtonIndex >= 0 && _propButtonIndex <= _propButtonParent->NumChildren())
    {
        _propButtonParent->AddChildAt(&button, _propButtonIndex);
    }
    else
    {
        _propButtonParent->AddChild(&button);
    }
    // The saved position is in the parent's coordinates, so it is set after the button has left
    // the root.
    button.SetPosition(_propButtonOriginPosition.x, _propButtonOriginPosition.y);
    button.SetTouchable(true);
    // Marks the button as home again; with a parent still stored the next lift would refuse to
    // run.
    _propButtonParent = nullptr;
    _propButtonIndex = -1;
}

void GamePropBar::OnTutorialHandler(const Signal::TutorialSignal& signal)
{
    // 102, 202 and 302 belong to props 1, 2 and 3, as the switch below books them. The button goes
    // home before anything else happens.
    if (signal.TutorialNo == 102 || signal.TutorialNo == 202 || signal.TutorialNo == 302)
    {
        DropTutorialPropButton();
    }
    if (signal.TutorialType == Signal::TutorialType::Game && signal.TutorialNo == 4)
    {
        _view->m_BtnWordLib->SetVisible(true);
    }
    // A confirmed prop tutorial gives one prop of its kind, logged as a gift of the game.
    const char* gotProp = nullptr;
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
    // The name is set only for the three prop tutorials, so other tutorial signals log nothing.
    if (gotProp != nullptr && _infoController != nullptr)
    {
        _infoController->GamePropEventLog(gotProp, "system", 1);
    }
    if ((signal.TutorialNo == 102 || signal.TutorialNo == 202 || signal.TutorialNo == 302))
    {
        _view->m_BtnWordLib->SetVisible(true);
    }
    // Comes after the prop has been added, so the count drawn already includes it.
    if (signal.TutorialType == Signal::TutorialType::Prop)
    {
        ShowProps();
    }
}

void GamePropBar::OnPropTutorialGotIt(const Signal::TutorialSignal& signal)
{
    // The burst asks for the Prop type and the confirmation as well as the number.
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

// Types 1 to 3 name the prop buttons, and any other number means the limited-offer button. The
// burst is drawn in the chosen button's own graph.
void GamePropBar::ShowGainEff(int type)
{
    PkgGame::UI_Game& view = *_view;
    Gui::Object* button = type == 1   ? static_cast<Gui::Object*>(view.m_BtnReset)
                          : type == 2 ? static_cast<Gui::Object*>(view.m_BtnTip)
                          : type == 3 ? static_cast<Gui::Object*>(view.m_BtnSearch)
                                      : static_cast<Gui::Object*>(view.m_BtnLimitGift);
    if (button == nullptr)
    {
        return;
    }
    Gui::Graph* parGot = nullptr;
    // The two button classes share no member for the graph, so a cast finds out which one it is;
    // with neither, parGot stays null and no burst plays.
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
    auto effect = std::make_unique<ItemEx::HostedEffect>(GainEffectKey);
    // On failure the holder goes with the return, so the list receives only bursts that were
    // created.
    if (!effect->Create(*parGot, *_assetBundleSystem, *_instantiator, *_scene))
    {
        return;
    }
    effect->PlayOnce();
    // The list owns the holder while the burst plays; a local one would be destroyed at the end of
    // this call.
    _gainEffects.push_back(std::move(effect));
}

std::size_t GamePropBar::GainEffectsPlaying() const
{
    // The list can be longer than this count, since finished bursts stay in it until the next one
    // starts or Close clears it.
    return static_cast<std::size_t>(std::count_if(_gainEffects.begin(), _gainEffects.end(),
                                                  [](const auto& e) { return e->Object() != nullptr; }));
}

void GamePropBar::ChangeBtnParrotBg(bool selected)
{
    if (_view == nullptr)
    {
        return;
    }
    PkgGame::UI_BtnGold* parrotButton = _view->m_BtnParrot;
    parrotButton->m_Selected->SetSelectedIndex(selected ? 1 : 0);
    // The selected look uses the button's own icon, copied at each change so that it follows the
    // current one.
    parrotButton->m_iconSelected->SetURL(parrotButton->GetIcon());
    // The themed round background shows its pressed picture while the parrot speaks.
    auto* background = dynamic_cast<ItemEx::UI_theme_Btn1Bg*>(parrotButton->m_BtnAdGold);
    // A background of another class has no pressed picture to offer, so only the page and the icon
    // change then.
    if (background != nullptr)
    {
        const std::string& item = selected ? background->IconClick() : background->IconNormal();
        Gui::Toolkit* toolkit = _view->GetToolkit();
        background->m_iconbgNormal->SetURL(toolkit != nullptr ? toolkit->GetItemURL("PkgCommon", item)
                                                              : std::string());
    }
}

} // namespace Game::UI::Panel
