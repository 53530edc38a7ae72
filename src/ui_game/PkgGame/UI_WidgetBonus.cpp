// The bonus-word list: its drop, its words and its progress.
#include "ui_game/PkgGame/UI_WidgetBonus.h"

#include "data/Entity/GlobalDataController.h"
#include "data/Signal/Signals.h"
#include "di/Container.h"
#include "di/SignalBus.h"
#include "gameplay/View/IAudioController.h"
#include "ui/List.h"
#include "ui/ProgressBar.h"
#include "ui/TextField.h"
#include "ui/Toolkit.h"
#include "ui_game/PkgGame/UI_WidgetDictionary.h"
#include "ui_shell/UIExtensions.h"

#include <algorithm>

namespace Game::UI::ItemEx
{

// Runs a word list with a progress bar that holds a claim on the board lock while open. Show takes
// the claim, fills the list and scales the content in; onBtnClose gives the claim back and hides
// the widget once the shrink ends. _isShow pairs the two lock signals, so repeated calls send no
// extra ones. A tapped word opens a popup, remembered until it reports its disposal. OnConstruct
// and Inject must come before Show, which uses the content and the signal bus unchecked.
void UI_WidgetBonus::OnConstruct()
{
    PkgGame::UI_WidgetBonus::OnConstruct();
    _this = m_WidgetContent;
    _this->m_BtnClose->OnClick().Set(
        [this]
        {
            if (_audioController != nullptr)
            {
                _audioController->PlayAudio(UIExtensions::ClickSound, false);
            }
            onBtnClose();
        });
    // A press beside the window, on the dimming backdrop, closes the list as its close button does.
    if (Gui::Object* backdrop = GetChild("Mask"))
    {
        backdrop->OnClick().Set(
            [this]
            {
                // The backdrop is still there during the closing tween; without this test another
                // press would replay the exit sound and restart the shrink.
                if (_isShow)
                {
                    onBtnClose();
                }
            });
    }
}

void UI_WidgetBonus::Inject(Di::Injector& in)
{
    in(_globalDataController);
    in(_audioController, Di::Optional);
    in(_signalBus);
    in(_diContainer);
}

void UI_WidgetBonus::Show(Engine::Vector2 pos, const std::vector<std::string>& showWords, bool isCommon)
{
    // Calling Show on an open list refreshes it without claiming the lock a second time.
    if (!_isShow)
    {
        _signalBus->Fire(Signal::GameLockSignal(false, this));
    }
    _isShow = true;
    if (_audioController != nullptr)
    {
        _audioController->PlayAudio(EnterSound, false);
    }
    _this->SetPosition(pos.x, pos.y);
    // The backdrop dims the screen down to the panel's foot: a game panel raised over a banner
    // reaches above the screen's top by the banner's height, and the banner keeps its own presses.
    if (Gui::Object* backdrop = GetChild("Mask"); backdrop != nullptr)
    {
        const Gui::Vec2 top = RootToLocal({0, 0});
        // If the screen's top falls at local y 100 in a widget 1400 high, the backdrop starts at
        // 100 and is 1300 high. The clamp keeps that height from going negative.
        const float from = std::clamp(top.y, 0.0f, Height());
        backdrop->SetPosition(backdrop->X(), from);
        backdrop->SetSize(backdrop->Width(), Height() - from);
    }
    _this->m_CState->SetSelectedIndex(isCommon && _globalDataController->IsRunMaxUnlockLevel() ? 0 : 1);
    SetVisible(true);
    // A closing tween may still be running, and its completion would hide the list that has just
    // been reopened.
    _thisScale.Kill();
    _this->SetScale(0);
    _thisScale = GetToolkit()->Tweens().Scale(*_this, {1, 1}, 0.3f).SetEase(Gui::Ease::BackOut);
    Gui::List* list = _this->m_ListWord;
    list->RemoveChildrenToPool();
    for (const std::string& word : showWords)
    {
        Gui::Object* item = list->AddItemFromPool();
        if (item == nullptr)
        {
            continue;
        }
        item->SetText(word);
        // The handler keeps its own copy of the word, as `showWords` may be gone by the time of
        // the tap.
        item->OnClick().Set([this, word] { OnLabClick(word); });
    }
    std::int32_t max = BonusWordMax;
    std::int32_t cur = 0;
    _globalDataController->GetBonusWordCount(max, cur);
    PkgGame::UI_ProgWordCount* progress = _this->m_ProgCount;
    progress->SetMax(max);
    progress->SetValue(cur);
    progress->m_TxtMax->SetText(std::to_string(max));
}

void UI_WidgetBonus::onBtnClose()
{
    // The claim is given back as the shrink starts, not when it ends. The widget itself stays
    // visible until the tween completes.
    if (_isShow)
    {
        _signalBus->Fire(Signal::GameLockSignal(true, this));
    }
    _isShow = false;
    if (_audioController != nullptr)
    {
        _audioController->PlayAudio(ExitSound, false);
    }
    _thisScale.Kill();
    _thisScale = GetToolkit()
                     ->Tweens()
                     .Scale(*_this, {0, 0}, 0.15f)
                     .SetEase(Gui::Ease::Linear)
                     .OnComplete([this] { SetVisible(false); });
}

void UI_WidgetBonus::OnLabClick(const std::string& word)
{
    // The popup becomes a sibling of this list, not its child, so hiding the list does not hide
    // it. The root stands in when the list has no parent.
    Gui::Component* panel = Parent() != nullptr ? Parent() : &GetToolkit()->GetRoot();
    _widgetDictionary = UI_WidgetDictionary::Open(*GetToolkit(), *panel, *_diContainer, word, true);
    if (_widgetDictionary != nullptr)
    {
        UI_WidgetDictionary* opened = _widgetDictionary;
        opened->SetOnDisposed(
            [this, opened]
            {
                // Another tap may have stored a newer popup by now; the disposal of the older one
                // must not clear that pointer.
                if (_widgetDictionary == opened)
                {
                    _widgetDictionary = nullptr;
                }
            });
    }
}

// A popup in its closing tween still exists but counts as gone here, so callers get null for it.
UI_WidgetDictionary* UI_WidgetBonus::LastDictionary() const
{
    // The popup clears the pointer when it is disposed.
    return _widgetDictionary != nullptr && !_widgetDictionary->IsClosing() ? _widgetDictionary : nullptr;
}

void UI_WidgetBonus::CloseBonusAndWidgetDic()
{
    if (UI_WidgetDictionary* popup = LastDictionary())
    {
        popup->OnBtnClose();
    }
    // Also forgets a popup that was already closing; its disposal callback then finds no match and
    // does nothing.
    _widgetDictionary = nullptr;
    if (_isShow)
    {
        onBtnClose();
    }
}

void UI_WidgetBonus::Dispose()
{
    if (IsDisposed())
    {
        return;
    }
    // The tween's completion captures this widget, so it must not run after disposal.
    _thisScale.Kill();
    if (_widgetDictionary != nullptr)
    {
        // The popup can outlive this list, and its callback captures the list, so the callback is
        // removed first.
        _widgetDictionary->SetOnDisposed({});
        _widgetDictionary = nullptr;
    }
    // A list disposed while open still owes its claim; without this signal the board would stay
    // locked for an owner that no longer exists.
    if (_isShow)
    {
        _isShow = false;
        _signalBus->Fire(Signal::GameLockSignal(true, this));
    }
    PkgGame::UI_WidgetBonus::Dispose();
}

} // namespace Game::UI::ItemEx
