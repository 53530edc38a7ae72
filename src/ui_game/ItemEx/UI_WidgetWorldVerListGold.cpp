// The coin marks of a daily challenge's answer list.
#include "data/Entity/DailyDataController.h"
#include "data/Entity/GlobalDataController.h"
#include "engine/Camera.h"
#include "framework/UI/UIPosUtil.h"
#include "framework/Utils/RandomUtil.h"
#include "ui/Image.h"
#include "ui/Root.h"
#include "ui/Toolkit.h"
#include "ui_game/ItemEx/UI_WidgetWorldVerList.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/UIController.h"

#include <algorithm>
#include <random>
#include <utility>

namespace Game::UI::ItemEx
{

// Scatters coin marks over the open letter slots and pays them out when their word is found.
// RanLabPointGold drops the old marks, draws random slots and records each mark in _pointGolds
// under slot key and letter index; OnCorrectWordOfGold takes one key's marks out again, credits
// the gold, lowers the day's number and flies the coins. The strips and _nonGainWords must be in
// place before the draw, since slots are gathered from them. Marks may have been disposed
// elsewhere, so IsDisposed is tested before one is touched.
void UI_WidgetWorldVerList::ClearPointGolds()
{
    for (auto& [key, marks] : _pointGolds)
    {
        for (auto& [index, mark] : marks)
        {
            if (mark != nullptr && !mark->IsDisposed())
            {
                mark->Dispose();
            }
        }
    }
    _pointGolds.clear();
}

void UI_WidgetWorldVerList::RanLabPointGold()
{
    // Clearing comes before the checks, so a list shown again in another mode, or with no coins
    // left, keeps no old marks.
    ClearPointGolds();
    Gui::Toolkit* toolkit = GetToolkit();
    if (!EnumEx::IsDaily(_gameType) || _dailyDataController == nullptr || toolkit == nullptr)
    {
        return;
    }
    // This counts marks, not coins: each mark lowers it by one when paid, yet brings CoinsPerMark
    // coins.
    const int wanted = _dailyDataController->GetCurrentRemainCoinNum();
    if (wanted <= 0)
    {
        return;
    }
    // Every letter slot of the answers still to find on a strip of this list (the picture and
    // quotation boards lay their words out without strips and carry no marks).
    std::vector<std::pair<std::string, std::int32_t>> slots;
    for (const WordPointInfo& info : _nonGainWords)
    {
        UI_WidgetWordPoint* strip = Strip(info.Key);
        if (strip == nullptr)
        {
            continue;
        }
        // Counts the letters of Word rather than Key, so the "#2" of a second copy adds no slots.
        // One byte is taken as one letter.
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(info.Word.size()); ++i)
        {
            slots.emplace_back(info.Key, i);
        }
    }
    std::mt19937 random = Framework::Utils::RandomUtil::MakeRandom();
    std::shuffle(slots.begin(), slots.end(), random);
    // Cutting a shuffled list gives distinct random slots. With 7 marks wanted and 4 slots open,
    // min keeps all 4.
    slots.resize(std::min(slots.size(), static_cast<std::size_t>(wanted)));
    for (const auto& [key, index] : slots)
    {
        // Not tested for null, because only keys with a strip were gathered above.
        UI_WidgetWordPoint* strip = Strip(key);
        PkgGame::UI_LabPointGold* mark = PkgGame::UI_LabPointGold::CreateInstance(*toolkit);
        if (mark == nullptr)
        {
            return;
        }
        // At least 1, so a strip without slots cannot cause a division by zero below.
        const std::size_t length = static_cast<std::size_t>(std::max(1, strip->SlotCount()));
        Gui::Object& points = *strip->m_ImgPoint;
        const float cell = points.Width() / static_cast<float>(length);
        mark->SetName("PointGold" + std::to_string(index));
        mark->SetTouchable(false);
        strip->AddChild(mark);
        // In the lower right corner of its letter's slot, clear of the letter itself.
        mark->SetPivot(0.5f, 0.5f, true);
        // With 4 slots over a width of 336, a cell is 84 wide; index 1 spans 84 to 168 and its
        // mark is centred at 151.2.
        mark->SetPosition(points.X() + cell * (static_cast<float>(index) + 0.8f),
                          points.Y() + points.Height() * 0.8f);
        mark->SetSortingOrder(points.SortingOrder() + 2);
        _pointGolds[key][index] = mark;
    }
}

void UI_WidgetWorldVerList::OnCorrectWordOfGold(const std::string& key)
{
    const auto found = _pointGolds.find(key);
    if (found == _pointGolds.end())
    {
        return;
    }
    // The marks leave the map before anything is paid, so a second call for the same key finds
    // nothing and pays nothing.
    std::map<std::int32_t, PkgGame::UI_LabPointGold*> marks = std::move(found->second);
    _pointGolds.erase(found);
    const int count = static_cast<int>(marks.size());
    if (count == 0)
    {
        return;
    }
    if (_globalDataController != nullptr)
    {
        // Paid by the number of recorded marks, whether or not a coin can fly: 3 marks give 15
        // gold at once.
        _globalDataController->AddGold(static_cast<std::int64_t>(CoinsPerMark) * count, MarkReason, false);
    }
    if (_dailyDataController != nullptr)
    {
        _dailyDataController->SetCurDailyCoinNumEntity(-count);
    }
    // Without a camera the marks simply vanish; the gold has been credited already.
    Engine::Camera* camera = _uiController != nullptr ? _uiController->StageCamera() : nullptr;
    for (auto& [index, mark] : marks)
    {
        if (mark == nullptr || mark->IsDisposed())
        {
            continue;
        }
        if (camera != nullptr && _globalUiController != nullptr && GetToolkit() != nullptr)
        {
            // The mark's five coins fly as one coin from where the mark stood to the coin label.
            _globalUiController->ShowRewardCoinAnim(
                CoinsPerMark,
                Framework::Utils::UIPosUtil::LocalToWorldPos(*camera, GetToolkit()->GetRoot(), *mark, true));
        }
        // Disposed last, because the flight reads its start position from the mark.
        mark->Dispose();
    }
}

std::map<std::int32_t, PkgGame::UI_LabPointGold*>
UI_WidgetWorldVerList::PointGolds(const std::string& key) const
{
    const auto found = _pointGolds.find(key);
    return found != _pointGolds.end() ? found->second : std::map<std::int32_t, PkgGame::UI_LabPointGold*>{};
}

} // namespace Game::UI::ItemEx
