// Gears: per-page values of an object's properties, applied when their controller changes page.
#pragma once

#include "ui/Ease.h"
#include "ui/Object.h"
#include "ui/Types.h"

#include <map>
#include <string>
#include <vector>

namespace Gui
{

class Controller;

// The values one gear stores for one page: position, size and scale, look, text, icon or colour.
struct GearValue
{
    float a = 0.0f; // x, width or alpha
    float b = 0.0f; // y, height or rotation
    float c = 1.0f; // scale x (size gear)
    float d = 1.0f; // scale y (size gear)
    bool grayed = false;
    bool touchable = true;
    std::string text; // text or icon URL
    Color color;
};

// One gear of one object. A display gear shows its object only on its listed pages; every other gear
// holds a value per page plus a default for pages it does not list. While a page is selected, code that
// changes the property changes that page's stored value, so switching away and back restores it.
class Gear
{
public:
    Gear(Object& owner, GearKind kind) : _owner(owner), _kind(kind) {}

    GearKind Kind() const { return _kind; }
    Controller* GetController() const { return _controller; }
    // Binds the gear to a controller of the owner's parent and applies the current page.
    void SetController(Controller* controller);

    // Display gear: the pages on which the object shows.
    void SetDisplayPages(std::vector<int> pages) { _displayPages = std::move(pages); }
    // False for a display gear whose controller is on a page it does not list.
    bool Connected() const;

    void SetPageValue(int page, GearValue value) { _values[page] = std::move(value); }
    void SetDefault(GearValue value) { _default = std::move(value); }
    // The value of a page (its own or the default).
    const GearValue& ValueOf(int page) const;

    // Position, size and look gears may tween to a new page's value.
    bool tween = false;
    Ease ease = Ease::QuadOut;
    float duration = 0.3f;
    float delay = 0.0f;

    // Writes the value of the selected page into the owner.
    void Apply();
    // Stores the owner's current value as the selected page's value.
    void UpdateState();

private:
    GearValue Read() const;
    void Write(const GearValue& value);

    Object& _owner;
    GearKind _kind;
    Controller* _controller = nullptr;
    std::vector<int> _displayPages;
    std::map<int, GearValue> _values;
    GearValue _default;
    bool _hasDefault = false;
};

} // namespace Gui
