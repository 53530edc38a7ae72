// The theme row the theme-aware widgets read.
#include "ui_shell/ItemEx/ThemeRow.h"

#include "data/Config/ConfigController.h"
#include "data/Config/ConfigSheets.h"
#include "engine/Debug.h"

namespace Game::UI::ItemEx
{

// Asks the config controller for the current theme's row and, failing that, logs a warning and
// looks up id 1. That second result is returned unchecked, so callers must test for null.
std::shared_ptr<ThemeConfigData> ShownThemeRow(Config::ConfigController* config)
{
    if (config == nullptr)
    {
        return nullptr;
    }
    if (auto row = config->GetCurThemeConfigData())
    {
        return row;
    }
    Engine::Debug::LogWarning("UI theme: the shown theme has no row in ThemeConfig; theme 1 is shown");
    return config->GetThemeConfigDataById(1);
}

} // namespace Game::UI::ItemEx
