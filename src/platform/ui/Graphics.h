// The drawing interface the UI toolkit renders through; the engine's renderer stands behind it.
#pragma once

#include "ui/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Gui
{

// A texture owned by the back end; shared by every image that shows it.
class ITexture
{
public:
    virtual ~ITexture() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

using TexturePtr = std::shared_ptr<ITexture>;

// The face of a run of text: font name (empty for the toolkit's default), pixel size and weight.
struct FontFace
{
    std::string font;
    int size = 24;
    bool bold = false;

    bool operator==(const FontFace&) const = default;
};

// One textured quad: the part `source` of the texture (pixels) drawn into `destination` (screen pixels),
// rotated by `rotation` degrees about the destination's centre, tinted by `color`.
struct QuadCommand
{
    Rect source;
    Rect destination;
    float rotation = 0.0f;
    Color color;
    bool flipX = false;
    bool flipY = false;
};

// What the toolkit needs of a renderer. Coordinates are screen pixels, origin top-left, y down.
class IGraphics
{
public:
    virtual ~IGraphics() = default;

    // A texture from PNG bytes; null when the bytes are not an image.
    virtual TexturePtr LoadTexture(const std::vector<std::uint8_t>& png) = 0;
    // The same for a picture whose bytes `source` reads again (none: it cannot), so that the
    // renderer's copy may be its only one.
    virtual TexturePtr LoadPicture(const std::vector<std::uint8_t>& png,
                                   std::function<std::optional<std::vector<std::uint8_t>>()> /*source*/)
    {
        return LoadTexture(png);
    }
    virtual void DrawQuad(const ITexture& texture, const QuadCommand& quad) = 0;
    // Fills `destination` rotated by `rotation` degrees about its centre.
    virtual void FillRect(const Rect& destination, float rotation, Color color) = 0;
    // Width and height of `text` on one line in `face`, in pixels of that face.
    virtual Vec2 MeasureText(const FontFace& face, std::string_view text) = 0;
    // Draws one line of text with its top-left corner at `topLeft`.
    virtual void DrawText(const FontFace& face, std::string_view text, Vec2 topLeft, Color color) = 0;
    // Draws the text in `outlineColor` at each of `outlineOffsets` from `topLeft`, in that order,
    // then in `color` at `topLeft` over them (an outlined text).
    virtual void DrawOutlinedText(const FontFace& face, std::string_view text, Vec2 topLeft, Color color,
                                  std::span<const Vec2> outlineOffsets, Color outlineColor)
    {
        for (const Vec2& offset : outlineOffsets)
        {
            DrawText(face, text, topLeft + offset, outlineColor);
        }
        DrawText(face, text, topLeft, color);
    }
    // Limits drawing to `clip` (screen pixels) until the next call; nothing lifts the limit.
    virtual void SetClip(const std::optional<Rect>& clip) = 0;
};

} // namespace Gui
