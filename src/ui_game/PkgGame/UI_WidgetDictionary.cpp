// The definition popup: its loading dots, the lookup and the text it shows.
#include "ui_game/PkgGame/UI_WidgetDictionary.h"

#include "data/Signal/Signals.h"
#include "di/Container.h"
#include "di/SignalBus.h"
#include "framework/UI/UISystem.h"
#include "gameplay/IGameManager.h"
#include "gameplay/View/IAudioController.h"
#include "services/Dictionary/DictionaryController.h"
#include "ui/List.h"
#include "ui/TextField.h"
#include "ui/Toolkit.h"
#include "ui_game/PkgGame/DefinitionText.h"
#include "ui_shell/GlobalUIController.h"
#include "ui_shell/ItemEx/UI_WidgetPanelTop.h"
#include "ui_shell/UIExtensions.h"

namespace Game::UI::ItemEx
{

// Looks up one word and replaces a loading text with the reply. Open creates the popup, attaches
// it to the parent and calls Show, which takes a claim on the board lock, registers a listener and
// sends the request. OnGetData puts in the text when the request number matches. Both ways out,
// OnBtnClose and Dispose, go through Release, which gives back the lock and listener and stops the
// dots; the close button disposes only after the shrink tween.
UI_WidgetDictionary* UI_WidgetDictionary::Open(Gui::Toolkit& toolkit, Gui::Component& parent,
                                               Di::Container& container, const std::string& word,
                                               bool isBouns)
{
    auto* popup = dynamic_cast<UI_WidgetDictionary*>(PkgGame::UI_WidgetDictionary::CreateInstance(toolkit));
    if (popup == nullptr)
    {
        return nullptr;
    }
    // A stable name for whoever reads the screen (the scene dump).
    popup->SetName("WidgetDictionary");
    parent.AddChild(popup);
    if (auto* uiSystem = container.TryResolve<Framework::UI::UISystem>())
    {
        uiSystem->GetChildsInject(*popup, &container);
    }
    popup->Show(word, container, isBouns);
    return popup;
}

void UI_WidgetDictionary::OnConstruct()
{
    PkgGame::UI_WidgetDictionary::OnConstruct();
    MakeFullScreen();
    // The opening tween in Show grows from this scale to 1, and the closing tween returns to it.
    m_WidgetContent->SetScale(0.3f);
    m_WidgetContent->m_BtnClose->OnClick().Set(
        [this]
        {
            if (_audioController != nullptr)
            {
                _audioController->PlayAudio(UIExtensions::ClickSound, false);
            }
            OnBtnClose();
        });
}

void UI_WidgetDictionary::Inject(Di::Injector& in)
{
    // The optional members may stay null and are tested before use; the dictionary and the signal
    // bus are used unchecked.
    in(_globalUiController, Di::Optional);
    in(_audioController, Di::Optional);
    in(_dictionaryController);
    in(_signalBus);
    in(_gameManager, Di::Optional);
}

void UI_WidgetDictionary::Show(const std::string& word, Di::Container& diContainer, bool isBouns)
{
    // Injected here as well, so the popup gets its members even when Open finds no UISystem. It
    // must precede the first use of _signalBus below.
    diContainer.Inject<UI_WidgetDictionary>(*this);
    _word = word;
    _isBouns = isBouns;
    _signalBus->Fire(Signal::GameLockSignal(false, this));
    // Records that a claim is owed, so Release unlocks only after a lock.
    _locked = true;
    if (_globalUiController != nullptr)
    {
        if (auto* top = _globalUiController->GetWidgetPanelTop())
        {
            top->DisableAllButtons();
        }
    }
    if (_audioController != nullptr)
    {
        _audioController->PlayAudio(EnterSound, false);
    }
    _scaleTween =
        GetToolkit()->Tweens().Scale(*m_WidgetContent, {1, 1}, ScaleInterval).SetEase(Gui::Ease::BackOut);
    Gui::List& list = *m_WidgetContent->m_ScrollPanel;
    if (list.NumChildren() == 0)
    {
        list.AddItemFromPool(PkgGame::UI_TxtContent::URL);
    }
    // Null when the list's first child is of another type; SetText and ShownText test for that.
    _item = dynamic_cast<PkgGame::UI_TxtContent*>(list.GetChildAt(0));
    _listener =
        _dictionaryController->AddListener([this](const Dictionary::DictionaryReply& r) { OnGetData(r); });
    _request = _dictionaryController->Translate(word);
    // The dots need the game manager to run their routine; without one the plain loading text
    // stays until the reply.
    if (_gameManager != nullptr)
    {
        loading = _gameManager->StartRoutine(Loading());
    }
    else
    {
        SetText(LoadingText);
    }
}

void UI_WidgetDictionary::OnGetData(const Dictionary::DictionaryReply& reply)
{
    // The listener can hear replies to other requests, so the number decides. A popup already
    // closing keeps the text it has.
    if (_closing || reply.Request != _request)
    {
        return;
    }
    // The dots must stop before the definition is set, or their next step would write the loading
    // text over it.
    if (_gameManager != nullptr && loading)
    {
        _gameManager->StopRoutine(loading);
        loading = {};
    }
    SetText(DefinitionText(reply.Text));
}

Engine::Routine UI_WidgetDictionary::Loading()
{
    std::string text = LoadingText;
    SetText(text);
    // The loop has no end of its own: OnGetData or Release stops it. The text is "Loading" at
    // first, "Loading." after 0.5 seconds and "Loading.." after 1 second.
    while (true)
    {
        Engine::WaitSeconds wait{DotSeconds};
        co_await wait;
        text += ".";
        SetText(text);
    }
}

void UI_WidgetDictionary::OnBtnClose()
{
    if (_closing)
    {
        return;
    }
    // Set before anything else, so a second press returns early and late replies are ignored
    // during the shrink.
    _closing = true;
    // Lock, top bar and listener are given back before the tween, so the board need not wait for
    // the animation.
    Release();
    _scaleTween.Kill();
    _scaleTween = GetToolkit()
                      ->Tweens()
                      .Scale(*m_WidgetContent, {0.3f, 0.3f}, ScaleInterval)
                      .SetEase(Gui::Ease::Linear)
                      .OnComplete(
                          [this]
                          {
                              // The handle is emptied first because Dispose kills _scaleTween,
                              // which would otherwise be the tween whose completion is running
                              // now.
                              _scaleTween = {};
                              if (_audioController != nullptr)
                              {
                                  _audioController->PlayAudio(ExitSound, false);
                              }
                              Dispose();
                          });
}

void UI_WidgetDictionary::Release()
{
    if (_locked)
    {
        // Cleared before the signal fires, so a Release reached from a handler does not give back
        // the claim twice.
        _locked = false;
        _signalBus->Fire(Signal::GameLockSignal(true, this));
        if (_globalUiController != nullptr)
        {
            if (auto* top = _globalUiController->GetWidgetPanelTop())
            {
                top->EnableAllButtons();
            }
        }
    }
    // Zero stands for no listener, which makes a repeated Release skip the removal.
    if (_listener != 0)
    {
        _dictionaryController->RemoveListener(_listener);
        _listener = 0;
    }
    if (_gameManager != nullptr && loading)
    {
        _gameManager->StopRoutine(loading);
        loading = {};
    }
}

void UI_WidgetDictionary::Dispose()
{
    if (IsDisposed())
    {
        return;
    }
    // When the parent disposes the popup, OnBtnClose may never have run, so its state change and
    // Release happen here. After a normal close both find nothing left to do.
    _closing = true;
    Release();
    _scaleTween.Kill();
    // The callback is moved out before the call, so it runs once and stays alive even if it
    // replaces or clears _onDisposed.
    if (auto onDisposed = std::move(_onDisposed))
    {
        _onDisposed = {};
        onDisposed();
    }
    PkgGame::UI_WidgetDictionary::Dispose();
}

std::string UI_WidgetDictionary::ShownText() const
{
    return _item != nullptr ? _item->m_TxtContent->GetText() : std::string();
}

void UI_WidgetDictionary::SetText(const std::string& text)
{
    if (_item == nullptr)
    {
        return;
    }
    Gui::RichTextField& field = *_item->m_TxtContent;
    // The text goes in before the measuring below. A field 40 high at y 10 with text 200 high
    // gives an item height of 200 + 20 = 220.
    field.SetText(text);
    // The item grows with the text, so the list scrolls a long definition.
    _item->SetHeight(std::max(field.Height(), field.TextSize().y) + field.Y() * 2);
}

} // namespace Game::UI::ItemEx
