// An image: a picture of a package, stretched to its box, with an optional nine-slice grid and a tint.
#pragma once

#include "ui/Graphics.h"
#include "ui/Object.h"

#include <optional>

namespace Gui
{

// Draws its package picture (or a texture given by code) over its whole box. With a nine-slice grid the
// corners keep their size and the edges and middle stretch.
class Image : public Object
{
public:
    Image();

    // The tint the picture is multiplied with (white: unchanged).
    Color GetColor() const override { return _color; }
    void SetColor(Color color) override;
    void SetFlip(bool flipX, bool flipY);
    // A texture in place of the package picture; null goes back to the package picture.
    void SetTexture(TexturePtr texture);
    // The nine-slice grid in texture pixels (left, top, width, height of the middle part).
    void SetScale9Grid(std::optional<Rect> grid) { _grid = grid; }
    const std::optional<Rect>& Scale9Grid() const { return _grid; }

    void Draw(DrawContext& context) override;

private:
    TexturePtr CurrentTexture(DrawContext& context) const;

    Color _color;
    bool _flipX = false;
    bool _flipY = false;
    TexturePtr _texture;
    std::optional<Rect> _grid;
};

// Draws `texture` into the local box `box`, nine-sliced by `grid` when given.
void DrawPicture(DrawContext& context, const ITexture& texture, const Rect& box,
                 const std::optional<Rect>& grid, Color color);

} // namespace Gui
