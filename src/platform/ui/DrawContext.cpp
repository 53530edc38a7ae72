// Turning local boxes into the screen quads the renderer draws.
#include "ui/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace Gui
{

// Turns an object's local boxes and colours into what the renderer draws. Final works out the
// colour, DrawTexture and Fill place a box by its transformed centre and scaled size and pass the
// rotation separately, and ScreenBounds gives the upright rectangle used for clipping. Boxes
// without area and colours that end up fully transparent are dropped before they reach the
// renderer.
Color DrawContext::Final(Color color) const
{
    if (grayed)
    {
        // The weights add up to 256, so white stays 255, while pure red becomes 255 * 77 / 256 =
        // 76.
        const auto g = static_cast<std::uint8_t>((color.r * 77 + color.g * 151 + color.b * 28) / 256);
        color.r = g;
        color.g = g;
        color.b = g;
    }
    if (brightness < 1.0f)
    {
        color.r = static_cast<std::uint8_t>(color.r * brightness);
        color.g = static_cast<std::uint8_t>(color.g * brightness);
        color.b = static_cast<std::uint8_t>(color.b * brightness);
    }
    // Clamped before the cast, since converting a float outside the byte's range is undefined.
    color.a = static_cast<std::uint8_t>(std::clamp(color.a * alpha, 0.0f, 255.0f));
    return color;
}

void DrawContext::DrawTexture(const ITexture& texture, const Rect& source, const Rect& box, Color color) const
{
    if (box.width <= 0.0f || box.height <= 0.0f)
    {
        return;
    }
    const Color c = Final(color);
    if (c.a == 0)
    {
        return;
    }
    const Vec2 centre = transform.Apply({box.x + box.width / 2, box.y + box.height / 2});
    const float sx = transform.ScaleX();
    const float sy = transform.ScaleY();
    const float det = transform.a * transform.d - transform.b * transform.c;
    QuadCommand quad;
    quad.source = source;
    // The quad is laid out unrotated around the centre. A 100 by 40 box at scale 2 with its centre
    // at (300, 200) gives corner (200, 160) and size 200 by 80.
    quad.destination = {centre.x - box.width * sx / 2, centre.y - box.height * sy / 2, box.width * sx,
                        box.height * sy};
    quad.rotation = transform.RotationDegrees();
    quad.color = c;
    // A negative determinant means the transform mirrors, which rotation and size alone cannot
    // express.
    quad.flipY = det < 0.0f;
    graphics.DrawQuad(texture, quad);
}

void DrawContext::Fill(const Rect& box, Color color) const
{
    if (box.width <= 0.0f || box.height <= 0.0f)
    {
        return;
    }
    const Color c = Final(color);
    if (c.a == 0)
    {
        return;
    }
    const Vec2 centre = transform.Apply({box.x + box.width / 2, box.y + box.height / 2});
    const float w = box.width * transform.ScaleX();
    const float h = box.height * transform.ScaleY();
    graphics.FillRect({centre.x - w / 2, centre.y - h / 2, w, h}, transform.RotationDegrees(), c);
}

Rect DrawContext::ScreenBounds(const Rect& box) const
{
    // All four corners are needed, because rotation can make any of them the outermost: a 100 by
    // 40 box turned by 90 degrees covers 40 by 100.
    const Vec2 corners[4] = {transform.Apply({box.x, box.y}), transform.Apply({box.x + box.width, box.y}),
                             transform.Apply({box.x, box.y + box.height}),
                             transform.Apply({box.x + box.width, box.y + box.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners)
    {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace Gui
