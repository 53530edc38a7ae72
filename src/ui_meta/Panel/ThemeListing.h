// Which themes the theme picker lists, in which order, and how.
#pragma once

#include "data/Config/ConfigSheets.h"

#include <functional>
#include <memory>
#include <vector>

namespace Game::UI::Meta
{

class ThemeListing
{
public:
    struct Entry
    {
        std::shared_ptr<ThemeConfigData> row;
        bool owned = false;
    };

    // The owned rows in sheet order, then the rows not owned in sheet order, leaving out those with
    // unlocktype 2 (they are listed only once owned).
    static std::vector<Entry> Build(const std::vector<std::shared_ptr<ThemeConfigData>>& rows,
                                    const std::function<bool(int themeId)>& isOwned);
};

} // namespace Game::UI::Meta
