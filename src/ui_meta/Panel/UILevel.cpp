// The level choice panel: its chapters, its level rows and the way into a level.
#include "ui_meta/Panel/UILevel.h"

#include "data/Config/ConfigController.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Entity/LevelRecords.h"
#include "data/Net/ContentRecords.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/Debug.h"
#include "framework/I18n/LanSystem.h"
#include "framework/UI/UISystem.h"
#include "gameplay/IGameManager.h"
#include "gameplay/View/IAudioController.h"
#include "services/Controllers/InfoController.h"
#include "ui/Toolkit.h"
#include "ui_meta/MetaPanels.h"
#include "ui_meta/Panel/LevelChapters.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"

namespace Game::UI::Panel
{

using Meta::LevelChapters;
using PkgLevelChoose::UI_ItemChapter;
using PkgLevelChoose::UI_ItemLevel;

// Builds a scrolling list of chapter rows at each show, unfolds one chapter into level rows, and
// turns a tap on an open level into a level start. OnShow fixes the current level and chapter
// size, then opens the current chapter through onChapterClick, the path a tap also takes.
// _itemCurChapter and _itemLevelChoose point at pooled rows, so they are cleared or replaced
// whenever those rows go back to the pool. Both ways out, OnLevelClick and onBtnReturn, share
// _leaving and do their closing after an exit animation.
void UILevel::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_levelInfoCollection);
    in(_chapterEntity, Di::Optional);
    in(_globalDataController);
    in(_levelDataController);
    in(_configController);
    in(_uiSystem);
    in(_toolkit);
    in(_lanSystem);
    in(_audioController, Di::Optional);
    in(_gameManager, Di::Optional);
    in(_globalUIController);
    in(_uiController);
    in(_infoController, Di::Optional);
}

void UILevel::OnCreate(std::shared_ptr<Framework::UI::IUIData>)
{
    if (ItemEx::UI_WidgetPanelTop* top = _globalUIController->ShowPanelTopWidget(EWidgetTopType::EReturn))
    {
        // The return button runs the same onBtnReturn as the back key, so both pass the _leaving
        // check.
        top->SetBtnReturnCallback([this] { onBtnReturn(); });
    }
    m_WidgetContent->m_GroupContent_fit->MoveMembers(0, UIExtensions::HeightLiuHai(*_toolkit));
    tweenObjs = {m_WidgetContent};
    tweenObjsLeave = {m_WidgetContent};
}

