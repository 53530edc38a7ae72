// Position normalisation.
#include "framework/Utils/InternalHelper.h"

#include <algorithm>

namespace Framework::Utils
{

// Settles start within 0..sourceLength first, because each length branch subtracts it: with
// sourceLength 10, start -3 becomes 7.
void InternalHelper::NormalizationPosition(int sourceLength, int& start, std::optional<int>& length)
{
    start = start < 0 ? std::max(sourceLength + start, 0) : std::min(start, sourceLength);
    if (!length.has_value())
    {
        length = std::max(sourceLength - start, 0);
    }
    else if (*length >= 0)
    {
        length = std::min(*length, sourceLength - start);
    }
    else
    {
        // With sourceLength 10, start 2 and length -3: 10 - 3 - 2 = 5.
        length = std::max(sourceLength + *length - start, 0);
    }
}

} // namespace Framework::Utils
