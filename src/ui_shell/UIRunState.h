// What the UI keeps for the whole run of the game, beyond the life of any one panel object.
#pragma once

namespace Game::UI
{

class UIRunState
{
public:
    // True until the home panel's first show in this run (its once-a-run checks).
    bool FirstEnterMain = true;
};

} // namespace Game::UI
