// The quotation board: its rows of word cells and the answers they reveal.
#include "ui_game/PkgGame/UI_WidgetQuotes.h"

#include "assets/PrefabInstantiator.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/Debug.h"
#include "engine/Scene.h"
#include "framework/ABSystem/AssetBundleSystem.h"
#include "ui/Controller.h"
#include "ui/List.h"
#include "ui/TextField.h"
#include "ui/TextLayout.h"
#include "ui/Toolkit.h"
#include "ui/Transition.h"
#include "ui_game/PkgGame/QuotesLayout.h"
#include "ui_shell/UIExtensions.h"

#include <algorithm>

namespace Game::UI::ItemEx
{

// Lays a quotation out as rows of word cells, keeps the answer words hidden as blanks, and
// uncovers a blank when its word is found. Show stores the challenge and runs the whole build: old
// rows are cleared, the text is split into tokens, each token becomes a cell, and the cells are
// spread over rows, scaled to fit and measured for letter targets. _dicLabQuotes keeps the tokens
// in reading order and _rows their row numbers at the same index, so the two must stay in step.
// The caller's target map is kept by pointer and must outlive its use here.
void UI_WidgetQuotes::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_assetBundleSystem);
    in(_instantiator);
    in(_scene);
}

bool UI_WidgetQuotes::CheckLoadParrotAnim()
{
    return _figure.Load(*_assetBundleSystem, *_instantiator, *_scene, *m_GpYingwu);
}

void UI_WidgetQuotes::Show(const std::vector<std::string>& words, const std::string& sentence,
                           WordPoints& wordPoints, Engine::Vector3 wordLibPos)
{
    _stars.Load(*_assetBundleSystem);
    _fullWords = words;
    _sentence = sentence;
    _wordPoints = &wordPoints;
    _wordLibPos = wordLibPos;
    CheckLoadParrotAnim();
    PlayParrotAnim(EParrotAnim::EIdle);
    ComposingWords_Quotes();
}

// Searches in reading order, so an answer that occurs twice in the quotation yields its first
// blank. The pointer leads into the vector and is good only until tokens are added or cleared.
const WordQuotesInfo* UI_WidgetQuotes::Find(const std::string& key) const
{
    for (const auto& [k, info] : _dicLabQuotes)
    {
        if (k == key)
        {
            return &info;
        }
    }
    return nullptr;
}

int UI_WidgetQuotes::RowCount() const
{
    return m_ListVer->NumChildren();
}

void UI_WidgetQuotes::ClearRows()
{
    // The stars play inside the cells, and the cells go away with their rows, so the stars are
    // removed first.
    _stars.Clear();
    m_ListVer->RemoveChildren(true);
    // The cells were in the rows.
    _dicLabQuotes.clear();
}

void UI_WidgetQuotes::ComposingWords_Quotes()
{
    ClearRows();
    const QuoteLayout layout = LayoutQuotation(_sentence, _fullWords);
    _rows = layout.Row;
    // Numbers only the plain tokens: plain, blank "sea", plain get the keys "#0", "sea" and "#1".
    std::size_t plain = 0;
    for (const QuoteToken& token : layout.Tokens)
    {
        WordQuotesInfo info;
        info.Word = token.Word;
        info.IsLineState = token.IsLineState;
        info.IsFristWord = token.IsFristWord;
        // A plain token's key can equal no token and no answer: answers have no '#'.
        const std::string key = token.IsLineState ? token.Token : "#" + std::to_string(plain++);
        AddLabQuotes(key, std::move(info), token.Shown, CharCount(token.Token));
    }
    ShowQuotesLab();
}

void UI_WidgetQuotes::AddLabQuotes(const std::string& key, WordQuotesInfo info, const std::string& shown,
                                   int letters)
{
    auto* cell = PkgGame::UI_LabQuotes::CreateInstance(*GetToolkit());
    info.LabQuotes = cell;
    if (cell != nullptr)
    {
        cell->m_CState->SetSelectedIndex(info.IsLineState ? 1 : 0);
        cell->m_TxtNum->SetText(std::to_string(letters));
        if (info.IsLineState)
        {
            // The text is set although it stays hidden, because the cell width below is measured
            // from it. The blank thus has its final width from the start, and revealing the word
            // moves nothing in the row.
            cell->m_TxtWord->SetText(std::string("[color=") + BlankColor + "]" + Gui::EscapeMarkup(shown) +
                                     "  [/color] ");
            cell->m_TxtWord->SetVisible(false);
        }
        else
        {
            cell->m_TxtWord->SetText(Gui::EscapeMarkup(shown));
            cell->m_TxtWord->SetVisible(true);
        }
        // The cell is as wide as its word (a blank as wide as the word it hides).
        cell->SetWidth(std::max(cell->m_TxtWord->TextSize().x, cell->Height() * 0.25f));
    }
    // Added even when the cell could not be created, so that the index still matches _rows.
    _dicLabQuotes.emplace_back(key, std::move(info));
}

