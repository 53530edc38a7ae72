// The tutorial step in progress, as the level in play asks for it.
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
