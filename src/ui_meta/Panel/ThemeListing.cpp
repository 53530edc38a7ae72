// The theme picker's list: which themes, in which order, with which look.
#include "ui_meta/Panel/ThemeListing.h"

namespace Game::UI::Meta
{

// Sorts the rows into owned and locked lists in one pass and joins them at the end, which keeps
// the sheet order inside each group.
std::vector<ThemeListing::Entry>
ThemeListing::Build(const std::vector<std::shared_ptr<ThemeConfigData>>& rows,
                    const std::function<bool(int themeId)>& isOwned)
{
    std::vector<Entry> owned;
    std::vector<Entry> locked;
    for (const auto& row : rows)
    {
        if (row == nullptr)
        {
            continue;
        }
        if (isOwned(row->id))
        {
            owned.push_back(Entry{row, true});
        }
        else if (row->unlocktype != 2)
        {
            locked.push_back(Entry{row, false});
        }
    }
    // Rows 1 (locked), 2 and 3 (owned) come out as 2, 3, 1.
    owned.insert(owned.end(), locked.begin(), locked.end());
    return owned;
}

} // namespace Game::UI::Meta