// Works in a fixed order: fill the rows, measure their natural widths, scale and centre them, and
// only then compute the letter targets, which depend on where the cells finally stand.
float UI_WidgetQuotes::ShowQuotesLab()
{
    _rowScale = 1;
    int total = 0;
    for (const auto& [key, info] : _dicLabQuotes)
    {
        total += CharCount(info.Word);
    }
    const QuoteRows rows = RowsFor(total);
    std::vector<PkgGame::UI_WidgetQuotesHorList*> rowItems;
    for (int r = 0; r < rows.Rows; ++r)
    {
        auto* row = PkgGame::UI_WidgetQuotesHorList::CreateInstance(*GetToolkit());
        if (row == nullptr)
        {
            return 1;
        }
        m_ListVer->AddChild(row);
        row->SetWidth(m_ListVer->Width());
        row->m_ListHor->SetColumnGap(0);
        rowItems.push_back(row);
    }
    for (std::size_t i = 0; i < _dicLabQuotes.size(); ++i)
    {
        PkgGame::UI_LabQuotes* cell = _dicLabQuotes[i].second.LabQuotes;
        // Row numbers outside the range go to the nearest row, and tokens without a number go to
        // the last: with 3 rows, a number of 4 ends in row 2.
        const int r = i < _rows.size() ? std::clamp(_rows[i], 0, rows.Rows - 1) : rows.Rows - 1;
        if (cell != nullptr)
        {
            rowItems[static_cast<std::size_t>(r)]->m_ListHor->AddChild(cell);
        }
    }
    float widest = 0;
    int filled = 0;
    for (auto* row : rowItems)
    {
        // Measured before any scaling, so the widths compared with the board are the natural ones.
        row->m_ListHor->ResizeToFit();
        widest = std::max(widest, row->m_ListHor->Width());
        filled += row->m_ListHor->NumChildren() > 0 ? 1 : 0;
    }
    if (widest > m_ListVer->Width() && widest > 0)
    {
        // A board 900 wide with a widest row of 1200 gives 0.75. All rows take this one scale, so
        // the words keep the same size from row to row.
        _rowScale = std::min(m_ListVer->Width() / widest, 1.0f);
    }
    // At a scale of 0.75, a list 800 wide is drawn 600 wide and starts at 150 on a board of 900.
    // The row around it is not scaled itself, so its height is set to the scaled one, 63 for a
    // list 84 high.
    for (auto* row : rowItems)
    {
        row->m_ListHor->SetScale(_rowScale, _rowScale);
        row->SetHeight(row->m_ListHor->Height() * _rowScale);
        // Each row stands in the middle of the board.
        row->m_ListHor->SetX(std::max(0.0f, (row->Width() - row->m_ListHor->Width() * _rowScale) * 0.5f));
    }
    // Once the rows are shrunk, the board is fitted to the number of rows that hold cells; at full
    // scale it is fitted to the planned number.
    const int fit = _rowScale != 1 ? filled : rows.Rows;
    m_ListVer->SetLineGap(10);
    m_ListVer->ResizeToFit(fit);

    // Stays at the base height, a factor of 1, when no answer has a blank; otherwise the last
    // blank measured decides.
    float height = BaseHeight;
    for (const std::string& answer : _fullWords)
    {
        const WordQuotesInfo* info = Find(answer);
        if (info == nullptr || !info->IsLineState || info->LabQuotes == nullptr)
        {
            Engine::Debug::LogError("The quotation has no blank for " + answer +
                                    "; its letters have no place.");
            continue;
        }
        PkgGame::UI_LabQuotes& cell = *info->LabQuotes;
        const int letters = std::max(1, CharCount(answer));
        // A blank 120 wide for 4 letters has shares of 30 and centres at 15, 45, 75 and 105. These
        // are unscaled cell coordinates; LocalToRoot brings in the row scale.
        const float share = cell.Width() / static_cast<float>(letters);
        height = cell.Height();
        std::vector<Engine::Vector3> points;
        for (int i = 0; i < letters; ++i)
        {
            points.push_back(ScreenPoint(
                cell.LocalToRoot({(static_cast<float>(i) + 0.5f) * share, cell.Height() * 0.5f})));
        }
        (*_wordPoints)[answer] = std::move(points);
    }
    // Blanks 84 high in rows scaled by 0.75 announce 0.75.
    FireCharsPos(height / BaseHeight * _rowScale);
    return 1;
}

Engine::Vector3 UI_WidgetQuotes::ScreenPoint(Gui::Vec2 rootPoint) const
{
    const Gui::Root& root = GetToolkit()->GetRoot();
    const Gui::Vec2 global = root.RootToGlobal(rootPoint);
    return {global.x, root.ScreenSize().y - global.y, 0};
}

void UI_WidgetQuotes::FireCharsPos(float scale)
{
    _announced = scale;
    Engine::Vector3 bottom{};
    bottom = ScreenPoint(m_ListVer->LocalToRoot({0, m_ListVer->Height()}));
    static const WordPoints none;
    _signalBus->Fire(
        Signal::UITargetSignal(_wordPoints != nullptr ? *_wordPoints : none, scale, _wordLibPos, bottom));
}

void UI_WidgetQuotes::OnCorrectWordQuotes(const std::string& word, std::function<void()> onClick)
{
    const WordQuotesInfo* info = Find(word);
    // Plain tokens are in the list too, so finding a key is not enough: only a blank with a cell
    // can be filled.
    if (info == nullptr || !info->IsLineState || info->LabQuotes == nullptr)
    {
        return;
    }
    PkgGame::UI_LabQuotes& cell = *info->LabQuotes;
    _stars.Play(*cell.m_Par, *_instantiator, *_scene);
    UIExtensions::OnClickSet(cell, std::move(onClick), false);
    cell.m_TxtWord->SetVisible(true);
    cell.m_EffSwitchState->Play();
}

void UI_WidgetQuotes::Dispose()
{
    if (IsDisposed())
    {
        return;
    }
    // Takes stars and cells off the board before the star template is released.
    ClearRows();
    _stars.Release();
    _figure.Release();
    PkgGame::UI_WidgetQuotes::Dispose();
}

} // namespace Game::UI::ItemEx
