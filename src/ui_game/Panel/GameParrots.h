// The game panel's parrots: the numbered level's parrot speaking the parrot word's descriptions, the
// clue parrot speaking the clues, and both stepping aside while a window covers the game.
#pragma once

#include "bindings/PkgGame/PkgGameBindings.h"
#include "data/Helpers/GameType.h"
#include "di/Connection.h"
#include "di/Injector.h"

#include <functional>

namespace Di
{
class SignalBus;
}

namespace Game::Config
{
class ConfigController;
}

namespace Game::Entity
{
class LevelDataController;
}

namespace Game::Signal
{
struct ParrotSignal;
struct UICluesSignal;
} // namespace Game::Signal

namespace Game::UI::ItemEx
{
class UI_WidgetWorldVerList;
}

namespace Game::UI::Panel
{

// Speaks through the parrot widgets of the answer list of the view given to Attach: a tap on the
// numbered level's parrot gives the parrot word's next description, a tap on the clue parrot the next
// clue, and UICluesSignal (clue challenges, from Attach until Close) the clue it carries. A word
// without a description says nothing. Main thread only.
class GameParrots
{
public:
    // What the parrots need of the panel that holds them.
    struct Hooks
    {
        // The parrot button's pressed look while the parrot speaks (false: its normal look).
        std::function<void(bool speaking)> buttonLook;
    };

    void Inject(Di::Injector& in);
    // Works on `view`'s answer list for a level of `mode` until Close and binds the parrots' taps.
    void Attach(PkgGame::UI_Game& view, GameType mode, Hooks hooks);
    void Close() { _connection = {}; }

    // ParrotSignal: 0 fades the parrot's speech, 1 the parrot word's first description, 2 the next
    // one, 3 hides the parrot; other values nothing.
    void OnParrotHandler(const Signal::ParrotSignal& signal);
    // The first (or next) description of the level's parrot word.
    void ShowParrotDesc(bool first);
    // A tap on the numbered level's parrot: the next description of the parrot word.
    void onBtnLabInfoParrot() { ShowParrotDesc(false); }
    // A tap on the clue parrot: the next clue sentence.
    void OnBtnRefreshClues();
    // The parrot of the level's mode steps aside (false) while a window covers the game, and back.
    void ParrotCon(bool show);

private:
    ItemEx::UI_WidgetWorldVerList* AnswerList() const;
    void OnCluesSignal(const Signal::UICluesSignal& signal);
    void ButtonLook(bool speaking);

    Di::SignalBus* _signalBus = nullptr;
    Entity::LevelDataController* _levelDataController = nullptr;
    Config::ConfigController* _configController = nullptr;
    PkgGame::UI_Game* _view = nullptr;
    GameType _mode = static_cast<GameType>(0);
    Hooks _hooks;
    Di::Connection _connection;
};

} // namespace Game::UI::Panel
