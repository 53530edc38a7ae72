// What the gameplay expects of the game panel (UIGame).
#pragma once

#include "data/Signal/Signals.h"

#include <string>

namespace Game::UI
{

// The game panel. It takes a prop from the stock or pays its coins and then fires
// GamePropSignal; asks GameManager::GetFirstTip for the spyglass word; fires GameReturnMainSignal
// from its back button. Main thread only.
class IGamePanel
{
public:
    virtual ~IGamePanel() = default;
    // The props: each plays its sound and fires GamePropSignal with Type 3 (shuffle), 2 (hint),
    // 1 (spyglass, with the word) and 4 (parrot) and UseCoin = `coin` (0 from the stock).
    virtual void UseProp1(int coin) = 0;
    virtual void UseProp2(int coin) = 0;
    virtual void UseProp3(const std::string& word, int coin) = 0;
    virtual void UseProp4(int coin) = 0;
    // UILockSignal: the panel's own buttons take touches or not.
    virtual void OnLockSignalHandler(const Signal::UILockSignal& signal) = 0;
    // ParrotSignal: 0 fades the parrot's speech, 1 shows the parrot word's first description, 2
    // the next one, 3 hides the parrot; other values nothing.
    virtual void OnParrotHandler(const Signal::ParrotSignal& signal) = 0;
    // UIStartSignal: with IsNeedReAnim the panel finishes its entry.
    virtual void OnUIStartHandler(const Signal::UIStartSignal& signal) = 0;
    // GameEndSignal: the failure sound, or the success music and the result.
    virtual void OnGameEndSignalHandler(const Signal::GameEndSignal& signal) = 0;
    // Loads the result sounds into the audio cache.
    virtual void PreLoadResultAudio() = 0;
};

} // namespace Game::UI