void UILevel::OnShow(std::shared_ptr<Framework::UI::IUIData>)
{
    const auto theme = _configController->GetCurThemeConfigData();
    // Without a theme record the colour falls back to 1. A btnnormalcolor of 3 gives
    // "theme_t3_bg1" and "theme_title_t3_bg2". Both addresses are worked out before the rows are
    // built, because ThemeSet reads them for each row.
    const int colour = theme ? theme->btnnormalcolor : 1;
    _themeBgurl1 = _toolkit->GetItemURL(UIController::PKG_LEVEL, "theme_t" + std::to_string(colour) + "_bg1");
    _themeBgurl2 = _uiController->GetCommonIconUrl("theme_title_t" + std::to_string(colour) + "_bg2");

    Signal::UIPanelSwitchWindowSignal window(true);
    window.IsForceWindow = true;
    _signalBus->Fire(window);
    UIExtensions::UIEnterScale(*m_WidgetContent, tweenObjs, {});
    if (_audioController != nullptr)
    {
        _audioController->PlayAudio(Meta::PanelEnterSound, false);
    }

    // With a game panel present, the level held by the level data counts as current; otherwise it
    // is the player's saved progress. The value decides which chapter opens, which row is
    // highlighted and which level is open even without a stored record.
    _curlevel = Meta::GamePanelExists(*_toolkit) ? static_cast<std::int32_t>(_levelDataController->Id())
                                                 : _globalDataController->CurrentLevel();
    _curChapter = 0;

    const std::int32_t levelCount = _chapterEntity ? _chapterEntity->level_count : 0;
    if (!_chapterEntity)
    {
        Engine::Debug::LogWarning("Level choice: the level library reported no chapters");
    }
    // The size is kept in a member because onChapterClick computes level numbers from it; it has
    // to be the value the chapters were built with, or the rows would not match their "first-last"
    // labels.
    _chapterSize = LevelChapters::ChapterSize(_chapterEntity ? _chapterEntity->chapter_level_count : 0);
    Gui::List& list = *m_WidgetContent->m_ListItem;
    list.RemoveChildrenToPool();
    // Both pointers refer to rows just handed back to the pool. Left set, the first onChapterClick
    // below would fold a row from the previous showing.
    _itemCurChapter = nullptr;
    _itemLevelChoose = nullptr;
    const std::int32_t unlockMax = _globalDataController->UnlockMaxLevel();
    for (const LevelChapters::Chapter& chapter : LevelChapters::Build(levelCount, _chapterSize))
    {
        auto* row = dynamic_cast<UI_ItemChapter*>(list.AddItemFromPool());
        if (row == nullptr)
        {
            Engine::Debug::LogError("Level choice: the chapter row cannot be made");
            break;
        }
        ThemeSet(*row);
        // Copied out of the loop variable so that the click handler holds its own number after the
        // loop ends.
        const std::int32_t number = chapter.Number;
        UIExtensions::OnClickSet(
            *row->m_BtnChapterClickRange, [this, number, row] { onChapterClick(number, row); }, true);
        row->m_Txt_LevelInfo->SetText(std::to_string(chapter.First) + "-" + std::to_string(chapter.Last));
        row->m_Txt_chapterName->SetText(_lanSystem->GetLan("CHAPTER") + " " + std::to_string(number));
        row->m_CComplete->SetSelectedIndex(static_cast<int>(LevelChapters::CompletionOf(chapter, unlockMax)));
        // A row starts folded: state 0 and a level list of no height, so FitChapterRow measures
        // the card alone. Rows come from a pool, so this is set each time.
        row->m_CState->SetSelectedIndex(0);
        row->m_ListItem->SetHeight(0);
        FitChapterRow(*row);
        // Takes the first chapter whose range holds the current level. With chapters 1-20 and
        // 21-40, level 25 gives chapter 2; a level outside the built ranges leaves 0 and all
        // chapters folded.
        if (_curChapter == 0 && chapter.First <= _curlevel && _curlevel <= chapter.Last)
        {
            _curChapter = number;
        }
    }
    if (_curChapter > 0)
    {
        onChapterClick(_curChapter, ChapterRow(_curChapter));
        if (_curChapter > 1)
        {
            // Child indexes start at 0, so chapter 5 sits at index 4 and this scrolls to index 3,
            // keeping the previous chapter in view above the open one. Chapter 1 has no
            // predecessor and needs no scroll.
            list.ScrollToView(_curChapter - 2, false, true);
        }
    }
    _signalBus->Fire(Signal::GameLockSignal(false, this));
}

UI_ItemChapter* UILevel::ChapterRow(std::int32_t number) const
{
    Gui::List& list = *m_WidgetContent->m_ListItem;
    // Also covers a list that ended early because a row could not be made; onChapterClick accepts
    // the null.
    if (number < 1 || number > list.NumChildren())
    {
        return nullptr;
    }
    return dynamic_cast<UI_ItemChapter*>(list.GetChildAt(number - 1));
}

void UILevel::FitChapterRow(UI_ItemChapter& row)
{
    // A row is its card, and its level list when that has rows.
    const Gui::List& levels = *row.m_ListItem;
    // Row height follows from whether level rows exist. With the level list at Y 200 and 600 high,
    // the row is 200 + 600 + 30 = 830; folded, it ends 10 below the card. Call this after the
    // level list has its final height.
    const float cardFoot = row.m_itembg1->Y() + row.m_itembg1->Height() + 10.0f;
    row.SetHeight(levels.NumChildren() > 0 ? levels.Y() + levels.Height() + 30.0f : cardFoot);
}

