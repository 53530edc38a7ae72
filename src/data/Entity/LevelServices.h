// What the level in play asks of the tutorial: the one query it makes, as an interface.
#pragma once

#include <cstdint>

namespace Game::Controllers
{

// The tutorial steps (TutorialController).
class ITutorialProgress
{
public:
    virtual ~ITutorialProgress() = default;
    // The parrot tutorial step in progress; 0 when none.
    virtual std::int32_t ParrotTutorialNo() const = 0;
};

} // namespace Game::Controllers
