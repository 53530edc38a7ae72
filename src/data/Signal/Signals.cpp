// The one signal with behaviour of its own.
#include "data/Signal/Signals.h"

namespace Game::Signal
{

int UIInduceAdPanelSignal::GetPopBoxType() const
{
    if (!CloudData)
    {
        return 0;
    }
    const std::string& current = CloudData->current;
    if (current == "coinsFree")
    {
        return -1;
    }
    if (current == "shuffle")
    {
        return 1;
    }
    if (current == "get_start")
    {
        return 2;
    }
    if (current == "lightning")
    {
        return 3;
    }
    return 0;
}

} // namespace Game::Signal
