// The definition popup: "Loading" with growing dots, then the dictionary's text for the word.
#pragma once

#include "bindings/PkgGame/PkgGameBindings.h"
#include "engine/Routine.h"
#include "framework/UI/IUIElementEx.h"
#include "ui/UITweens.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Di
{
class Container;
class SignalBus;
} // namespace Di

namespace Framework::UI
{
class UISystem;
}

namespace Game
{
class IGameManager;
}

namespace Game::Controllers
{
class IAudioController;
}

namespace Game::Dictionary
{
class DictionaryController;
struct DictionaryReply;
} // namespace Game::Dictionary

namespace Game::UI
{
class GlobalUIController;
}

namespace Game::UI::ItemEx
{

// One popup per lookup, from Open to the end of its closing tween, when it disposes itself. It shows
// only the reply to its own request (a late reply for an earlier popup of the same word is not
// taken), as plain text (DefinitionText). While open it holds its own claim on the board lock
// (GameLockSignal with itself as owner) and the top bar's buttons are off; closing, or disposing
// with its parent (the game panel), gives back exactly that claim, enables the buttons and drops
// the listener. Main thread only; safe to close from its own close button.
class UI_WidgetDictionary : public PkgGame::UI_WidgetDictionary, public Framework::UI::IUIElementEx
{
public:
    static constexpr float ScaleInterval = 0.2f;
    static constexpr float DotSeconds = 0.5f;
    static constexpr const char* LoadingText = "Loading";
    static constexpr const char* EnterSound = "Assets/AssetBundle/Audio/panel_enter.ogg";
    static constexpr const char* ExitSound = "Assets/AssetBundle/Audio/panel_exit.ogg";

    // Creates the popup full screen on top of `parent` (the game panel, so it closes with it),
    // injects it from `container` and shows it for `word`. Null when the package lacks the item.
    static UI_WidgetDictionary* Open(Gui::Toolkit& toolkit, Gui::Component& parent, Di::Container& container,
                                     const std::string& word, bool isBouns);

    void OnConstruct() override;
    void Inject(Di::Injector& in) override;
    void Initialize() override {}

    // Starts the lookup: locks the board, disables the top bar, plays the enter sound and tween,
    // asks the dictionary and starts the loading dots.
    void Show(const std::string& word, Di::Container& diContainer, bool isBouns);
    // The lookup's listener: takes only the reply to this popup's request.
    void OnGetData(const Dictionary::DictionaryReply& reply);
    // Closes: gives back the lock and the top bar, drops the listener, stops the dots, then shrinks
    // and disposes. A second call does nothing.
    void OnBtnClose();
    // The loading dots.
    Engine::Routine Loading();

    void Dispose() override;
    // Called once when the popup is disposed (its opener forgets it then); replaces an earlier one.
    void SetOnDisposed(std::function<void()> onDisposed) { _onDisposed = std::move(onDisposed); }

    bool IsBouns() const { return _isBouns; }
    const std::string& Word() const { return _word; }
    // The text shown now.
    std::string ShownText() const;
    bool IsClosing() const { return _closing; }

private:
    void SetText(const std::string& text);
    void Release();

    GlobalUIController* _globalUiController = nullptr;
    Controllers::IAudioController* _audioController = nullptr;
    Dictionary::DictionaryController* _dictionaryController = nullptr;
    Di::SignalBus* _signalBus = nullptr;
    IGameManager* _gameManager = nullptr;

    PkgGame::UI_TxtContent* _item = nullptr;
    Engine::RoutineHandle loading{};
    Gui::TweenHandle _scaleTween;
    std::function<void()> _onDisposed;
    std::string _word;
    std::uint64_t _request = 0;
    std::uint64_t _listener = 0;
    bool _isBouns = false;
    bool _locked = false;
    bool _closing = false;
};

} // namespace Game::UI::ItemEx
