// The analytics coin events, as the player state calls them.
#pragma once

#include <cstdint>
#include <string>

namespace Game::Controllers
{

// The analytics coin events (AnalysisController). Neither call reports a failure.
class IAnalysisCoinTrace
{
public:
    virtual ~IAnalysisCoinTrace() = default;
    // A gain of `amount` coins for `reason`, leaving `balance`.
    virtual void TraceAddCoin(const std::string& reason, std::int64_t amount, std::int64_t balance) = 0;
    // A spend for `reason`; `amount` is negative (or 0), `balance` the balance after it.
    virtual void TraceUseCoin(const std::string& reason, std::int64_t amount, std::int64_t balance) = 0;
};

} // namespace Game::Controllers
