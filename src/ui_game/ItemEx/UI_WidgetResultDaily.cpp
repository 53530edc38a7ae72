// The daily layout of the result widget: the day badge, the month star slider with its coin reward,
// the next open day and the way back to the numbered levels.
#include "bindings/PkgCommon/PkgCommonBindings.h"
#include "data/Entity/DailyDataController.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Signal/Signals.h"
#include "di/Container.h"
#include "di/SignalBus.h"
#include "engine/Debug.h"
#include "services/Controllers/InfoController.h"
#include "services/SDK/AnalysisController.h"
#include "ui/Button.h"
#include "ui/Controller.h"
#include "ui/ProgressBar.h"
#include "ui/Toolkit.h"
#include "ui/Transition.h"
#include "ui_game/ItemEx/UI_WidgetResult.h"
#include "ui_game/ItemEx/UI_WidgetWorldVerList.h"
#include "ui_game/PkgGame/UI_WidgetQuotes.h"
#include "ui_shell/ItemEx/UI_CommonDailyItem.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"
#include "ui_shell/UIExtensions.h"

#include <algorithm>
#include <string>

namespace Game::UI::ItemEx
{

namespace
{
// The box of `object` in the root's coordinates: left, top, right, bottom.
struct RootBox
{
    // Shows the result of a daily challenge and leads on from it. OnShowDaily fills the badge,
    // buttons and slider; when the slider reaches its maximum, GoldSliderFill opens the coin panel
    // and OnDailyBtnCollect fades it. With or without a reward the path ends in ShowDailyBtnAnim,
    // which unlocks the top bar and brings in the buttons that start another daily or a numbered
    // level. The helpers ahead of the class methods move the day's tile off the lines of a
    // quotation.
    float left = 0, top = 0, right = 0, bottom = 0;

