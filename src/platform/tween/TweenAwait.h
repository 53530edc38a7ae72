// Lets a routine wait for a tween or a sequence: co_await Tween::WaitForCompletion(handle).
#pragma once

#include "engine/Routine.h"
#include "tween/TweenHandle.h"

namespace Tween
{

// An awaitable that ends at the first frame where the tween is no longer active: it completed or
// it was killed (so a killed tween never leaves the routine waiting). The handle is copied.
template <class H> Engine::WaitUntil WaitForCompletion(const HandleBase<H>& tween)
{
    return Engine::WaitUntil{[handle = static_cast<const H&>(tween)] { return !handle.IsActive(); }};
}

} // namespace Tween
