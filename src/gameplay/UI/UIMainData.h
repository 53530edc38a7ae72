// The data that travels with a request for the home panel.
#pragma once

#include "framework/UI/IUIData.h"

namespace Game::UI
{

struct UIMainData : public Framework::UI::IUIData
{
    // The player comes back from a level: the home panel plays its return entry.
    bool IsBackMainAnim = false;
};

} // namespace Game::UI
