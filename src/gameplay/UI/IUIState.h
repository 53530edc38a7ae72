// What the gameplay asks of the UI controller about open panels.
#pragma once

#include <string>

namespace Game::UI
{

// The UI controller's record of running panels. Main thread only.
class IUIState
{
public:
    virtual ~IUIState() = default;
    // True when the panel of that name was shown and not closed since (hidden still counts).
    virtual bool HasUI(const std::string& name) const = 0;
};

} // namespace Game::UI
