// Drawing images, nine-sliced or whole.
#include "ui/Image.h"

#include "ui/DrawContext.h"
#include "ui/Package.h"

#include <algorithm>

namespace Gui
{

// Draws a texture over the object's box, whole or cut into nine parts. Draw picks the texture,
// code's own before the package item's, and does nothing without one; it then sets up any flip in
// the transform and leaves the slicing to DrawPicture, which knows nothing of flips.
Image::Image() : Object(ObjectKind::Image) {}

void Image::SetColor(Color color)
{
    _color = color;
    UpdateGear(GearKind::Color);
}

void Image::SetFlip(bool flipX, bool flipY)
{
    _flipX = flipX;
    _flipY = flipY;
}

void Image::SetTexture(TexturePtr texture)
{
    _texture = std::move(texture);
}

TexturePtr Image::CurrentTexture(DrawContext& context) const
{
    if (_texture)
    {
        return _texture;
    }
    // Asked for at each draw, so clearing the texture set by code brings the package picture back
    // at the next one.
    return ItemPtr() ? ItemPtr()->GetTexture(&context.graphics) : nullptr;
}

void Image::Draw(DrawContext& context)
{
    const TexturePtr texture = CurrentTexture(context);
    if (!texture)
    {
        return;
    }
    if (_flipX || _flipY)
    {
        DrawContext flipped = context;
        // Mirroring alone would put the picture outside its box, so it is shifted back by the box
        // size: at width 100, x = 30 lands on -30 + 100 = 70. The change is made on a copy, which
        // leaves the caller's transform as it was.
        flipped.transform =
            context.transform *
            Affine{_flipX ? -1.0f : 1.0f,   0, 0, _flipY ? -1.0f : 1.0f, _flipX ? Width() : 0.0f,
                   _flipY ? Height() : 0.0f};
        DrawPicture(flipped, *texture, {0, 0, Width(), Height()}, _grid, _color);
        return;
    }
    DrawPicture(context, *texture, {0, 0, Width(), Height()}, _grid, _color);
}

void DrawPicture(DrawContext& context, const ITexture& texture, const Rect& box,
                 const std::optional<Rect>& grid, Color color)
{
    const float tw = static_cast<float>(texture.Width());
    const float th = static_cast<float>(texture.Height());
    if (!grid)
    {
        context.DrawTexture(texture, {0, 0, tw, th}, box, color);
        return;
    }
    // Source columns and rows of the grid, and the matching destination columns and rows.
    const float sx[4] = {0, grid->x, grid->x + grid->width, tw};
    const float sy[4] = {0, grid->y, grid->y + grid->height, th};
    // Borders keep their texture size until the box is too small, then stop at half of it so that
    // opposite ones meet without overlapping: a border of 20 in a box 30 wide becomes 15.
    const float left = std::min(grid->x, box.width / 2);
    const float right = std::min(tw - grid->x - grid->width, box.width / 2);
    const float top = std::min(grid->y, box.height / 2);
    const float bottom = std::min(th - grid->y - grid->height, box.height / 2);
    const float dx[4] = {box.x, box.x + left, box.x + box.width - right, box.x + box.width};
    const float dy[4] = {box.y, box.y + top, box.y + box.height - bottom, box.y + box.height};
    for (int row = 0; row < 3; ++row)
    {
        for (int col = 0; col < 3; ++col)
        {
            const Rect src{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            const Rect dst{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            // A grid touching the texture's edge leaves empty source parts, such as the left
            // column when x is 0; these have nothing to draw.
            if (src.width > 0 && src.height > 0)
            {
                context.DrawTexture(texture, src, dst, color);
            }
        }
    }
}

} // namespace Gui