void UILevel::ThemeSet(UI_ItemChapter& row)
{
    row.m_itembg1->SetURL(_themeBgurl1);
    row.m_itembg2->SetURL(_themeBgurl2);
}

// Returns the open chapter's level rows to the pool and shrinks it to its card. _itemCurChapter
// stays set here; onChapterClick clears it afterwards.
void UILevel::FoldChapter()
{
    if (_itemCurChapter == nullptr)
    {
        return;
    }
    _itemCurChapter->m_ListItem->RemoveChildrenToPool();
    _itemCurChapter->m_ListItem->SetHeight(0);
    _itemCurChapter->m_BgContent->SetHeight(0);
    _itemCurChapter->m_CState->SetSelectedIndex(0);
    FitChapterRow(*_itemCurChapter);
    if (_itemLevelChoose != nullptr)
    {
        // Stops the highlight effect on the chosen row, which may be reused for another level once
        // it is in the pool.
        ItemLevelChoose(_itemLevelChoose, false);
        _itemLevelChoose = nullptr;
    }
    // The chapter list keeps its size and scrolls; its rows are laid out again at their new heights.
    m_WidgetContent->m_ListItem->OnChildrenChanged();
}

void UILevel::onChapterClick(std::int32_t number, UI_ItemChapter* row)
{
    if (row == nullptr)
    {
        return;
    }
    if (_itemCurChapter != nullptr)
    {
        // The old row is remembered before folding so it can be compared with the tapped one: a
        // tap on the open chapter just folds it, a tap on another folds the old and goes on to
        // unfold the new.
        UI_ItemChapter* unfolded = _itemCurChapter;
        FoldChapter();
        _itemCurChapter = nullptr;
        if (unfolded == row)
        {
            return;
        }
    }
    _itemCurChapter = row;
    row->m_CState->SetSelectedIndex(1);
    datas.clear();
    // With 20 levels per chapter, chapter 3 starts at 20 * 2 + 1 = 41 and its slots run from 41 to
    // 60.
    const std::int32_t first = _chapterSize * (number - 1) + 1;
    for (std::int32_t k = 0; k < _chapterSize; ++k)
    {
        const std::int64_t level = first + k;
        std::shared_ptr<Entity::LevelInfoEntity> record;
        // A stored record makes a level open. The current level may have none yet, so it gets a
        // bare record carrying just its Id; any other level without one stays null, which marks it
        // locked below.
        if (auto stored = _levelInfoCollection->FindById(level))
        {
            record = std::make_shared<Entity::LevelInfoEntity>(std::move(*stored));
        }
        else if (level == _curlevel)
        {
            record = std::make_shared<Entity::LevelInfoEntity>();
            record->Id = level;
        }
        datas.push_back(std::move(record));
    }
    Gui::List& levels = *row->m_ListItem;
    for (std::size_t slot = 0; slot < datas.size(); ++slot)
    {
        auto* item = dynamic_cast<UI_ItemLevel*>(levels.AddItemFromPool());
        if (item == nullptr)
        {
            Engine::Debug::LogError("Level choice: the level row cannot be made");
            break;
        }
        item->m_CBg->SetSelectedIndex(static_cast<int>(slot % 2));
        item->SetSelected(false);
        const std::shared_ptr<Entity::LevelInfoEntity>& record = datas[slot];
        if (!record)
        {
            item->m_CLock->SetSelectedIndex(1);
            item->m_Txt_Id->SetText(std::to_string(first + static_cast<std::int32_t>(slot)));
            item->m_Txt_LevelInfo->SetText("");
            // Pooled rows can still carry a click handler from an earlier open level, so a locked
            // row both refuses touches and drops its handlers.
            item->SetTouchable(false);
            item->OnClick().Clear();
            continue;
        }
        item->m_CLock->SetSelectedIndex(0);
        item->m_Txt_Id->SetText(std::to_string(record->Id) + ":  ");
        const std::string text = record->Theme.empty() ? std::string("NEW LEVEL") : record->Theme;
        item->m_Txt_LevelInfo->SetText(LevelChapters::ShortenTitle(text));
        item->SetTouchable(true);
        if (record->Id == _curlevel)
        {
            // The row is already a child of the list here, which ItemLevelChoose needs to find its
            // index.
            ItemLevelChoose(item, true);
        }
        // The id is copied because datas is refilled at the next unfolding.
        const std::int64_t id = record->Id;
        UIExtensions::OnClickSet(
            *item, [this, id, item] { OnLevelClick(id, item); }, true);
    }
    // The list must take its full height first: the plate and the chapter row are both measured
    // from it.
    levels.ResizeToFit();
    // The plate behind the level rows reaches from the card's foot to below the last row.
    row->m_BgContent->SetHeight(levels.Height() + 50.0f);
    FitChapterRow(*row);
    // The chapter list keeps its size and scrolls; its rows are laid out again at their new heights.
    m_WidgetContent->m_ListItem->OnChildrenChanged();
}

