// The word collection's detail popup and its word list.
#include "ui_meta/ItemEx/UI_WidgetWords.h"

#include "ui_shell/UIExtensions.h"

#include <string>

namespace Game::UI::ItemEx
{

// Shows one word group in a popup and reports when it closes. The renderer set here reads the
// words from _group, so Show stores the group before it sets the number of items.
void UI_WidgetWords::OnConstruct()
{
    PkgWords::UI_WidgetWords::OnConstruct();
    m_ListWord->SetVirtual();
    m_ListWord->SetItemRenderer(
        [this](int index, Gui::Object* item)
        {
            // Covers a group without a word list and an index past its end; the item then keeps
            // its old text.
            if (_group.Words && index >= 0 && index < static_cast<int>(_group.Words->size()))
            {
                item->SetText((*_group.Words)[static_cast<std::size_t>(index)]);
            }
        });
}

void UI_WidgetWords::Show(std::function<void()> onClose, const Meta::WordInfo& group)
{
    _group = group;
    _onClose = std::move(onClose);
    SetVisible(true);
    m_TxtDec->SetVar("value", std::to_string(group.WordLength)).FlushVars();
    m_TxtCount->SetText(std::to_string(group.Count()) + "/" + std::to_string(group.TotalCount()));
    UIExtensions::OnClickSet(
        *m_BtnClose, [this] { Hide(); }, true);
    m_ListWord->SetNumItems(group.Count());
    // An empty list has no item 0 to scroll to.
    if (group.Count() > 0)
    {
        m_ListWord->ScrollToView(0, false);
    }
}

void UI_WidgetWords::Hide()
{
    SetVisible(false);
    // The callback runs from a copy, because it may call Show again, which replaces _onClose while
    // the function is still running.
    if (auto onClose = _onClose)
    {
        onClose();
    }
}

UI_WidgetWords* AsWidgetWords(Gui::Object* object)
{
    return dynamic_cast<UI_WidgetWords*>(object);
}

} // namespace Game::UI::ItemEx
