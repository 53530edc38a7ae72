// The parrots of the game panel: their taps, their descriptions and clues, and stepping aside.
#include "ui_game/Panel/GameParrots.h"

#include "data/Config/ConfigController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "ui_game/ItemEx/UI_WidgetWorldVerList.h"
#include "ui_game/PkgGame/UI_WidgetParrot.h"
#include "ui_game/PkgGame/UI_WidgetQuotes.h"
#include "ui_shell/UIExtensions.h"

namespace Game::UI::Panel
{

// Turns taps and signals into speech or movement of the parrot widgets in the view's answer list.
// Attach binds the taps that fit the mode; a description then goes from the level's parrot word
// through the config lookup to the list, while clues go to it directly. The list is found by a
// cast on each use, and without one the widget part of a call is skipped while the button hook can
// still run. Inject has to come before Attach, which may subscribe on the bus.
void GameParrots::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_levelDataController);
    in(_configController);
}

ItemEx::UI_WidgetWorldVerList* GameParrots::AnswerList() const
{
    // Null before Attach or when the bound widget is of another class, so callers check the
    // result.
    return _view != nullptr ? dynamic_cast<ItemEx::UI_WidgetWorldVerList*>(_view->m_WidgetVer) : nullptr;
}

void GameParrots::ButtonLook(bool speaking)
{
    // Calling an empty std::function throws, so a panel that sets no hook is allowed for here.
    if (_hooks.buttonLook)
    {
        _hooks.buttonLook(speaking);
    }
}

void GameParrots::Attach(PkgGame::UI_Game& view, GameType mode, Hooks hooks)
{
    _view = &view;
    _mode = mode;
    _hooks = std::move(hooks);
    auto* list = AnswerList();
    if (list == nullptr)
    {
        return;
    }
    // Modes other than Common and Parrot bind no tap and subscribe to nothing.
    if (_mode == GameType::Common)
    {
        PkgGame::UI_WidgetParrot& parrot = *list->m_WidgetNormalParrot;
        UIExtensions::OnClickSet(
            *parrot.m_LabParrotInfo, [this] { onBtnLabInfoParrot(); }, false);
        UIExtensions::OnClickSet(
            *parrot.m_BtnParrot, [this] { onBtnLabInfoParrot(); }, true);
    }
    else if (_mode == GameType::Parrot)
    {
        PkgGame::UI_WidgetParrot& parrot = *list->m_WidgetClues;
        // The two widgets differ in type; the casts give the braced list the single element type
        // it needs.
        for (Gui::Object* tap : {static_cast<Gui::Object*>(parrot.m_LabParrotInfo),
                                 static_cast<Gui::Object*>(parrot.m_BtnParrot)})
        {
            UIExtensions::OnClickSet(
                *tap, [this] { OnBtnRefreshClues(); }, true);
        }
        _connection =
            _signalBus->Subscribe<Signal::UICluesSignal>([this](const auto& s) { OnCluesSignal(s); });
    }
}

void GameParrots::ParrotCon(bool show)
{
    auto* list = AnswerList();
    if (list == nullptr)
    {
        return;
    }
    // In this mode the parrot belongs to the quotes board, which may be absent.
    if (_mode == GameType::Quotes)
    {
        if (ItemEx::UI_WidgetQuotes* quotes = list->QuotesBoard())
        {
            show ? quotes->ParrotShow() : quotes->ParrotHide();
        }
        return;
    }
    // All modes left besides Common use the clue parrot.
    PkgGame::UI_WidgetParrot* bound =
        _mode == GameType::Common ? list->m_WidgetNormalParrot : list->m_WidgetClues;
    if (auto* parrot = dynamic_cast<ItemEx::UI_WidgetParrot*>(bound))
    {
        show ? parrot->TempShow() : parrot->TempHide();
    }
}

void GameParrots::ShowParrotDesc(bool first)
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
    // Reached only with a description in hand, so a word without one leaves the button's look as
    // it was.
    ButtonLook(true);
}

void GameParrots::OnParrotHandler(const Signal::ParrotSignal& signal)
{
    auto* list = AnswerList();
    switch (signal.ShowStatus)
    {
    case Signal::ParrotShowStatus::TouchBegan:
        if (_mode == GameType::Common && list != nullptr)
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
    // The button goes back to its normal look even when there is no list to hide the parrot in.
    case Signal::ParrotShowStatus::Hide:
        if (list != nullptr)
        {
            list->HideWidgetParrot(true);
        }
        ButtonLook(false);
        break;
    default:
        break;
    }
}

void GameParrots::OnBtnRefreshClues()
{
    if (auto* list = AnswerList())
    {
        list->ShowWidgetParrot(_levelDataController->GetClues(), false);
    }
}

void GameParrots::OnCluesSignal(const Signal::UICluesSignal& signal)
{
    if (auto* list = AnswerList())
    {
        // The text comes ready in the signal and needs no lookup, unlike a tap, which asks the
        // level data for clues.
        list->ShowWidgetParrot(signal.Context, false);
    }
}

} // namespace Game::UI::Panel