void UILevel::ItemLevelChoose(UI_ItemLevel* row, bool selected)
{
    if (row == nullptr)
    {
        return;
    }
    // A row of a list is selected through its list, which keeps one selection.
    if (auto* list = dynamic_cast<Gui::List*>(row->Parent()))
    {
        list->SetSelectedIndex(selected ? list->GetChildIndex(row) : -1);
    }
    row->SetSelected(selected);
    if (selected)
    {
        // Selecting records the row; deselecting leaves _itemLevelChoose as it was, so callers
        // clear or replace it themselves.
        _itemLevelChoose = row;
        row->m_EffFade->Play({}, -1);
    }
    else
    {
        row->m_EffFade->Stop(true, false);
    }
}

void UILevel::OnLevelClick(std::int64_t level, UI_ItemLevel* row)
{
    if (_leaving)
    {
        return;
    }
    // Set before the exit animation, so further taps or a return during it cannot start a second
    // exit.
    _leaving = true;
    if (_itemLevelChoose != nullptr && _itemLevelChoose != row)
    {
        ItemLevelChoose(_itemLevelChoose, false);
    }
    ItemLevelChoose(row, true);
    UIExtensions::UIExitScale(
        *m_WidgetContent, {},
        [this, level]
        {
            // The closes dispose this panel (freed at the end of the frame): only locals from here on.
            Di::SignalBus* bus = _signalBus;
            IGameManager* manager = _gameManager;
            Controllers::InfoController* info = _infoController;
            bus->Fire(Signal::UISignal(UIController::UI_MAIN, Framework::UI::EState::EClose));
            bus->Fire(Signal::UISignal(UIController::UI_LEVEL, Framework::UI::EState::EClose));
            // The running game is logged as ended, not won, before the start signal goes out,
            // while the manager still reports the old game.
            if (manager != nullptr && manager->IsGameStart() && info != nullptr)
            {
                info->GameEndLog(false);
            }
            Signal::GameStartSignal start;
            start.Level = static_cast<int>(level);
            start.Type = GameType::Common;
            start.Force = true;
            bus->Fire(start);
            bus->Fire(Signal::UIPanelSwitchWindowSignal(false));
        });
}

void UILevel::onBtnReturn()
{
    if (_leaving)
    {
        return;
    }
    _leaving = true;
    // Sent before the animation, so the home panel fades back in while this one leaves; the close
    // itself waits for the animation's end.
    _signalBus->Fire(Signal::UIPanelSwitchWindowSignal(false));
    UIExtensions::UIExitScale(
        *m_WidgetContent, tweenObjsLeave,
        [bus = _signalBus]
        { bus->Fire(Signal::UISignal(UIController::UI_LEVEL, Framework::UI::EState::EClose)); });
}

void UILevel::OnHide(std::shared_ptr<Framework::UI::IUIData>)
{
    if (_audioController != nullptr)
    {
        _audioController->PlayAudio(Meta::PanelExitSound, false);
    }
    _signalBus->Fire(Signal::GameLockSignal(true, this));
}

} // namespace Game::UI::Panel
