// The answer list: its word strips, their letters, reveals and hints.
#include "ui_game/ItemEx/UI_WidgetWorldVerList.h"

#include "data/Config/ConfigController.h"
#include "data/Entity/DailyDataController.h"
#include "data/Entity/GlobalDataController.h"
#include "data/Entity/LevelDataController.h"
#include "data/Installers/TemplatePool.h"
#include "data/Signal/Signals.h"
#include "di/SignalBus.h"
#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "framework/I18n/LanSystem.h"
#include "gameplay/AnswerSlots.h"
#include "gameplay/Controllers/AudioController.h"
#include "gameplay/Effect/EffWordTrail.h"
#include "gameplay/Stage/StageController.h"
#include "tween/TweenManager.h"
#include "ui/Image.h"
#include "ui/Root.h"
#include "ui/TextField.h"
#include "ui/Toolkit.h"
#include "ui/Transition.h"
#include "ui_game/ItemEx/AnswerLayout.h"
#include "ui_game/PkgGame/UI_WidgetQuotes.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/ItemEx/ThemeWidgets.h"
#include "ui_shell/UIController.h"
#include "ui_shell/UIExtensions.h"

#include <algorithm>
#include <cmath>

namespace Game::UI::ItemEx
{
namespace
{
// The layer the stage camera draws with the UI (the flying letters' layer).
constexpr int TrailLayer = 8;

// Recurses through the children, so an effect built from several nested objects ends up on one
// layer from its root down to its deepest child.
void SetLayerTree(Engine::GameObject& object, int layer)
{
    object.SetLayer(layer);
    for (const auto& child : object.Children())
    {
        SetLayerTree(*child, layer);
    }
}

constexpr const char* WordShowSound = "Assets/AssetBundle/Audio/correct_wordlab_show.ogg";
constexpr const char* SlotItem = "img_slot";
// Room between the rows' list and the word preview below it.
constexpr float PreviewGap = 14.0f;

void StopTransition(Gui::Component& owner, const char* name)
{
    if (Gui::Transition* transition = owner.GetTransition(name))
    {
        transition->Stop(true, false);
    }
}

// The callback runs either way: handed to the transition when it exists, or called at once when
// the component has none by that name. Follow-up steps such as a fade-out therefore still happen
// without the animation.
void PlayTransition(Gui::Component& owner, const char* name, std::function<void()> onComplete = {})
{
    if (Gui::Transition* transition = owner.GetTransition(name))
    {
        transition->Play(std::move(onComplete));
    }
    else if (onComplete)
    {
        onComplete();
    }
}
} // namespace

// ---- UI_WidgetWordPoint

void UI_WidgetWordPoint::BuildSlots(int length, float slotSize)
{
    // The old cells are disposed before the list is cleared, so the method can run again on the
    // same strip. If there is no toolkit, the strip is left with no slots.
    for (Gui::Object* slot : _slots)
    {
        slot->Dispose();
    }
    _slots.clear();
    Gui::Toolkit* toolkit = GetToolkit();
    if (toolkit == nullptr)
    {
        return;
    }
    m_ImgPoint->SetSize(static_cast<float>(length) * slotSize, slotSize);
    const std::string url = toolkit->GetItemURL(UIController::PKG_GAME, SlotItem);
    for (int i = 0; i < length; ++i)
    {
        Gui::Object* cell = toolkit->CreateObjectFromURL(url);
        if (cell == nullptr)
        {
            // A cell that can't be created ends the loop, so there may be fewer slots than
            // letters. Loops over the slots must use SlotCount() and not the word's length.
            break;
        }
        cell->SetName("Slot" + std::to_string(i));
        cell->SetTouchable(false);
        // Each cell is inset by 3 on every side of its square. With a slotSize of 60, cells are 54
        // wide and start at x = 3, 63, 123 and so on.
        cell->SetSize(slotSize - 6, slotSize - 6);
        cell->SetPosition(static_cast<float>(i) * slotSize + 3, 3);
        // Index 1 + i leaves the child at index 0 in its place and keeps the cells in letter order
        // after it.
        m_ImgPoint->AddChildAt(cell, 1 + i);
        _slots.push_back(cell);
    }
    // The label covers exactly the area of the slots, so the word can replace them in place when
    // it is revealed.
    m_LabWord->SetSize(static_cast<float>(length) * slotSize, slotSize);
    m_LabWord->SetPosition(m_ImgPoint->X(), m_ImgPoint->Y());
    SetSize(static_cast<float>(length) * slotSize, slotSize);
}

Gui::Object* UI_WidgetWordPoint::Slot(int index) const
{
    return index >= 0 && index < static_cast<int>(_slots.size()) ? _slots[static_cast<std::size_t>(index)]
                                                                 : nullptr;
}

// Safe to repeat on a lit strip: the flag makes later calls return early, so a refresh of the
// whole list does not restart a circle that is already pulsing.
void UI_WidgetWordPoint::ShowCircle()
{
    Gui::Image* circle = m_ImgPoint->m_Circle;
    if (_isCircleShow || GetToolkit() == nullptr)
    {
        return;
    }
    _isCircleShow = true;
    circle->SetScale(1.0f);
    // A hide tween may still be running; left alive, it would write the same alpha as the new one.
    _tweener.Kill(false);
    // Whole steps: the circle switches from hidden to fully shown part-way through the half second.
    _tweener = GetToolkit()->Tweens().ToValue(0.0f, 1.0f, 0.5f).SetTarget(circle);
    // floor(v + 0.5) gives 0 for v = 0.49 and 1 for v = 0.5. Once shown, the circle is handed over
    // to Pulse, starting with the dimming half.
    _tweener.OnUpdate([circle](float v) { circle->SetAlpha(std::floor(v + 0.5f)); })
        .OnComplete([this] { Pulse(true); });
}

// Each fade starts the opposite one when it completes: down to 0.3, back to 1.0, one second each.
// The loop has no end of its own; it stops when _isCircleShow is cleared or the tween is killed.
void UI_WidgetWordPoint::Pulse(bool down)
{
    Gui::Image* circle = m_ImgPoint->m_Circle;
    if (!_isCircleShow || GetToolkit() == nullptr)
    {
        return;
    }
    _tweener = GetToolkit()->Tweens().Fade(*circle, down ? 0.3f : 1.0f, 1.0f);
    _tweener.OnComplete([this, down] { Pulse(!down); });
}

void UI_WidgetWordPoint::HideCircle()
{
    Gui::Image* circle = m_ImgPoint->m_Circle;
    if (!_isCircleShow || GetToolkit() == nullptr)
    {
        return;
    }
    // Clearing the flag keeps Pulse from starting another fade, and the kill ends the one in
    // progress. Both are needed to break the loop.
    _isCircleShow = false;
    _tweener.Kill(false);
    _tweener = GetToolkit()->Tweens().ToValue(1.0f, 0.0f, 0.2f).SetTarget(circle);
    _tweener.OnUpdate([circle](float v) { circle->SetAlpha(std::floor(v + 0.5f)); });
}

void UI_WidgetWordPoint::Dispose()
{
    // The tween callbacks hold this strip and its circle as plain pointers, so the loop is ended
    // before the base class disposes the widgets.
    _isCircleShow = false;
    _tweener.Kill(false);
    PkgGame::UI_WidgetWordPoint::Dispose();
}

// ---- WordPointInfo

PkgGame::UI_LabTipChar* WordPointInfo::ShowLabTip(std::int32_t index, UI_WidgetWordPoint& strip,
                                                  bool autoShow)
{
    // The index is the zero-based position of a letter in Word. A bad index or a strip without a
    // toolkit returns null before anything is recorded.
    Gui::Toolkit* toolkit = strip.GetToolkit();
    if (toolkit == nullptr || index < 0 || index >= static_cast<std::int32_t>(Word.size()))
    {
        return nullptr;
    }
    // The index is recorded before the label is made, so it stays in HashStore even if creating
    // the label fails.
    HashStore.insert(index);
    PkgGame::UI_LabTipChar* lab = nullptr;
    // A live label for this letter is reused. One that was disposed in the meantime counts as
    // absent, and its entry is overwritten with a new label.
    if (const auto found = _dicHasTipChar.find(index);
        found != _dicHasTipChar.end() && !found->second->IsDisposed())
    {
        lab = found->second;
    }
    else
    {
        lab = PkgGame::UI_LabTipChar::CreateInstance(*toolkit);
        if (lab == nullptr)
        {
            return nullptr;
        }
        lab->SetName("TipChar" + std::to_string(index));
        lab->SetTouchable(false);
        _dicHasTipChar[index] = lab;
        strip.AddChild(lab);
    }
    Gui::Object& points = *strip.m_ImgPoint;
    const float n = static_cast<float>(Word.size());
    const float w = points.Width();
    const float h = points.Height();
    lab->SetPivot(0.5f, 0.5f, true);
    // The label is placed by its centre, in the middle of its letter's cell. For a strip 300 wide
    // with 5 letters, index 2 gives 120 + 30 = 150 from the strip image's left edge.
    lab->SetPosition(points.X() + w / n * static_cast<float>(index) + w / n / 2, points.Y() + h / 2);
    lab->SetSortingOrder(points.SortingOrder() + 1);
    lab->m_TxtChar->SetText(std::string(1, Word[static_cast<std::size_t>(index)]));
    // The letter starts transparent, even on a reused label. With autoShow it fades in here;
    // without it the caller must raise the alpha, as ShowRandomTip does once its trail or spark
    // has landed.
    lab->m_TxtChar->SetAlpha(0.0f);
    if (autoShow)
    {
        toolkit->Tweens().Fade(*lab->m_TxtChar, 1.0f, 1.2f);
    }
    return lab;
}

void WordPointInfo::Refresh(const std::set<std::int32_t>& indices, UI_WidgetWordPoint& strip)
{
    for (const std::int32_t index : indices)
    {
        // Letters that already have an entry are skipped, because ShowLabTip would set their alpha
        // back to 0 and fade them in again.
        if (_dicHasTipChar.count(index) == 0)
        {
            ShowLabTip(index, strip, true);
        }
    }
}

// Disposes the labels that are still alive and forgets them all. HashStore is not touched, so the
// record of hinted letters outlasts the labels.
void WordPointInfo::Clear()
{
    for (auto& [index, lab] : _dicHasTipChar)
    {
        if (lab != nullptr && !lab->IsDisposed())
        {
            lab->Dispose();
        }
    }
    _dicHasTipChar.clear();
}

// ---- UI_WidgetWorldVerList

void UI_WidgetWorldVerList::Inject(Di::Injector& in)
{
    in(_signalBus);
    in(_levelDataController);
    in(_stageController);
    in(_uiController);
    // The optional services may be null. Those used below, such as the audio, language and tween
    // services, are tested before use, while the required ones are used directly.
    in(_audioController, Di::Optional);
    in(_configController);
    in(lanSystem, Di::Optional);
    in(_tweens, Di::Optional);
    in(_diContainer, Di::Optional);
    in(_dailyDataController, Di::Optional);
    in(_globalDataController, Di::Optional);
    in(_globalUiController, Di::Optional);
}

void UI_WidgetWorldVerList::Initialize()
{
    // The line gap is saved before any layout changes it. ComposingWords2 derives each new gap
    // from this value, so repeated layouts don't shrink it further and further.
    InitVerLineGap = static_cast<int>(m_ListVer->LineGap());
    _connections.clear();
    _connections.push_back(_signalBus->Subscribe<Signal::UICorrectWordMoveEndSignal>(
        [this](const Signal::UICorrectWordMoveEndSignal& signal) { ShowWordEff(signal); }));
    _connections.push_back(_signalBus->Subscribe<Signal::UILetterChooseSignal>(
        [this](const Signal::UILetterChooseSignal& signal) { ShowWordPreview(signal); }));
    // The preview stays visible at alpha 0. ShowWordPreview shows and hides it through alpha
    // alone, and being untouchable it does not take touches from what lies beneath.
    m_LabWordPreview->SetAlpha(0.0f);
    m_LabWordPreview->SetVisible(true);
    m_LabWordPreview->SetTouchable(false);
}

void UI_WidgetWorldVerList::Dispose()
{
    // The hint labels and running tweens go first, while the strips and the widget they point to
    // still exist; the base class then disposes the widget itself.
    for (WordPointInfo& info : _nonGainWords)
    {
        info.Clear();
    }
    _tweenerEnterScale.Kill(false);
    _fadeClear.Kill(false);
    ForgetWidgetDictionary();
    ClearPointGolds();
    PkgGame::UI_WidgetWorldVerList::Dispose();
    _connections.clear();
}

// Resets the state of the previous level, sorts the answers, splits their slots into found and
// open ones, and then lays out and reveals. Keys and both lists must be complete before the
// layout, which reads them. With null data the call stops after the reset and leaves the list
// without words.
void UI_WidgetWorldVerList::OnShow(const std::string& theme, std::shared_ptr<UIGameData> data,
                                   Engine::Vector3 wordLibPos, GameType gameType, bool isReset)
{
    _wordHasStartMoveWordCount = 0;
    _gameType = gameType;
    SetScale(1.0f);
    _wordLibPos = wordLibPos;

    _fullWords.clear();
    _fullKeys.clear();
    _dicLabWord.clear();
    _wordPoints.clear();
    _gainWords.clear();
    // The labels are disposed while their records still exist; clearing the vector first would
    // lose the pointers needed to reach them.
    for (WordPointInfo& info : _nonGainWords)
    {
        info.Clear();
    }
    _nonGainWords.clear();
    ClearPointGolds();
    HideWidgetParrot(true);
    _gameData = data;
    if (data == nullptr)
    {
        return;
    }

    for (std::size_t i = 0; i < data->Words.size(); ++i)
    {
        std::string word = data->Words[i];
        // An empty entry falls back to the found word at the same index. If that is empty or
        // absent too, the entry is dropped, so positions in _fullWords need not match those in
        // data->Words.
        if (word.empty() && i < data->GainWords.size())
        {
            word = data->GainWords[i];
        }
        if (!word.empty())
        {
            _fullWords.push_back(std::move(word));
        }
    }
    // Sorting comes before the keys are made, because a key belongs to a position in the sorted
    // list. The hint codes read by ShowRandomTip count positions in this same order.
    _fullWords = SortAnswerWords(std::move(_fullWords));
    for (std::size_t i = 0; i < _fullWords.size(); ++i)
    {
        _fullKeys.push_back(AnswerSlotKeyAt(_fullWords, static_cast<int>(i)));
    }
    _stageController->SetTipChars(_fullWords);

    // The found slots: the n-th found copy of a word takes the n-th slot of that word.
    std::map<std::string, int> foundCopies;
    // Counts copies because a word can occupy more than one slot. If a word stands twice in the
    // list and was found once, its first slot becomes a found one and its second stays open.
    for (const std::string& word : data->GainWords)
    {
        if (!word.empty())
        {
            ++foundCopies[word];
        }
    }
    _gainWordList = data->GainWords;
    std::map<std::string, int> seen;
    for (std::size_t i = 0; i < _fullWords.size(); ++i)
    {
        const std::string& word = _fullWords[i];
        const int copy = ++seen[word];
        if (copy <= foundCopies[word])
        {
            _stageController->DisableRemoved(word);
            AddGainWord(_fullKeys[i]);
        }
        else
        {
            WordPointInfo info;
            info.Word = word;
            info.Key = _fullKeys[i];
            _nonGainWords.push_back(std::move(info));
        }
    }
    _stageController->SetStoreTip();
    // Without a language service the theme string is shown as it was passed in.
    m_Txt_Theme->SetText(lanSystem != nullptr ? lanSystem->GetLan(theme) : theme);
    if (isReset)
    {
        CacGameWordFlyPos();
    }
    // Words found earlier count as already moved, so IsLastCorrectWord goes on from this number.
    // The reveal that follows looks strips up by key and so has to come after the layout.
    _wordHasStartMoveWordCount = static_cast<int>(_gainWords.size());
    ShowHasWord();
    RanLabPointGold();
}

void UI_WidgetWorldVerList::AddGainWord(const std::string& key)
{
    // Compares keys, not words, so two slots holding the same word can both be added while one
    // slot can't be added twice.
    if (std::find(_gainWords.begin(), _gainWords.end(), key) != _gainWords.end())
    {
        return;
    }
    // Shorter words first; among equal lengths, the order they were found.
    const std::size_t length = key.substr(0, key.find('#')).size();
    // Inserts before the first longer word. With lengths 3, 4 and 6 present, a new word of 4 goes
    // between the 4 and the 6. The length counts only the part of the key before '#'.
    auto at = std::find_if(_gainWords.begin(), _gainWords.end(),
                           [length](const std::string& other)
                           { return other.substr(0, other.find('#')).size() > length; });
    _gainWords.insert(at, key);
}

void UI_WidgetWorldVerList::CacGameWordFlyPos()
{
    // The picture and quotation boards lay their words out themselves.
    if (_gameType == GameType::Photo || _gameType == GameType::Quotes)
    {
        ShowBoard();
        return;
    }
    ComposingWords2();
}

// Builds the rows, fills them with strips, measures them, and then applies one common scale. The
// scale actually applied is kept in _rowScale; the return value is the chosen tier's own scale, or
// 1 without a toolkit.
float UI_WidgetWorldVerList::ComposingWords2()
{
    if (GetToolkit() == nullptr)
    {
        return 1.0f;
    }
    for (PkgGame::UI_WidgetWorldHorList* row : _rows)
    {
        if (!row->IsDisposed())
        {
            row->Dispose();
        }
    }
    _rows.clear();
    m_ListVer->RemoveChildren(true);
    int total = 0;
    for (const std::string& word : _fullWords)
    {
        total += static_cast<int>(word.size());
    }
    // The tier, and with it the number of rows, depends on the total letter count of the answers
    // and not on how many words there are.
    const AnswerTier tier = ChooseAnswerTier(total);
    for (int i = 0; i < tier.rows; ++i)
    {
        PkgGame::UI_WidgetWorldHorList* row = PkgGame::UI_WidgetWorldHorList::CreateInstance(*GetToolkit());
        row->SetName("Row" + std::to_string(i));
        m_ListVer->AddChild(row);
        _rows.push_back(row);
    }
    _rowWordCount.assign(static_cast<std::size_t>(tier.rows), 0);
    const std::vector<int> rowOf = FillAnswerRows(_fullWords, tier);
    for (std::size_t i = 0; i < _fullWords.size(); ++i)
    {
        // A negative row means the word was given no place. It gets no strip, so Strip() returns
        // null for its key and callers have to allow for that.
        if (rowOf[i] < 0)
        {
            continue;
        }
        AddWordLab(*_rows[static_cast<std::size_t>(rowOf[i])], _fullWords[i], _fullKeys[i]);
        ++_rowWordCount[static_cast<std::size_t>(rowOf[i])];
    }
    // Hints are restored once the strips exist, since ShowWordTip looks its strip up by key.
    for (WordPointInfo& info : _nonGainWords)
    {
        ShowWordTip(info);
    }
    // Each row is first shrunk to its contents, so the widest one gives the unscaled width from
    // which a single scale for all rows is worked out.
    float widest = 0;
    for (PkgGame::UI_WidgetWorldHorList* row : _rows)
    {
        row->m_ListHor->ResizeToFit();
        widest = std::max(widest, row->m_ListHor->Width());
    }
    const float s = AnswerRowScale(tier, widest, m_ListVer->Width());
    int fit = tier.rows;
    for (std::size_t i = 0; i < _rows.size(); ++i)
    {
        Gui::List* hor = _rows[i]->m_ListHor;
        if (hor == nullptr)
        {
            continue;
        }
        if (s != 1.0f)
        {
            hor->SetScale(s, s);
            // Empty rows are left out of the list's height only when the rows are scaled. With 4
            // rows, one of them empty, fit is 3 at a scale other than 1 and 4 at scale 1.
            if (_rowWordCount[i] == 0)
            {
                --fit;
            }
        }
        // Each row is as tall as its scaled strips and centred in the list's width.
        _rows[i]->SetSize(m_ListVer->Width(), hor->Height() * s);
        // For a list 700 wide and a row 900 wide at scale 0.7, the row takes 630 and starts at x =
        // 35.
        hor->SetPosition((m_ListVer->Width() - hor->Width() * s) * 0.5f, 0);
    }
    _rowScale = s;
    // The gap shrinks by as much as a slot loses in height: at scale 1 it equals InitVerLineGap,
    // at 0.8 it is smaller by a fifth of IMGPOINT_WH. It can turn negative, and the cast drops the
    // fraction.
    const int gap = static_cast<int>(static_cast<float>(InitVerLineGap) - (1.0f - s) * IMGPOINT_WH);
    m_ListVer->SetLineGap(static_cast<float>(gap));
    // The order matters from here on: the background takes its height from the fitted list, the
    // preview sits below the background, and the slot positions are sent out last, when the layout
    // is final.
    m_ListVer->ResizeToFit(fit);
    m_ImgVerBg->SetHeight(m_ListVer->Height() + 48 + static_cast<float>(gap) - 10);
    m_LabWordPreview->SetY(m_ImgVerBg->Y() + m_ImgVerBg->Height() + PreviewGap);
    FireWordPointPos(s);
    return tier.scale;
}

UI_WidgetWordPoint* UI_WidgetWorldVerList::AddWordLab(PkgGame::UI_WidgetWorldHorList& row,
                                                      const std::string& word, const std::string& key)
{
    auto* strip =
        dynamic_cast<UI_WidgetWordPoint*>(PkgGame::UI_WidgetWordPoint::CreateInstance(*GetToolkit()));
    // CreateInstance returns the package's base type. If the object made is not this derived
    // strip, the word is left without one and no map entry is added.
    if (strip == nullptr)
    {
        return nullptr;
    }
    strip->SetName("Word_" + key);
    // A themed label receives its services before its title is set.
    if (auto* label = dynamic_cast<ItemEx::UI_T_LabWord*>(strip->m_LabWord))
    {
        _uiController->DynamicItemInject(*label);
    }
    strip->m_LabWord->SetTitle(word);
    strip->m_LabWord->SetVisible(false);
    strip->BuildSlots(static_cast<int>(word.size()), IMGPOINT_WH);
    row.m_ListHor->AddChild(strip);
    _dicLabWord[key] = strip;
    strip->m_ImgPoint->m_Circle->SetAlpha(0.0f);
    return strip;
}

void UI_WidgetWorldVerList::ShowHasWord()
{
    for (const std::string& key : _gainWords)
    {
        InternalShowWordLab(key);
    }
}

// Shows a found word at once, without the scaling that ShowWordEff plays, and hides its slots. A
// key without a strip is skipped.
void UI_WidgetWorldVerList::InternalShowWordLab(const std::string& key)
{
    UI_WidgetWordPoint* strip = Strip(key);
    if (strip == nullptr)
    {
        return;
    }
    strip->m_LabWord->SetVisible(true);
    strip->m_LabWord->SetScale(1.0f);
    for (int i = 0; i < strip->SlotCount(); ++i)
    {
        strip->Slot(i)->SetVisible(false);
    }
    const std::string word = key.substr(0, key.find('#'));
    // The word is captured by value, since the click can come long after the key reference has
    // ended.
    strip->m_LabWord->OnClick().Set([this, word] { DictionnaryQuery(word); });
}

void UI_WidgetWorldVerList::ShowWordTip(WordPointInfo& info)
{
    const auto& tipMap = _levelDataController->TipMap();
    if (tipMap.empty())
    {
        return;
    }
    UI_WidgetWordPoint* strip = Strip(info.Key);
    // Hints are stored per slot key, so two slots with the same word keep separate sets of
    // revealed letters.
    const auto found = tipMap.find(info.Key);
    if (strip != nullptr && found != tipMap.end())
    {
        info.Refresh(found->second, *strip);
    }
    // The correct words are refreshed before the circles, which are lit from that list.
    _stageController->RefreshCorrectWords();
    ShowCorrectPointCircle();
}

void UI_WidgetWorldVerList::ShowWordEff(const Signal::UICorrectWordMoveEndSignal& signal)
{
    // Looked up before the record is erased below. The key is empty when no open slot holds the
    // word; the sound still plays then, but no slot changes state.
    const std::string key = NonGainKeyOf(signal.Word);
    if (_gameType == GameType::Photo || _gameType == GameType::Quotes)
    {
        ShowBoardWord(signal.Word);
    }
    else if (!key.empty())
    {
        if (UI_WidgetWordPoint* strip = Strip(key); strip != nullptr)
        {
            Gui::Label* label = strip->m_LabWord;
            label->SetVisible(true);
            label->OnClick().Set([this, word = signal.Word] { DictionnaryQuery(word); });
            // The pivot is centred so that the label grows from its middle; BackOut overshoots
            // full size slightly before settling.
            label->SetPivot(0.5f, 0.5f);
            label->SetScale(0.0f);
            GetToolkit()->Tweens().Scale(*label, {1.0f, 1.0f}, 0.2f).SetEase(Gui::Ease::BackOut);
            // The slots and the hint letters over them go; the label shows the word.
            for (int i = 0; i < strip->SlotCount(); ++i)
            {
                strip->Slot(i)->SetVisible(false);
            }
            // The hint letters are children of the strip itself and not of the slots, so hiding
            // the slots does not hide them.
            for (Gui::Object* child : strip->Children())
            {
                if (dynamic_cast<PkgGame::UI_LabTipChar*>(child) != nullptr ||
                    dynamic_cast<PkgGame::UI_LabChar*>(child) != nullptr)
                {
                    child->SetVisible(false);
                }
            }
        }
    }
    if (_audioController != nullptr)
    {
        _audioController->PlayAudio(WordShowSound, false);
    }
    _stageController->DisableRemoved(signal.Word);
    if (!key.empty())
    {
        OnCorrectWordOfGold(key);
        const auto at = std::find_if(_nonGainWords.begin(), _nonGainWords.end(),
                                     [&key](const WordPointInfo& info) { return info.Key == key; });
        if (at != _nonGainWords.end())
        {
            // Clear comes before erase, so the hint labels are disposed while their pointers are
            // still held. The key then moves to the found list, which lets the circle refresh at
            // the end put out this strip's circle.
            at->Clear();
            _nonGainWords.erase(at);
        }
        AddGainWord(key);
    }
    ShowCorrectPointCircle();
}

// Returns the first open slot holding the word. With two copies open, the first find takes the
// earlier slot, and once that record is erased the next find takes the other.
std::string UI_WidgetWorldVerList::NonGainKeyOf(const std::string& word) const
{
    for (const WordPointInfo& info : _nonGainWords)
    {
        if (info == word)
        {
            return info.Key;
        }
    }
    return {};
}

Engine::Vector3 UI_WidgetWorldVerList::RootToScreen(Gui::Vec2 rootPoint) const
{
    const Gui::Root& root = GetToolkit()->GetRoot();
    const Gui::Vec2 global = root.RootToGlobal(rootPoint);
    // UI coordinates grow downwards and screen coordinates upwards, so y is flipped: on a screen
    // 1920 high, 500 becomes 1420.
    return {global.x, root.ScreenSize().y - global.y, 0};
}

void UI_WidgetWorldVerList::FireWordPointPos(float scale)
{
    _pointSize = scale * IMGPOINT_WH;
    _wordPoints.clear();
    for (const auto& [key, strip] : _dicLabWord)
    {
        std::vector<Engine::Vector3> points;
        // The slot centres are computed from the strip's corner and the scaled slot size. With a
        // corner at x = 100 and a size of 50, the slot at index 2 has its centre at 100 + 2.5 * 50
        // = 225.
        const Gui::Vec2 corner = strip->m_ImgPoint->LocalToRoot({0, 0});
        for (int i = 0; i < strip->SlotCount(); ++i)
        {
            points.push_back(RootToScreen(
                {corner.x + (static_cast<float>(i) + 0.5f) * _pointSize, corner.y + 0.5f * _pointSize}));
        }
        _wordPoints[key] = std::move(points);
    }
    FireCharsPos(scale);
}

void UI_WidgetWorldVerList::FireCharsPos(float scale)
{
    Engine::Vector3 bottom;
    const Gui::Vec2 corner = m_ListVer->LocalToRoot({0, 0});
    // This is the list's lower left corner on screen, with the list's own scale included in its
    // height. The signal also carries _wordPoints, so those must be filled first.
    bottom = RootToScreen({corner.x, corner.y + m_ListVer->Height() * m_ListVer->ScaleY()});
    _signalBus->Fire(Signal::UITargetSignal(_wordPoints, scale, _wordLibPos, bottom));
}

// Has two phases. While TouchState is set, the label follows the chosen letters; when it is not,
// the result code picks a closing effect and the label fades out after it.
void UI_WidgetWorldVerList::ShowWordPreview(const Signal::UILetterChooseSignal& signal)
{
    if (_gameType == GameType::Parrot)
    {
        return;
    }
    // A quotation challenge previews on its board, above the quotation.
    Gui::Label* label = _gameType == GameType::Quotes && QuotesBoard() != nullptr
                            ? QuotesBoard()->m_LabWordPreview
                            : m_LabWordPreview;
    if (label == nullptr)
    {
        return;
    }
    const float hostWidth = label->Parent() != nullptr ? label->Parent()->Width() : Width();
    if (auto* themed = dynamic_cast<ItemEx::UI_T_LabWord*>(label))
    {
        themed->ShowSelected();
    }
    Gui::Toolkit& toolkit = *GetToolkit();
    if (signal.TouchState)
    {
        // The effects and fade of the previous word may still be running; they are stopped first
        // so that they can't move or fade out the new letters.
        StopTransition(*label, "EffScale");
        StopTransition(*label, "EffHMove");
        StopTransition(*label, "EFFShake");
        _fadeClear.Kill(false);
        label->SetAlpha(1.0f);
        label->SetTitle(signal.Letters);
        float width = label->Width();
        if (auto* field = dynamic_cast<Gui::TextField*>(label->GetChild("title")))
        {
            // The label is fitted to the text plus 100 of room. Text measuring 180 gives a width
            // of 280, which in a host 700 wide is placed at x = 210.
            width = toolkit.MeasureText(field->Face(), signal.Letters).x + 100;
        }
        label->SetWidth(width);
        label->SetX((hostWidth - width) * 0.5f);
        return;
    }
    FadeParrotLab(false);
    // The toolkit is captured by reference to the object itself, not to a local of this call, so
    // the callback can use it after the method has returned.
    const auto fade = [this, label, &toolkit] { _fadeClear = toolkit.Tweens().Fade(*label, 0.0f, 0.2f); };
    switch (signal.Correct)
    {
    case Signal::LetterChooseCode::Selecting:
    case Signal::LetterChooseCode::Answer:
    case Signal::LetterChooseCode::NewBonus:
        PlayTransition(*label, "EffScale", fade);
        break;
    case Signal::LetterChooseCode::Rejected:
        PlayTransition(*label, "EffHMove",
                       [this, label, fade, hostWidth]
                       {
                           // Centres the label again after its sideways movement. The list's own
                           // preview is centred on the root, with X() subtracted to get a local
                           // position: root 1080, label 300 and X() 40 give 540 - 150 - 40 = 350.
                           label->SetX(label != m_LabWordPreview
                                           ? (hostWidth - label->Width()) * 0.5f
                                           : GetToolkit()->GetRoot().Width() / 2 - label->Width() / 2 - X());
                           fade();
                       });
        break;
    case Signal::LetterChooseCode::RepeatBonus:
        PlayTransition(*label, "EFFShake", fade);
        break;
    default:
        break;
    }
}

void UI_WidgetWorldVerList::ShowRandomTip(const std::vector<std::int32_t>& keys)
{
    // The default start is the middle of the root's bottom edge, as y grows downwards here.
    ShowRandomTip(keys, {GetToolkit()->GetRoot().Width() * 0.5f, GetToolkit()->GetRoot().Height()});
}

void UI_WidgetWorldVerList::ShowRandomTip(const std::vector<std::int32_t>& keys, Engine::Vector2 start)
{
    Gui::Toolkit& toolkit = *GetToolkit();
    for (const std::int32_t code : keys)
    {
        // A code is (position + 1) * 100 + letter index, both counted from zero: 305 means the
        // word at position 2 and its letter at index 5. Codes from 0 to 99 give position -1 and
        // are rejected.
        const std::int32_t position = code / 100 - 1;
        const std::int32_t index = code % 100;
        const std::string word = position >= 0 && position < static_cast<std::int32_t>(_fullWords.size())
                                     ? _fullWords[static_cast<std::size_t>(position)]
                                     : std::string();
        // Only open slots have a record, so a hint for a word that was already found ends in the
        // log message and is skipped.
        WordPointInfo* info = position >= 0 && position < static_cast<std::int32_t>(_fullKeys.size())
                                  ? FindNonGain(_fullKeys[static_cast<std::size_t>(position)])
                                  : nullptr;
        UI_WidgetWordPoint* strip = info != nullptr ? Strip(info->Key) : nullptr;
        PkgGame::UI_LabTipChar* lab = strip != nullptr ? info->ShowLabTip(index, *strip, false) : nullptr;
        if (lab == nullptr)
        {
            Engine::Debug::LogError(" wordPoint :  " + std::to_string(index) + ", " + word +
                                    ", e : no hint record or slot for this letter");
            continue;
        }
        Gui::TextField* text = lab->m_TxtChar;
        const auto landed = [&toolkit, text] { toolkit.Tweens().Fade(*text, 1.0f, 1.2f); };
        // When the trail takes the letter, it also takes over the landed callback; otherwise the
        // spark below has to call it, so that the letter does not stay transparent.
        if (FlyTrail(start, *lab, landed))
        {
            continue;
        }
        // Without the board's trails a spark of the UI carries the letter into its slot.
        Gui::Object* spark = toolkit.CreateObject(UIController::PKG_GAME, "img_spark");
        if (spark == nullptr)
        {
            // With neither trail nor spark, the letter simply fades in at once.
            landed();
            continue;
        }
        spark->SetTouchable(false);
        spark->SetPivot(0.5f, 0.5f, true);
        lab->AddChild(spark);
        // The spark is a child of the label, so the start point is converted into the label's
        // space. It then speeds up towards the label's centre.
        spark->SetPosition(lab->RootToLocal({start.x, start.y}));
        spark->SetSortingOrder(1000);
        toolkit.Tweens()
            .Move(*spark, {lab->Width() * 0.5f, lab->Height() * 0.5f}, 0.5f)
            .SetEase(Gui::Ease::QuadIn)
            .OnComplete(
                [&toolkit, spark, landed]
                {
                    // The letter starts to appear while the spark fades; the spark is disposed
                    // only when its fade is complete.
                    toolkit.Tweens().Fade(*spark, 0.0f, 0.25f).OnComplete([spark] { spark->Dispose(); });
                    landed();
                });
    }
    ShowCorrectPointCircle();
}

// Returns false before using the callback if a trail can't be flown, which leaves the caller free
// to fall back on something else. True means the trail now holds the callback.
bool UI_WidgetWorldVerList::FlyTrail(Engine::Vector2 start, PkgGame::UI_LabTipChar& lab,
                                     std::function<void()> landed)
{
    EffectPool* pool = _stageController->GetEffectPool();
    Engine::Camera* camera = _uiController->StageCamera();
    if (pool == nullptr || camera == nullptr || _tweens == nullptr)
    {
        return false;
    }
    Engine::GameObject* object = pool->Spawn();
    if (object == nullptr)
    {
        return false;
    }
    auto* trail = object->GetComponent<Effect::EffWordTrail>();
    // Pooled objects come back with the component from an earlier flight, so it is added only when
    // it is not there yet.
    if (trail == nullptr)
    {
        trail = &object->AddComponent<Effect::EffWordTrail>();
    }
    // When the flight is done, the object goes back to the pool it was spawned from.
    trail->Setup(*_tweens, [pool](Effect::EffWordTrail& done) { pool->Despawn(&done.Object()); });
    SetLayerTree(*object, TrailLayer);
    const Gui::Vec2 target = lab.LocalToRoot({lab.Width() * 0.5f, lab.Height() * 0.5f});
    // Both ends go from UI root space through screen space into world space, and their z is set to
    // 0 so that the flight stays in one plane.
    const Engine::Vector3 from = camera->ScreenToWorldPoint(RootToScreen({start.x, start.y}));
    Engine::Vector3 to = camera->ScreenToWorldPoint(RootToScreen(target));
    object->GetTransform().SetPosition({from.x, from.y, 0});
    to.z = 0;
    // The trail moves in its parent's space: the target in the same space.
    if (Engine::GameObject* parent = object->Parent())
    {
        to = parent->GetTransform().InverseTransformPoint(to);
    }
    trail->SetTargetPos(to, {}, std::move(landed));
    return true;
}

void UI_WidgetWorldVerList::ShowCorrectPointCircle()
{
    // Without hints the circles are left exactly as they are, neither lit nor put out.
    if (_levelDataController->TipMap().empty())
    {
        return;
    }
    const std::vector<std::string>& correct = _stageController->CorrectWords();
    for (const auto& [key, strip] : _dicLabWord)
    {
        const std::string word = key.substr(0, key.find('#'));
        // Found slots are matched by key but correct words by text. If one of two equal words has
        // been found, the strip of the other can still be lit.
        const bool found = std::find(_gainWords.begin(), _gainWords.end(), key) != _gainWords.end();
        if (!found && std::find(correct.begin(), correct.end(), word) != correct.end())
        {
            strip->ShowCircle();
        }
        else
        {
            strip->HideCircle();
        }
    }
}

void UI_WidgetWorldVerList::SwitchParrot()
{
    if (_isParrotShow)
    {
        HideWidgetParrot(true);
        return;
    }
    const std::optional<std::string> word = _stageController->GetParrotWord();
    // With no word available the call does nothing, and the parrot stays hidden.
    if (!word)
    {
        return;
    }
    ShowWidgetParrot(_configController->GetWordDesc(*word, false), false);
}

void UI_WidgetWorldVerList::PlayEnterScale()
{
    // Scales from whatever size the widget has now, so a caller that wants a visible entrance must
    // set a different scale first. The previous run is killed so that two tweens don't compete for
    // the scale.
    _tweenerEnterScale.Kill(false);
    _tweenerEnterScale = GetToolkit()
                             ->Tweens()
                             .Scale(*this, {1.0f, 1.0f}, UIExtensions::TWEEN_TIME_DEFAULT)
                             .SetEase(Gui::Ease::BackOut);
}

void UI_WidgetWorldVerList::PlayEnterScaleEff(std::function<void()> onComplete)
{
    PlayTransition(*this, "EffScale", std::move(onComplete));
}

void UI_WidgetWorldVerList::StopEnterScaleEff()
{
    m_EffScale->Stop(false, false);
}

// Not a plain query: each call counts one more word as moving, so it must be called once per word.
// With 10 words and 7 found at the start, the next two calls return false and the third returns
// true.
bool UI_WidgetWorldVerList::IsLastCorrectWord()
{
    ++_wordHasStartMoveWordCount;
    return _wordHasStartMoveWordCount >= static_cast<int>(_fullWords.size());
}

UI_WidgetWordPoint* UI_WidgetWorldVerList::Strip(const std::string& key) const
{
    const auto found = _dicLabWord.find(key);
    return found != _dicLabWord.end() ? found->second : nullptr;
}

// The pointer leads into _nonGainWords and must not be kept: erasing a record when its word is
// found moves the ones after it.
const WordPointInfo* UI_WidgetWorldVerList::PointInfo(const std::string& key) const
{
    for (const WordPointInfo& info : _nonGainWords)
    {
        if (info.Key == key)
        {
            return &info;
        }
    }
    return nullptr;
}

WordPointInfo* UI_WidgetWorldVerList::FindNonGain(const std::string& key)
{
    // The cast is sound because this method is not const, so the records it reaches belong to an
    // object that may be changed.
    return const_cast<WordPointInfo*>(PointInfo(key));
}

int UI_WidgetWorldVerList::RowCount() const
{
    return static_cast<int>(_rows.size());
}

// Counts the rows that received at least one word, whereas RowCount includes the empty rows of the
// tier.
int UI_WidgetWorldVerList::FilledRowCount() const
{
    return static_cast<int>(
        std::count_if(_rowWordCount.begin(), _rowWordCount.end(), [](int n) { return n > 0; }));
}

} // namespace Game::UI::ItemEx
