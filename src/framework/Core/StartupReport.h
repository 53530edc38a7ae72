// What the start-up tells main when the run cannot go on.
#pragma once

#include <string>

namespace Framework
{

// Owned by main for the whole run and bound in the project container. An unrecoverable start-up
// failure (the player's database cannot be opened, a project service cannot be set up) is
// recorded here once and the run is ended; main prints it once and exits with an error status.
class StartupReport
{
public:
    // Records the first failure only; later ones are ignored.
    void Fail(std::string message)
    {
        if (_failure.empty())
        {
            _failure = std::move(message);
        }
    }
    bool Failed() const { return !_failure.empty(); }
    const std::string& Failure() const { return _failure; }

private:
    std::string _failure;
};

} // namespace Framework
