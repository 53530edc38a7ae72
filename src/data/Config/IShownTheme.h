// The theme on show, as the configuration lookups ask for it of the player state.
#pragma once

#include <cstdint>

namespace Game::Config
{

// The player's shown theme (GlobalDataController).
class IShownTheme
{
public:
    virtual ~IShownTheme() = default;
    // The id of the theme on show.
    virtual std::int32_t ShowThemeId() const = 0;
};

} // namespace Game::Config
