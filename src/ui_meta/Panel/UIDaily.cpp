// The daily calendar panel: its grid, star progress, play button and theme preview.
#include "ui_meta/Panel/UIDaily.h"

#include "data/Entity/DailyDataController.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Helpers/TimeHelper.h"
#include "data/Signal/Signals.h"
#include "di/Container.h"
#include "di/SignalBus.h"
#include "engine/Debug.h"
#include "gameplay/View/IAudioController.h"
#include "services/Controllers/InfoController.h"
#include "ui_meta/DailyEntry.h"
#include "ui_meta/ItemEx/UI_DailyItem.h"
#include "ui_meta/Panel/DailyCalendar.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/ItemEx/UI_CommonDailyItem.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"
#include "ui_shell/UIShopData.h"

#include <string>

namespace Game::UI::Panel
{

using Meta::DailyCalendar;

namespace
{
// Drives the calendar from two dates: the current daily and the day the player has picked.
// OnCreate wires the clicks and the cell signal, then OnShow loads both dates and paints each
// section. A cell's signal changes the picked day and repaints the play button. Play then starts
// the level at once, takes coins first, or diverts to the shop. The ways out share _leaving, so a
// second tap during an exit does nothing until OnShow clears it.
constexpr const char* DoneTip = "Select a different day to play or check back tomorrow for more fun.";
// The slider's full length and the second number of its title: 7 stars read "7/20".
constexpr int StarMax = 20;

} // namespace

void UIDaily::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_container);
    in(_dailyDataController);
    in(_globalDataController);
    in(_globalUIController);
    // Optional services may stay null, so _infoController is tested before use.
    in(_infoController, Di::Optional);
    in(_audioController, Di::Optional);
    in(_timeHelper);
}

void UIDaily::OnCreate(std::shared_ptr<Framework::UI::IUIData>)
{
    OnCreate();
}

void UIDaily::OnCreate()
{
    _btnDailyPlay = m_Content->m_BtnPlay;
    _dailyDataController->CheckDailyData();
    ItemEx::UI_WidgetPanelTop* top = _globalUIController->ShowPanelTopWidget(EWidgetTopType::EShopAndReturn);
    if (top != nullptr)
    {
        top->SetBtnReturnCallback([this] { onBtnReturnClick(); });
    }
    // This overload can also be called on its own, so the flag keeps a repeated call from
    // subscribing the handler twice.
    if (!_subscribed)
    {
        _signalBus->Subscribe<Signal::UIDailyItemSignal>(this, &UIDaily::OnDailyItemSignalHandler);
        _subscribed = true;
    }
    UIExtensions::OnClickSet(
        *_btnDailyPlay, [this] { OnPlayClick(); }, true);
    // The container injects the play button's badge; the day cells were injected with the panel.
    if (auto* badge = ItemEx::AsCommonDailyItem(_btnDailyPlay->m_DailyItem))
    {
        _container->Inject<ItemEx::UI_CommonDailyItem>(*badge);
        badge->Show(false);
    }
    Gui::List& cells = *m_Content->m_ListDaily;
    for (int i = 0; i < cells.NumChildren(); ++i)
    {
        if (auto* cell = dynamic_cast<ItemEx::UI_DailyItem*>(cells.GetChildAt(i)))
        {
            cell->OnCreate();
        }
    }
    if (top != nullptr)
    {
        top->SetBtnShopCallBack([this] { OnGoldTipStoreClick(); }, true);
    }
    UIExtensions::OnClickSet(
        *m_ThemePreview->m_Btn, [this] { OnThemeReturnClick(); }, true);
    // The enter scale in OnShow and both exit scales take this list, so it has to be filled before
    // any of them runs.
    _fadeObj = {m_Content};
}

void UIDaily::OnShow(std::shared_ptr<Framework::UI::IUIData>)
{
    _leaving = false;
    UIExtensions::UIEnterScale(*m_Content, _fadeObj, {});
    _dailyInfo = _dailyDataController->GetTodayDailyInfo();
    // Today and the current daily are kept apart because they can differ once an older day has
    // been picked: the header and the grid follow _today, the play button starts on the current
    // daily.
    _today = _timeHelper->LocalToday();
    _selectedDailyEntity = _dailyDataController->GetDailyEntityById(_dailyInfo.DailyDate.Day);
    _selectedDailyDate = _dailyInfo.DailyDate;
    ShowTopInfo();
    ShowDailyList();
    PkgDaily::UI_WidgetSlider& slider = *m_Content->m_Slider;
    // These fixed labels mirror the thresholds tested in ShowStarSlider; change both together.
    slider.m_Star->SetTitle("5");
    slider.m_Star2->SetTitle("10");
    slider.m_Star3->SetTitle("15");
    slider.m_LabRewardGold1->SetTitle("25");
    slider.m_LabRewardGold2->SetTitle("50");
    slider.m_LabRewardGold3->SetTitle("75");
    slider.m_LabRewardGold4->SetTitle("100");
    ShowStarSlider();
    ShowPlayButton(_dailyInfo.DailyDate);
}

