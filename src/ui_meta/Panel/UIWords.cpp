// The word collection panel: its groups by length and their detail popup.
#include "ui_meta/Panel/UIWords.h"

#include "data/Entity/LevelContentFactories.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "gameplay/View/IAudioController.h"
#include "ui/Toolkit.h"
#include "ui_meta/ItemEx/UI_WidgetWords.h"
#include "ui_meta/MetaPanels.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"

#include <string>

namespace Game::UI::Panel
{

void UIWords::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_audioController, Di::Optional);
    in(_levelCollection);
    in(_globalDataController, Di::Optional);
    in(_word, Di::Optional);
    in(_globalUIController, Di::Optional);
}

void UIWords::OnCreate(std::shared_ptr<Framework::UI::IUIData>)
{
    _dicArr.clear();
    if (auto* back = dynamic_cast<Gui::Component*>(m_WidgetReturn))
    {
        if (Gui::Object* button = back->GetChild("BtnReturn"))
        {
            UIExtensions::OnClickSet(
                *button, [this] { onBtnReturn(); }, true);
        }
    }
    m_GroupTop->MoveMembers(0, UIExtensions::HeightLiuHai(*GetToolkit()));
    m_WidgetDetail->SetVisible(false);
    // The window has its own return button where the top bar's buttons stand: the bar shows none
    // of them while the window is open (the home shows them again when it is back).
    if (_globalUIController != nullptr)
    {
        _globalUIController->ShowPanelTopWidget(EWidgetTopType::ENone);
    }
    // The word list of one group is a popup: a press beside it reaches none of the groups beneath.
    m_WidgetDetail->SetModal(true);
    FillGroups();
}

void UIWords::FillGroups()
{
    std::vector<Meta::WordCollection::Level> levels;
    // The levels won: every answer of each found. The level in play below adds what it has found.
    if (_globalDataController != nullptr && _word != nullptr)
    {
        for (std::int32_t level = 1; level < _globalDataController->UnlockMaxLevel(); ++level)
        {
            std::vector<std::string> words = Entity::LevelContentFactories::AnswerWords(*_word, level);
            levels.push_back({words, words});
        }
    }
    for (const Entity::LevelEntity& record : _levelCollection->FindAll())
    {
        // A found answer's entry in Words is emptied: the level's answers are both lists together.
        std::vector<std::string> answers;
        for (const std::string& word : record.Words)
        {
            if (!word.empty())
            {
                answers.push_back(word);
            }
        }
        for (const std::string& word : record.GainWords)
        {
            if (!word.empty())
            {
                answers.push_back(word);
            }
        }
        levels.push_back({answers, record.GainWords});
    }
    _dicArr = Meta::WordCollection::Build(levels);
    PkgWords::UI_WidgetContent& content = *m_WidgetContent;
    Gui::List& list = *content.m_ListWordsCount;
    list.RemoveChildrenToPool();
    std::int32_t found = 0;
    std::int32_t total = 0;
    for (const auto& [length, group] : _dicArr)
    {
        found += group.Count();
        total += group.TotalCount();
        auto* item = dynamic_cast<PkgWords::UI_ItemCountInfo*>(list.AddItemFromPool());
        if (item == nullptr)
        {
            break;
        }
        item->m_TxtDec->SetVar("value", std::to_string(length)).FlushVars();
        item->m_TxtCount->SetText(std::to_string(group.Count()) + "/" + std::to_string(group.TotalCount()));
        const std::int32_t groupLength = length;
        UIExtensions::OnClickSet(
            *item->m_btnBg, [this, groupLength] { onItemClick(groupLength); }, true);
    }
    list.OnChildrenChanged();
    content.m_CState->SetSelectedIndex(_dicArr.empty() ? 1 : 0);
    content.m_SliderGift->SetMax(total > 0 ? total : 1);
    content.m_SliderGift->SetValue(found);
}

void UIWords::OnShow(std::shared_ptr<Framework::UI::IUIData>)
{
    _signalBus->Fire(Signal::UIPanelSwitchWindowSignal(true));
    UIExtensions::UIEnterScale(*m_WidgetContent, {m_WidgetReturn}, {});
    if (_audioController != nullptr)
    {
        _audioController->PlayAudio(Meta::PanelEnterSound, false);
    }
    _signalBus->Fire(Signal::GameLockSignal(false, this));
}

void UIWords::OnHide(std::shared_ptr<Framework::UI::IUIData>)
{
    if (_audioController != nullptr)
    {
        _audioController->PlayAudio(Meta::PanelExitSound, false);
    }
    _signalBus->Fire(Signal::GameLockSignal(true, this));
}

void UIWords::OnBackClick()
{
    // The back key closes an open word list first.
    if (m_CState->SelectedIndex() == 1)
    {
        if (auto* detail = ItemEx::AsWidgetWords(m_WidgetDetail))
        {
            detail->Hide();
            return;
        }
    }
    onBtnReturn();
}

void UIWords::onBtnReturn()
{
    if (_leaving)
    {
        return;
    }
    _leaving = true;
    _signalBus->Fire(Signal::UIPanelSwitchWindowSignal(false));
    UIExtensions::UIExitScale(
        *m_WidgetContent, {m_WidgetReturn},
        [bus = _signalBus]
        { bus->Fire(Signal::UISignal(UIController::UI_WORDS, Framework::UI::EState::EClose)); });
}

void UIWords::onItemClick(std::int32_t wordLength)
{
    const auto group = _dicArr.find(wordLength);
    auto* detail = ItemEx::AsWidgetWords(m_WidgetDetail);
    if (group == _dicArr.end() || detail == nullptr)
    {
        return;
    }
    m_CState->SetSelectedIndex(1);
    detail->Show([this] { onDetailClose(); }, group->second);
}

void UIWords::onDetailClose()
{
    m_CState->SetSelectedIndex(0);
}

} // namespace Game::UI::Panel
