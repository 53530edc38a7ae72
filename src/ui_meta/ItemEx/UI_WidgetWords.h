// The word collection's detail popup: one group's words with its length and count.
#pragma once

#include "bindings/PkgWords/PkgWordsBindings.h"
#include "ui_meta/Panel/WordInfo.h"

#include <functional>

namespace Game::UI::ItemEx
{

// The word list is virtual: one title per found word of the shown group. Close hides the popup and
// then runs the close callback given to Show. Main thread only.
class UI_WidgetWords : public PkgWords::UI_WidgetWords
{
public:
    void Show(std::function<void()> onClose, const Meta::WordInfo& group);
    void Hide();
    const Meta::WordInfo& Group() const { return _group; }

protected:
    void OnConstruct() override;

private:
    Meta::WordInfo _group;
    std::function<void()> _onClose;
};

UI_WidgetWords* AsWidgetWords(Gui::Object* object);

} // namespace Game::UI::ItemEx