void UIDaily::ShowTopInfo()
{
    m_Content->m_DailyTop->m_YearMonth->SetText(DailyCalendar::YearMonthText(_today));
    m_Content->m_DailyTop->m_DayIndex->SetText(std::to_string(_today.Day));
}

void UIDaily::ShowDailyList()
{
    _days = Helpers::DaysInMonth(_today.Year, _today.Month);
    Gui::List& cells = *m_Content->m_ListDaily;
    for (int i = 0; i < cells.NumChildren(); ++i)
    {
        Gui::Object* child = cells.GetChildAt(i);
        Helpers::DateTime date;
        // A false result means that the cell has no day in this month, so the cell is hidden and
        // date is not read.
        if (!DailyCalendar::CellDate(i, _today, date))
        {
            child->SetVisible(false);
            continue;
        }
        child->SetVisible(true);
        if (auto* cell = dynamic_cast<ItemEx::UI_DailyItem*>(child))
        {
            // Records are looked up by day of the month alone, and the current daily goes along to
            // each cell.
            cell->Show(_dailyDataController->GetDailyEntityById(date.Day), date, _dailyInfo);
        }
    }
}

void UIDaily::ShowStarSlider()
{
    const int stars = _dailyDataController->GetStarCount();
    PkgDaily::UI_WidgetSlider& slider = *m_Content->m_Slider;
    slider.SetMax(StarMax);
    slider.SetValue(stars);
    slider.m_Title->SetText(std::to_string(stars) + "/" + std::to_string(StarMax));
    // The tests are on whole numbers: 4 stars leave the first marker on page 0 and 5 move it to
    // page 1. With 12 stars the first two are on page 1 and the third is not.
    slider.m_Star->m_CState->SetSelectedIndex(stars > 4 ? 1 : 0);
    slider.m_Star2->m_CState->SetSelectedIndex(stars > 9 ? 1 : 0);
    slider.m_Star3->m_CState->SetSelectedIndex(stars > 14 ? 1 : 0);
}

void UIDaily::ShowPlayButton(const Helpers::DateTime& date)
{
    const Entity::DailyEntity entity = _dailyDataController->GetDailyEntityById(date.Day);
    // The locked page needs both an open status and a refusal from IsPlayUnlock, so a day with
    // another status never shows the price page.
    const bool locked = entity.Status == Entity::DailyEntity::StatusOpen && !IsPlayUnlock(date, _today);
    // Reads the picked record again by its id, so the status that OnPlayClick tests comes from the
    // controller and not from an older copy brought by the signal.
    _selectedDailyEntity =
        _dailyDataController->GetDailyEntityById(static_cast<int>(_selectedDailyEntity.Id));
    _btnDailyPlay->m_Text->SetSelectedIndex(locked ? 1 : 0);
    _btnDailyPlay->m_GoldNum->SetText(std::to_string(DailyCalendar::UnlockCost));
    if (auto* badge = ItemEx::AsCommonDailyItem(_btnDailyPlay->m_DailyItem))
    {
        badge->ShowPlay(entity, date);
    }
}

// Compares day numbers only, so both dates are taken to lie in the same month. With today on the
// 14th and the current daily on the 9th, days 14 and 9 pass, and any other day needs a gold
// unlock.
bool UIDaily::IsPlayUnlock(const Helpers::DateTime& date, const Helpers::DateTime& today) const
{
    return date.Day == today.Day || date.Day == _dailyInfo.DailyDate.Day ||
           _dailyDataController->HasGoldUnlock(date.Day);
}

void UIDaily::OnDailyItemSignalHandler(const Signal::UIDailyItemSignal& signal)
{
    _selectedDailyDate = signal.DailyDate;
    if (signal.Entity)
    {
        _selectedDailyEntity = *signal.Entity;
    }
    ShowPlayButton(_selectedDailyDate);
}

