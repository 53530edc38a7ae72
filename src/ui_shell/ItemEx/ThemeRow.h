// The theme row the theme-aware widgets draw with.
#pragma once

#include <memory>

struct ThemeConfigData;

namespace Game::Config
{
class ConfigController;
}

namespace Game::UI::ItemEx
{

// The row of the shown theme; when the sheet has none for it, the row of theme 1 with a log line
// naming the missing id; null only when theme 1 is missing too (or there is no controller).
std::shared_ptr<ThemeConfigData> ShownThemeRow(Config::ConfigController* config);

} // namespace Game::UI::ItemEx