    explicit RootBox(const Gui::Object& object)
    {
        // Two opposite corners are mapped and then sorted, so the box holds even if the transform
        // flips the object. Corners (300, 200) and (100, 260) give left 100, top 200, right 300,
        // bottom 260.
        const Gui::Vec2 a = object.LocalToRoot({0, 0});
        const Gui::Vec2 b = object.LocalToRoot({object.Width(), object.Height()});
        left = std::min(a.x, b.x);
        right = std::max(a.x, b.x);
        top = std::min(a.y, b.y);
        bottom = std::max(a.y, b.y);
    }
    bool Overlaps(const RootBox& o) const
    {
        // The comparisons are strict: boxes that only share an edge do not overlap, so 0 to 10 and
        // 10 to 20 are clear of each other.
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

// The solved quotation stays readable under the daily result: the day's tile, whose place would be
// over the quotation's lines, stands below its last line on the quotation's card (left where it is
// when the card has no room below the lines).
void KeepClearOfTheQuotation(Gui::Object& tile, const Gui::Component* panel)
{
    // The board is looked up by child name and class; if a step fails, or the board is hidden, the
    // tile keeps its place.
    const auto* list =
        panel != nullptr ? dynamic_cast<const UI_WidgetWorldVerList*>(panel->GetChild("WidgetVer")) : nullptr;
    const UI_WidgetQuotes* quotes = list != nullptr ? list->QuotesBoard() : nullptr;
    if (quotes == nullptr || !quotes->IsShown() || tile.Parent() == nullptr)
    {
        return;
    }
    const RootBox box(tile);
    bool covers = false;
    float lowest = -1.0f;
    for (const auto& [key, info] : quotes->Tokens())
    {
        if (info.LabQuotes == nullptr || !info.LabQuotes->IsShown())
        {
            continue;
        }
        const RootBox word(*info.LabQuotes);
        // The scan goes on after the first overlap, because the lowest bottom edge of the shown
        // words is needed as well.
        covers = covers || box.Overlaps(word);
        lowest = std::max(lowest, word.bottom);
    }
    constexpr float Gap = 24.0f;
    const float top = lowest + Gap;
    // The tile moves only if it covers a word and fits under the last line with a gap below. With
    // lowest 600 and a tile 120 high, top is 624 and the tile ends at 744: a card ending at 800
    // allows 776 and it moves, one ending at 760 allows 736 and it stays.
    if (!covers || top + (box.bottom - box.top) > RootBox(*quotes).bottom - Gap)
    {
        return;
    }
    const Gui::Component& parent = *tile.Parent();
    // The distance is converted to the parent's units, since SetY works in them. If the parent is
    // drawn at double size, a move of 100 on the root is a shift of 50.
    const float shift = parent.RootToLocal({0, top}).y - parent.RootToLocal({0, box.top}).y;
    tile.SetY(tile.Y() + shift);
}
} // namespace

void UI_WidgetResult::OnShowDaily()
{
    PkgGame::UI_WidgetResultDaily* daily = m_WidgetReseultDaily;
    if (_uiWidgetPanelTop != nullptr)
    {
        _uiWidgetPanelTop->SetTouch(false);
    }
    SetVisible(true);
    const Entity::DailyInfo info = _dailyDataController->GetTodayDailyInfo();
    _dailyItem = AsCommonDailyItem(daily->m_ItemDaily);
    if (_dailyItem != nullptr)
    {
        _dailyItem->SetTitle(std::to_string(info.DayNo));
        _dailyItem->m_CState->SetSelectedIndex(info.DailyStatus == 1 ? 1 : 0);
        _diContainer->Inject(*_dailyItem);
        _dailyItem->Show(true);
    }
    if (_gameMode == GameType::Quotes)
    {
        KeepClearOfTheQuotation(*daily->m_ItemDaily, Parent());
    }
    UIExtensions::SetTitle(*daily->m_BtnLevel, std::to_string(_globalDataController->UnlockMaxLevel()));
    UIExtensions::OnClickSet(
        *daily->m_BtnLevel, [this] { OnDailyBtnLevelClick(); }, true);
    daily->m_BtnLevel->SetScale(0.0f, 0.0f);
    daily->m_BtnPlay->SetScale(0.0f, 0.0f);
    std::int32_t dayNo = 0;
    bool needGold = false;
    if (_dailyDataController->TryGetUnCompletedDaily(dayNo, needGold))
    {
        daily->m_BtnPlay->m_Text->SetSelectedIndex(needGold ? 1 : 0);
        UIExtensions::OnClickSet(
            *daily->m_BtnPlay, [this, dayNo, needGold] { NextDailyClick(dayNo, needGold); }, true);
    }
    else
    {
        // ShowDailyBtnAnim reads this visibility to decide whether the level button comes in
        // alone.
        daily->m_BtnPlay->SetVisible(false);
    }
    std::int32_t rewardGold = 0;
    std::int32_t maxValue = 0;
    std::int32_t targetValue = 0;
    if (_dailyDataController->TryGetSliderInfo(rewardGold, maxValue, targetValue))
    {
        _dailyRewardGold = rewardGold;
        daily->m_LabGold->SetTitle(std::to_string(rewardGold));
        daily->m_SliderGold->SetMax(maxValue);
        // Starts one below the target so that the newest step is seen filling: a target of 7 fills
        // from 6. A target of 0 starts at 0 and not below.
        daily->m_SliderGold->SetValue(std::max(0, targetValue - 1));
        daily->m_GroupSlider->SetVisible(true);
        // A maximum of 0 would match a target of 0 and must not count as a full slider.
        const bool reached = maxValue != 0 && targetValue == maxValue;
        if (reached)
        {
            // Credited here, before any animation. OnDailyBtnCollect later only plays the coin
            // flight, so the gold does not depend on that click.
            _globalDataController->AddGold(rewardGold, LevelPassReason, false);
        }
        daily->m_SliderGold->TweenValue(targetValue, 0.3f)
            .OnComplete(
                [this, reached]
                {
                    if (reached)
                    {
                        GoldSliderFill(true);
                    }
                    else
                    {
                        ShowDailyBtnAnim();
                    }
                });
    }
    else
    {
        daily->m_GroupSlider->SetVisible(false);
        ShowDailyBtnAnim();
    }
    if (_dailyItem != nullptr)
    {
        _dailyItem->m_EffResultShowSuc2->Play();
    }
}

void UI_WidgetResult::GoldSliderFill(bool reached)
{
    PkgGame::UI_WidgetResultDaily* daily = m_WidgetReseultDaily;
    PkgCommon::UI_WidgetGainReward* gain = DailyGainReward();
    if (!reached || gain == nullptr)
    {
        ShowDailyBtnAnim();
        return;
    }
    // OnDailyBtnCollect ignores clicks until this flag is set.
    _isHasShowingReward = true;
    Gui::TweenManager& tweens = GetToolkit()->Tweens();
    gain->SetAlpha(0.0f);
    tweens.Fade(*gain, 1.0f, 0.8f);
    gain->SetVisible(true);
    PkgGame::UI_LabAwardNormal* label = daily->m_LabGold;
    // The root position is taken before the label changes parent and mapped back afterwards;
    // otherwise its old coordinates would be read in the panel's space and it would jump.
    const Gui::Vec2 onScreen = label->LocalToRoot({0, 0});
    gain->AddChild(label);
    label->SetPosition(gain->RootToLocal(onScreen));
    label->SetSortingOrder(gain->m_Content->m_BtnCollection->SortingOrder() + 1);
    tweens.Scale(*label, {1.0f, 1.0f}, 1.0f);
    const Gui::Vec2 target = gain->RootToLocal(daily->m_TargetPos->LocalToRoot({0, 0}));
    // Centres the label on the target: a target at (400, 300) and a label of 200 by 80 give (300,
    // 260).
    tweens.Move(*label, {target.x - label->Width() * 0.5f, target.y - label->Height() * 0.5f}, 1.0f);
}

void UI_WidgetResult::OnDailyBtnCollect()
{
    PkgCommon::UI_WidgetGainReward* gain = DailyGainReward();
    // OnRewardGold sets _goldCollect, so a second click during the fade ends here.
    if (!_isHasShowingReward || _goldCollect || gain == nullptr)
    {
        return;
    }
    OnRewardGold(_dailyRewardGold);
    GetToolkit()
        ->Tweens()
        .Fade(*gain, 0.0f, 0.2f)
        .OnComplete(
            [this]
            {
                _isHasShowingReward = false;
                ShowDailyBtnAnim();
            });
}

void UI_WidgetResult::ShowDailyBtnAnim()
{
    PkgGame::UI_WidgetResultDaily* daily = m_WidgetReseultDaily;
    _wayOnOffered = true;
    if (_uiWidgetPanelTop != nullptr)
    {
        _uiWidgetPanelTop->SetTouch(true);
    }
    if (PkgCommon::UI_WidgetGainReward* gain = DailyGainReward())
    {
        gain->SetVisible(false);
    }
    Gui::TweenManager& tweens = GetToolkit()->Tweens();
    Gui::Button* level = daily->m_BtnLevel;
    if (daily->m_BtnPlay->Visible())
    {
        Gui::Transition* bounce = daily->m_EffAutoScale;
        tweens.Scale(*daily->m_BtnPlay, {1.0f, 1.0f}, 0.3f).OnComplete([bounce] { bounce->Play(); });
        // Unseen until it fades in, it takes no press before.
        level->SetAlpha(0.0f);
        level->SetTouchable(false);
        // With a next day open, the level button follows later: a delay of 1.5 and a fade of 0.3
        // make it pressable after 1.8 seconds.
        tweens.Fade(*level, 1.0f, 0.3f).SetDelay(1.5f).OnComplete([level] { level->SetTouchable(true); });
        tweens.Scale(*level, {1.0f, 1.0f}, 0.3f).SetDelay(1.5f);
        return;
    }
    tweens.Scale(*level, {1.0f, 1.0f}, 0.3f);
}

void UI_WidgetResult::NextDailyClick(int dayNo, bool needGold)
{
    // Everything the new game needs is read before "Game" closes with this widget.
    Di::SignalBus* bus = _signalBus;
    Entity::GlobalDataController* data = _globalDataController;
    Entity::DailyDataController* daily = _dailyDataController;
    Controllers::InfoController* info = _infoController;
    if (needGold)
    {
        // The price is taken before the day changes. If it cannot be paid, the shop opens, and the
        // current day and this widget stay as they are.
        if (!data->TrySubGold(DailyUnlockCoins, DailyUnlockReason, false))
        {
            if (info != nullptr)
            {
                info->OpenShopEventLog();
            }
            bus->Fire(Signal::UISignal("Shop", Framework::UI::EState::EShow));
            return;
        }
        if (info != nullptr)
        {
            info->GameCoinCostEventLog("daily", DailyUnlockCoins);
        }
    }
    const Entity::DailyInfo dailyInfo = daily->SetCurrentDayNo(dayNo);
    if (needGold)
    {
        Engine::Debug::Log(
            "-----> _dailyInfo.GameType : " + std::to_string(static_cast<int>(dailyInfo.GameType)) +
            ", LevelNo : " + std::to_string(dailyInfo.LevelNo));
    }
    bus->Fire(Signal::UISignal("Game", Framework::UI::EState::EClose));
    Signal::GameStartSignal start(dailyInfo.LevelNo, dailyInfo.GameType, false);
    start.StartDate = dailyInfo.DailyDate.ToDateText();
    bus->Fire(start);
}

void UI_WidgetResult::OnDailyBtnLevelClick()
{
    Di::SignalBus* bus = _signalBus;
    UI_WidgetPanelTop* top = _uiWidgetPanelTop;
    // Read while the widget still exists: the close signal goes out before the start signal here,
    // so the latter has to be built from locals.
    const int level = _globalDataController->UnlockMaxLevel();
    if (_analysisController != nullptr)
    {
        _analysisController->T08();
    }
    bus->Fire(Signal::UISignal("Game", Framework::UI::EState::EClose));
    bus->Fire(Signal::GameStartSignal(level, GameType::Common, false));
    if (top != nullptr)
    {
        top->SetTouch(true);
    }
}

} // namespace Game::UI::ItemEx
