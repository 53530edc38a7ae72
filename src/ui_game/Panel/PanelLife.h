// The life of a game panel's part, for continuations that may arrive after it has gone.
#pragma once

#include <functional>
#include <memory>

namespace Game::UI::Panel
{

// Alive from construction until End (the part's close); a guarded step called later does nothing.
// The top bar, the ad service, transitions and timers may call back after the part has gone, so every
// callback handed to them is guarded. Main thread only.
class PanelLife
{
public:
    // `step` as a callback that does nothing once End has run.
    template <class F> std::function<void()> Guard(F step) const
    {
        return [alive = std::weak_ptr<char>(_alive), step = std::move(step)]
        {
            if (!alive.expired())
            {
                step();
            }
        };
    }
    std::weak_ptr<char> Weak() const { return _alive; }
    void End() { _alive.reset(); }

private:
    std::shared_ptr<char> _alive = std::make_shared<char>();
};

} // namespace Game::UI::Panel
