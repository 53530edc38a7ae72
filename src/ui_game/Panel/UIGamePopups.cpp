// The game panel's popups and parrots: the definition popups and the bonus-word list closing when a
// window covers the game, the parrot hidden meanwhile, and the taps on the parrots.
#include "data/Config/ConfigController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "ui/Toolkit.h"
#include "ui/Transition.h"
#include "ui_game/ItemEx/UI_WidgetWorldVerList.h"
#include "ui_game/Panel/UIGame.h"
#include "ui_game/PkgGame/UI_WidgetBonus.h"
#include "ui_game/PkgGame/UI_WidgetParrot.h"
#include "ui_game/PkgGame/UI_WidgetQuotes.h"
#include "ui_shell/UIExtensions.h"

namespace Game::UI::Panel
{
// Reaches through the answer list to the panel's popups and parrots, choosing the parrot widget by
// game mode. Parrot taps and clue signals end in showing a text on that list. The methods that
// need the list fetch it when they run and do without it when it is null, so the tap callbacks
// hold only the panel and no list pointer.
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

void UIGame::ParrotCon(bool show)
{
    auto* list = AnswerList();
    if (list == nullptr)
    {
        return;
    }
    // The quotes board keeps its own parrot, so this mode returns here even without a board; going
    // on would pick the clue parrot below.
    if (_eGameMode == GameType::Quotes)
    {
        if (ItemEx::UI_WidgetQuotes* quotes = list->QuotesBoard())
        {
            show ? quotes->ParrotShow() : quotes->ParrotHide();
        }
        return;
    }
    // Any mode left other than Common uses the clue parrot. The list's field has the binding type,
    // so TempShow and TempHide need the cast, which gives null for a null field.
    PkgGame::UI_WidgetParrot* bound =
        _eGameMode == GameType::Common ? list->m_WidgetNormalParrot : list->m_WidgetClues;
    if (auto* parrot = dynamic_cast<ItemEx::UI_WidgetParrot*>(bound))
    {
        show ? parrot->TempShow() : parrot->TempHide();
    }
}

void UIGame::BindParrotTaps()
{
    auto* list = AnswerList();
    if (list == nullptr)
    {
        return;
    }
    if (_eGameMode == GameType::Common && list->m_WidgetNormalParrot != nullptr)
    {
        PkgGame::UI_WidgetParrot& parrot = *list->m_WidgetNormalParrot;
        if (parrot.m_LabParrotInfo != nullptr)
        {
            UIExtensions::OnClickSet(
                *parrot.m_LabParrotInfo, [this] { onBtnLabInfoParrot(); }, false);
        }
        if (parrot.m_BtnParrot != nullptr)
        {
            UIExtensions::OnClickSet(
                *parrot.m_BtnParrot, [this] { onBtnLabInfoParrot(); }, true);
        }
    }
    else if (_eGameMode == GameType::Parrot && list->m_WidgetClues != nullptr)
    {
        PkgGame::UI_WidgetParrot& parrot = *list->m_WidgetClues;
        // The label and the button share one handler; the casts give the loop a single element
        // type.
        for (Gui::Object* tap : {static_cast<Gui::Object*>(parrot.m_LabParrotInfo),
                                 static_cast<Gui::Object*>(parrot.m_BtnParrot)})
        {
            if (tap != nullptr)
            {
                UIExtensions::OnClickSet(
                    *tap, [this] { OnBtnRefreshClues(); }, true);
            }
        }
        // Each call in Parrot mode adds one more subscription, so binding again while the old
        // connection lives would handle a clue twice.
        _connections.push_back(
            _signalBus->Subscribe<Signal::UICluesSignal>([this](const auto& s) { OnCluesSignal(s); }));
    }
}

void UIGame::onBtnLabInfoParrot()
{
    _propBar.ShowParrotDesc(false);
}

void UIGame::OnBtnRefreshClues()
{
    if (auto* list = AnswerList())
    {
        list->ShowWidgetParrot(_levelDataController->GetClues(), false);
    }
}

void UIGame::OnCluesSignal(const Signal::UICluesSignal& signal)
{
    if (auto* list = AnswerList())
    {
        list->ShowWidgetParrot(signal.Context, false);
    }
}

} // namespace Game::UI::Panel
