// The toolkit's drawing interface on top of the engine's renderer, with fonts by name at any size.
#pragma once

#include "ui/Graphics.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{
class Font;
class Renderer;
class Texture;
} // namespace Engine

namespace Gui
{

// A texture of the engine.
class EngineTexture : public ITexture
{
public:
    explicit EngineTexture(std::shared_ptr<Engine::Texture> texture) : _texture(std::move(texture)) {}
    int Width() const override;
    int Height() const override;
    const Engine::Texture& Get() const { return *_texture; }

private:
    std::shared_ptr<Engine::Texture> _texture;
};

// Draws through an Engine::Renderer. Fonts are registered by name with the bytes of their regular and
// bold faces and opened at each pixel size on first use. Rotated rectangle fills are drawn unrotated.
class EngineGraphics : public IGraphics
{
public:
    explicit EngineGraphics(Engine::Renderer& renderer) : _renderer(renderer) {}
    ~EngineGraphics() override;

    // Registers a font; `bold` may be empty (the regular face is used for bold runs).
    void RegisterFont(const std::string& name, std::vector<std::uint8_t> regular,
                      std::vector<std::uint8_t> bold);
    bool HasFont(const std::string& name) const { return _fonts.count(name) != 0; }

    TexturePtr LoadTexture(const std::vector<std::uint8_t>& png) override;
    TexturePtr LoadPicture(const std::vector<std::uint8_t>& png,
                           std::function<std::optional<std::vector<std::uint8_t>>()> source) override;
    void DrawQuad(const ITexture& texture, const QuadCommand& quad) override;
    void FillRect(const Rect& destination, float rotation, Color color) override;
    Vec2 MeasureText(const FontFace& face, std::string_view text) override;
    void DrawText(const FontFace& face, std::string_view text, Vec2 topLeft, Color color) override;
    // Fully opaque colours: one image of the text with its outline, made once and kept with the
    // renderer's text images; otherwise (or while the renderer draws plainly) every copy as it comes.
    void DrawOutlinedText(const FontFace& face, std::string_view text, Vec2 topLeft, Color color,
                          std::span<const Vec2> outlineOffsets, Color outlineColor) override;
    void SetClip(const std::optional<Rect>& clip) override;

    // The renderer drawn through, for hosted engine drawables (Graph::SetHosted).
    Engine::Renderer& GetRenderer() const { return _renderer; }

private:
    std::shared_ptr<Engine::Font> FontFor(const FontFace& face);

    struct FontBytes
    {
        std::shared_ptr<const std::vector<std::uint8_t>> regular;
        std::shared_ptr<const std::vector<std::uint8_t>> bold;
    };
    Engine::Renderer& _renderer;
    std::map<std::string, FontBytes> _fonts;
    std::map<std::tuple<std::string, bool, int>, std::shared_ptr<Engine::Font>> _opened;
    bool _clipPushed = false;
};

} // namespace Gui
