// The first installer of the game scene: the signal bus and every signal the game exchanges.
#pragma once

#include "data/Signal/Signals.h"
#include "di/Installer.h"

#include <string>
#include <vector>

namespace Game::Signal
{

template <class... Signals> struct SignalList
{
};

// Every declared signal, in declaration order. UILongTimeSearchShakeSignal is not declared.
using DeclaredSignals =
    SignalList<GameStartSignal, GameEndSignal, GameQuitSignal, GameLockSignal, GameReturnMainSignal,
               GamePropSignal, UIStartSignal, UISignal, UILockSignal, UICoinSignal, UIThemeSignal,
               UITargetSignal, UICorrectWordMoveEndSignal, UILetterChooseSignal, UICollectBonusSignal,
               UICorrectWordMoveStartSignal, UIPanelSwitchWindowSignal, UICluesSignal, UIDailyItemSignal,
               UIMainFadeSignal, UIDailyResultStarFly, UILimitedPerMinSignal, UILimitedTipSignal,
               UIInduceAdPanelSignal, PurchaseSignal, FBLoginSignal, RewardADSignal, RewardLoadSignal,
               ParrotSignal, TipSignal, RewardTipSignal, TutorialSignal, ADInstSignal>;

// Installs the signal bus into the game container, then declares the signals of
// DeclaredSignals one by one, in that order, with no options.
class SignalInstaller : public Di::Installer
{
public:
    void InstallBindings() override;

    // The readable names of the declared signals in declaration order (for diagnostics and tests).
    static std::vector<std::string> DeclaredNames();
};

} // namespace Game::Signal
