// The analytics events the gameplay sends (the analytics service implements them).
#pragma once

#include <cstdint>
#include <string>

namespace Game::Services
{

// Analytics events; each sends and reports nothing back. Main thread only.
class IAnalysisEvents
{
public:
    virtual ~IAnalysisEvents() = default;
    // "T02": the seconds the app was in the foreground.
    virtual void T02(std::int64_t seconds) = 0;
    // "T06": an item the player chose ("Daily").
    virtual void T06(const std::string& itemId) = 0;
    // "T0A_F": the hint tutorial was acknowledged.
    virtual void T0A_F() = 0;
};

} // namespace Game::Services
