// Sprites and the component that draws one in the world.
#pragma once

#include "engine/Drawable.h"
#include "engine/Math.h"

#include <memory>
#include <optional>

namespace Engine
{

class Texture;

// A part of a texture shown in the world: `rect` in texture pixels from the top left (empty: the
// whole texture), `pivot` the point of the rect placed at the object's position (0..1 from the
// bottom left, (0.5, 0.5) its centre), and `pixelsPerUnit` texture pixels per world unit.
struct Sprite
{
    std::shared_ptr<Texture> texture;
    RectInt rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    // The rect actually used (the whole texture when `rect` is empty).
    RectInt SourceRect() const;
    // The sprite's size in world units.
    Vector2 WorldSize() const;
};

// How a sprite fills its area.
enum class SpriteDrawMode
{
    // The sprite's own size, or `Size` when one is set, scaled by the object's transform.
    Simple,
};

// Draws a sprite at its object's position, turned by its world z rotation and scaled by its world
// scale, tinted by Color (alpha blends). Nothing is drawn without a texture.
class SpriteRenderer : public Drawable
{
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite sprite) : _sprite(std::move(sprite)) {}
    SpriteRenderer(const SpriteRenderer& other) = default;

    const Sprite& GetSprite() const { return _sprite; }
    void SetSprite(Sprite sprite) { _sprite = std::move(sprite); }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }
    SpriteDrawMode DrawMode() const { return SpriteDrawMode::Simple; }
    // The drawn size in world units before the transform's scale; the sprite's own size when unset.
    Vector2 Size() const;
    void SetSize(std::optional<Vector2> size) { _size = size; }

    void Draw(Renderer& renderer, const Camera& camera) override;
    std::optional<Rect> ScreenRect(const Camera& camera, Renderer& renderer) const override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<SpriteRenderer>(*this); }

private:
    Sprite _sprite;
    Color _color = Color::White();
    bool _flipX = false;
    bool _flipY = false;
    std::optional<Vector2> _size;
};

} // namespace Engine
