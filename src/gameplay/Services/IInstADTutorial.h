// What the ad service asks of the tutorial (TutorialController) when an interstitial closes.
#pragma once

namespace Game::Controllers
{

// The tutorial shown once after the first level-end interstitial closes. Main thread only.
class IInstADTutorial
{
public:
    virtual ~IInstADTutorial() = default;
    // Fires the ad-free-time tutorial's step (the top overlay draws it); the caller has saved its flag.
    virtual void ShowInstADTutorial() = 0;
};

} // namespace Game::Controllers
