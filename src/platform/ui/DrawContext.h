// The state handed down while the UI tree is drawn, and helpers that draw a box of an object.
#pragma once

#include "ui/Graphics.h"
#include "ui/Types.h"

namespace Gui
{

class Toolkit;

// Drawing state of one object: its transform into screen pixels and the inherited alpha and gray.
struct DrawContext
{
    IGraphics& graphics;
    Toolkit& toolkit;
    Affine transform;
    float alpha = 1.0f;
    bool grayed = false;
    // Below 1 darkens (the pressed look of buttons).
    float brightness = 1.0f;

    // The colour after alpha and gray are applied.
    Color Final(Color color) const;
    // Draws the part `source` of `texture` into the local box `box`.
    void DrawTexture(const ITexture& texture, const Rect& source, const Rect& box, Color color) const;
    // Fills the local box `box`.
    void Fill(const Rect& box, Color color) const;
    // The local box in screen pixels, ignoring rotation (for clipping).
    Rect ScreenBounds(const Rect& box) const;
};

} // namespace Gui