void UIDaily::OnPlayClick()
{
    if (_leaving)
    {
        return;
    }
    // Tested before the unlock check, so a completed day can neither start again nor cost coins.
    if (_selectedDailyEntity.Status == Entity::DailyEntity::StatusCompleted)
    {
        _globalUIController->AddTip(DoneTip, false);
        return;
    }
    const int day = static_cast<int>(_selectedDailyEntity.Id);
    if (IsPlayUnlock(_selectedDailyDate, _dailyInfo.Today))
    {
        // The returned record replaces _dailyInfo, from which StartDaily takes the level, game
        // type and date; a day that is already current needs no switch.
        if (day != _dailyInfo.DailyDate.Day)
        {
            _dailyInfo = _dailyDataController->SetCurrentDayNo(day);
        }
        StartDaily();
        return;
    }
    // Payment comes before the switch of day, so a refused payment leaves the current daily as it
    // was.
    if (!_globalDataController->TrySubGold(DailyCalendar::UnlockCost, DailyCalendar::UnlockReason, false))
    {
        OnGoldTipStoreClick();
        return;
    }
    _dailyInfo = _dailyDataController->SetCurrentDayNo(day);
    Engine::Debug::Log(std::string("-----> _dailyInfo.GameType : ") + GameTypeName(_dailyInfo.GameType) +
                       ", LevelNo : " + std::to_string(_dailyInfo.LevelNo));
    StartDaily();
}

void UIDaily::StartDaily()
{
    _leaving = true;
    // The close disposes this panel (freed at the end of the frame): only locals from here on.
    Di::SignalBus* bus = _signalBus;
    // The start signal is filled before the close is fired, since it reads _dailyInfo, which
    // belongs to the panel being closed.
    Signal::GameStartSignal start(Meta::DailyEntry::LevelNoOf(*_dailyDataController, _dailyInfo),
                                  _dailyInfo.GameType, false);
    start.StartDate = _dailyInfo.DailyDate.ToDateText();
    bus->Fire(Signal::UISignal(UIController::UI_DAILY, Framework::UI::EState::EClose));
    bus->Fire(start);
}

void UIDaily::OnGoldTipStoreClick()
{
    if (_leaving)
    {
        return;
    }
    // Set before the exit scale begins, so taps during the animation cannot fire a second exit.
    _leaving = true;
    if (_infoController != nullptr)
    {
        _infoController->OpenShopEventLog();
    }
    // The shop is asked for right away and receives this panel's id, while the calendar's own
    // close is left to the exit scale's callback.
    _signalBus->Fire(Signal::UISignal(UIController::UI_SHOP, Framework::UI::EState::EShow,
                                      std::make_shared<UIShopData>(UIController::UI_DAILY)));
    UIExtensions::UIExitScale(
        *m_Content, _fadeObj,
        [bus = _signalBus]
        { bus->Fire(Signal::UISignal(UIController::UI_DAILY, Framework::UI::EState::EClose)); });
}

void UIDaily::onBtnReturnClick()
{
    if (_leaving)
    {
        return;
    }
    _leaving = true;
    // The callback holds a copy of the bus pointer instead of the panel, so it needs no member
    // when it runs.
    UIExtensions::UIExitScale(
        *m_Content, _fadeObj,
        [bus = _signalBus]
        {
            bus->Fire(Signal::UISignal(UIController::UI_MAIN, Framework::UI::EState::EShow));
            bus->Fire(Signal::UISignal(UIController::UI_DAILY, Framework::UI::EState::EClose));
        });
}

void UIDaily::OnThemeEntryClick()
{
    Signal::UIThemeSignal preview;
    preview.LastThemeId = _globalDataController->ShowThemeId();
    preview.CurThemeId = _dailyDataController->NextRewardThemeId();
    _signalBus->Fire(preview);
}

void UIDaily::OnThemeReturnClick()
{
    // Sends the preview signal with its ids swapped: if the shown theme is 3 and the next reward
    // is 8, entering sends last 3, current 8 and returning sends last 8, current 3.
    Signal::UIThemeSignal back;
    back.LastThemeId = _dailyDataController->NextRewardThemeId();
    back.CurThemeId = _globalDataController->ShowThemeId();
    _signalBus->Fire(back);
}

void UIDaily::OnClose(std::shared_ptr<Framework::UI::IUIData>)
{
    // Pairs one unsubscribe with one subscribe; a repeated close finds the flag down and does
    // nothing.
    if (_subscribed)
    {
        _signalBus->TryUnsubscribe<Signal::UIDailyItemSignal>(this, &UIDaily::OnDailyItemSignalHandler);
        _subscribed = false;
    }
}

} // namespace Game::UI::Panel
