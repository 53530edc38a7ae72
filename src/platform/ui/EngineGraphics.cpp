// Drawing the UI with the engine's renderer.
#include "ui/EngineGraphics.h"

#include "engine/Font.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

#include <cmath>
#include <tuple>

namespace Gui
{

namespace
{

// Carries the UI's drawing calls over to the engine's renderer, converting colours, rectangles and
// textures on the way. Fonts are registered as bytes and opened on first use for each name, weight
// and size; measuring and drawing text share that cache. The renderer's clip stack is used for at
// most one UI clip at a time, which `_clipPushed` records.
Engine::Color ToEngine(Color c)
{
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

} // namespace

int EngineTexture::Width() const
{
    return _texture->Width();
}

int EngineTexture::Height() const
{
    return _texture->Height();
}

// Leaves the renderer's clip stack as it was before this object pushed its clip.
EngineGraphics::~EngineGraphics()
{
    if (_clipPushed)
    {
        _renderer.PopClip();
    }
}

void EngineGraphics::RegisterFont(const std::string& name, std::vector<std::uint8_t> regular,
                                  std::vector<std::uint8_t> bold)
{
    _fonts[name] = {Engine::Font::ShareBytes(regular), Engine::Font::ShareBytes(bold)};
    // Drops the opened fonts of this name, so the next use reads the new bytes. This also clears
    // entries made while the name was unknown and another font stood in for it.
    std::erase_if(_opened, [&](const auto& entry) { return std::get<0>(entry.first) == name; });
}

TexturePtr EngineGraphics::LoadTexture(const std::vector<std::uint8_t>& png)
{
    auto texture = Engine::Texture::LoadFromMemory(png);
    if (!texture)
    {
        return nullptr;
    }
    return std::make_shared<EngineTexture>(std::move(texture));
}

TexturePtr EngineGraphics::LoadPicture(const std::vector<std::uint8_t>& png,
                                       std::function<std::optional<std::vector<std::uint8_t>>()> source)
{
    auto texture = Engine::Texture::LoadFromMemory(png);
    if (!texture)
    {
        return nullptr;
    }
    // An empty function is not passed on. The source has to be set before the texture is moved
    // into its wrapper.
    if (source)
    {
        texture->SetPixelSource(std::move(source));
    }
    return std::make_shared<EngineTexture>(std::move(texture));
}

void EngineGraphics::DrawQuad(const ITexture& texture, const QuadCommand& quad)
{
    // Only textures made for this renderer can be drawn; one from another ITexture implementation
    // is skipped silently.
    const auto* engineTexture = dynamic_cast<const EngineTexture*>(&texture);
    if (engineTexture == nullptr)
    {
        return;
    }
    // The source is rounded to whole texels, halves away from zero (10.5 becomes 11), while the
    // destination keeps its fractions.
    const Engine::RectInt source{
        static_cast<int>(std::lround(quad.source.x)), static_cast<int>(std::lround(quad.source.y)),
        static_cast<int>(std::lround(quad.source.width)), static_cast<int>(std::lround(quad.source.height))};
    const Engine::Rect destination{quad.destination.x, quad.destination.y, quad.destination.width,
                                   quad.destination.height};
    const int flip = (quad.flipX ? static_cast<int>(Engine::Flip::Horizontal) : 0) |
                     (quad.flipY ? static_cast<int>(Engine::Flip::Vertical) : 0);
    // The pivot is the middle of the quad, matching DrawContext, which computes the destination
    // around the transformed centre.
    _renderer.DrawTexture(engineTexture->Get(), source, destination, ToEngine(quad.color), quad.rotation,
                          {0.5f, 0.5f}, static_cast<Engine::Flip>(flip));
}

void EngineGraphics::FillRect(const Rect& destination, float /*rotation*/, Color color)
{
    _renderer.FillRect({destination.x, destination.y, destination.width, destination.height},
                       ToEngine(color));
}

std::shared_ptr<Engine::Font> EngineGraphics::FontFor(const FontFace& face)
{
    const auto key = std::make_tuple(face.font, face.bold, face.size);
    if (auto it = _opened.find(key); it != _opened.end())
    {
        return it->second;
    }
    auto fonts = _fonts.find(face.font);
    if (fonts == _fonts.end() && !_fonts.empty())
    {
        fonts = _fonts.begin(); // an unknown name falls back to the first font
    }
    std::shared_ptr<Engine::Font> font;
    if (fonts != _fonts.end())
    {
        // A font registered without bold data uses its regular bytes for bold text.
        const auto& bytes =
            face.bold && !fonts->second.bold->empty() ? fonts->second.bold : fonts->second.regular;
        font = Engine::Font::LoadShared(bytes, face.size);
    }
    // A null result is cached as well, so a face that could not be opened is not tried again until
    // its name is registered anew.
    _opened[key] = font;
    return font;
}

Vec2 EngineGraphics::MeasureText(const FontFace& face, std::string_view text)
{
    const auto font = FontFor(face);
    if (!font)
    {
        // Without a font the size is an estimate: half the font size for each byte and 1.2 times
        // it in height, so "abcd" at size 20 measures 40 by 24. A character of several UTF-8 bytes
        // counts several times.
        return {static_cast<float>(text.size()) * face.size * 0.5f, face.size * 1.2f};
    }
    const Engine::Vector2Int size = _renderer.MeasureText(*font, text);
    // At least one line high, so empty text keeps the height of a line.
    return {static_cast<float>(size.x), static_cast<float>(std::max(size.y, font->LineHeight()))};
}

void EngineGraphics::DrawText(const FontFace& face, std::string_view text, Vec2 topLeft, Color color)
{
    if (const auto font = FontFor(face))
    {
        // Whole pixels keep the glyphs from being blurred by sampling between texels.
        _renderer.DrawText(*font, text, {std::round(topLeft.x), std::round(topLeft.y)}, ToEngine(color));
    }
}

void EngineGraphics::DrawOutlinedText(const FontFace& face, std::string_view text, Vec2 topLeft, Color color,
                                      std::span<const Vec2> outlineOffsets, Color outlineColor)
{
    const auto font = FontFor(face);
    // The single texture is used only when both colours are fully opaque. With translucent colours
    // the overlapping copies blend with each other, which one texture drawn with one alpha would
    // not reproduce. More than 16 offsets, plain drawing or a missing font also take the base
    // class's way.
    if (!font || color.a != 255 || outlineColor.a != 255 || outlineOffsets.size() > 16 ||
        _renderer.PlainDrawing())
    {
        IGraphics::DrawOutlinedText(face, text, topLeft, color, outlineOffsets, outlineColor);
        return;
    }
    // Each copy lands where DrawText would put it: its own corner rounded to whole pixels.
    const Vec2 at{std::round(topLeft.x), std::round(topLeft.y)};
    std::vector<Engine::Vector2Int> offsets;
    for (const Vec2& offset : outlineOffsets)
    {
        // Rounds the sum and not the offset alone. With a corner at 10.4 and an offset of 0.3 the
        // copy lands on 11 and the text on 10, so the offset is 1, where rounding 0.3 would give
        // 0.
        offsets.push_back({static_cast<int>(std::round(topLeft.x + offset.x) - at.x),
                           static_cast<int>(std::round(topLeft.y + offset.y) - at.y)});
    }
    Engine::Vector2Int origin;
    const auto texture =
        _renderer.OutlinedTextTexture(*font, text, {color.r, color.g, color.b, 255},
                                      {outlineColor.r, outlineColor.g, outlineColor.b, 255}, offsets, origin);
    // When the renderer supplies no texture, the text is still drawn through the base class.
    if (texture == nullptr)
    {
        IGraphics::DrawOutlinedText(face, text, topLeft, color, outlineOffsets, outlineColor);
        return;
    }
    _renderer.DrawTexture(
        *texture, Engine::RectInt{},
        Engine::Rect{at.x + static_cast<float>(origin.x), at.y + static_cast<float>(origin.y),
                     static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
}

void EngineGraphics::SetClip(const std::optional<Rect>& clip)
{
    // The old clip is popped before a new one is pushed, so clips replace each other and do not
    // nest here. An empty `clip` just removes the current one.
    if (_clipPushed)
    {
        _renderer.PopClip();
        _clipPushed = false;
    }
    if (clip)
    {
        _renderer.PushClip({static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
                            static_cast<int>(std::ceil(clip->width)),
                            static_cast<int>(std::ceil(clip->height))});
        _clipPushed = true;
    }
}

} // namespace Gui
