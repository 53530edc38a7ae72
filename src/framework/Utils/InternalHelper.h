// Normalisation of start and length arguments shared by the array and string helpers.
#pragma once

#include <optional>

namespace Framework::Utils
{

class InternalHelper
{
public:
    // Against sourceLength: a negative start counts from the end (at least 0), a start past the
    // end becomes sourceLength; an absent length runs to the end, a length of 0 or more is cut at
    // the end, a negative length leaves out that many elements at the end (at least 0). Both are
    // written back; length is present afterwards.
    static void NormalizationPosition(int sourceLength, int& start, std::optional<int>& length);
};

} // namespace Framework::Utils
