// A line or a few lines of text placed in the world.
#pragma once

#include "engine/Drawable.h"
#include "engine/Math.h"
#include "engine/Renderer.h"

#include <memory>
#include <string>

namespace Engine
{

class Font;

// Draws Text with Font at its object's position: one line is Size world units high (times the
// object's world scale), lines are aligned by Alignment, and the object's position is the middle
// of the text's left edge, centre or right edge for Left, Center and Right. Tinted by Color (its
// alpha blends); turned by the world z rotation. Nothing is drawn without a font or with no text.
class TextMesh : public Drawable
{
public:
    TextMesh() = default;
    TextMesh(const TextMesh& other) = default;

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    const std::shared_ptr<Font>& GetFont() const { return _font; }
    void SetFont(std::shared_ptr<Font> font) { _font = std::move(font); }
    float Size() const { return _size; }
    void SetSize(float worldHeight) { _size = worldHeight; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }
    TextAlign Alignment() const { return _alignment; }
    void SetAlignment(TextAlign alignment) { _alignment = alignment; }

    void Draw(Renderer& renderer, const Camera& camera) override;
    std::optional<Rect> ScreenRect(const Camera& camera, Renderer& renderer) const override;
    std::string ShownText() const override { return _color.a > 0 ? _text : std::string(); }
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TextMesh>(*this); }

private:
    std::string _text;
    std::shared_ptr<Font> _font;
    float _size = 1;
    Color _color = Color::White();
    TextAlign _alignment = TextAlign::Center;
};

} // namespace Engine
