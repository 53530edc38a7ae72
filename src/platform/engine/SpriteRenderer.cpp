// Sprites and the component that draws one in the world.
#include "engine/SpriteRenderer.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

#include <cmath>

namespace Engine
{
namespace
{
// Draws a sprite as one textured rectangle and reports the screen area it covers. Draw and
// ScreenRect both start from Size(), apply the world scale and the camera's pixels per unit, and
// place the pivot at the projected position. Draw measures y from the top, ScreenRect from the
// bottom, so a change to one usually needs its mirror in the other.
Flip MakeFlip(bool horizontal, bool vertical)
{
    return static_cast<Flip>((horizontal ? 1 : 0) | (vertical ? 2 : 0));
}
} // namespace

RectInt Sprite::SourceRect() const
{
    if (rect.width > 0 && rect.height > 0)
    {
        return rect;
    }
    return texture ? RectInt{0, 0, texture->Width(), texture->Height()} : RectInt{};
}

Vector2 Sprite::WorldSize() const
{
    const RectInt source = SourceRect();
    // A zero or negative density falls back to 100, which also keeps the division defined: a 200
    // pixel wide rect is then 2 units wide.
    const float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return {source.width / ppu, source.height / ppu};
}

Vector2 SpriteRenderer::Size() const
{
    return _size ? *_size : _sprite.WorldSize();
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera)
{
    if (!_sprite.texture)
    {
        return;
    }
    const Transform& transform = GetTransform();
    const Vector3 scale = transform.LossyScale();
    const Vector2 size = Size();
    const float ppu = camera.PixelsPerUnit();
    const float width = std::fabs(size.x * scale.x) * ppu;
    const float height = std::fabs(size.y * scale.y) * ppu;
    // A negative scale mirrors the image, so it cancels a set flip: flipX with scale.x of -1 draws
    // unflipped. The size above uses the absolute scale because the sign is spent here.
    const bool flipH = _flipX != (scale.x < 0);
    const bool flipV = _flipY != (scale.y < 0);
    // Pivot within the destination, measured from its top left.
    const Vector2 pivot{flipH ? 1 - _sprite.pivot.x : _sprite.pivot.x,
                        flipV ? _sprite.pivot.y : 1 - _sprite.pivot.y};
    const Vector3 screen = camera.WorldToScreenPoint(transform.Position());
    // Camera y grows upwards and the destination's grows downwards: on a 720 high screen, y 200
    // becomes 520.
    const float top = renderer.ScreenSize().y - screen.y;
    const Rect destination{screen.x - pivot.x * width, top - pivot.y * height, width, height};
    renderer.DrawTexture(*_sprite.texture, _sprite.SourceRect(), destination, _color,
                         -transform.WorldRotationZ(), pivot, MakeFlip(flipH, flipV));
}

std::optional<Rect> SpriteRenderer::ScreenRect(const Camera& camera, Renderer& /*renderer*/) const
{
    // A fully transparent sprite has no rectangle either, though Draw would still submit it.
    if (!_sprite.texture || _color.a <= 0.0f)
    {
        return std::nullopt;
    }
    const Transform& transform = GetTransform();
    const Vector3 scale = transform.LossyScale();
    const Vector2 size = Size();
    const float ppu = camera.PixelsPerUnit();
    const float width = std::fabs(size.x * scale.x) * ppu;
    const float height = std::fabs(size.y * scale.y) * ppu;
    const bool flipH = _flipX != (scale.x < 0);
    const bool flipV = _flipY != (scale.y < 0);
    const Vector2 pivot{flipH ? 1 - _sprite.pivot.x : _sprite.pivot.x,
                        flipV ? 1 - _sprite.pivot.y : _sprite.pivot.y};
    const Vector3 screen = camera.WorldToScreenPoint(transform.Position());
    return Rect{screen.x - pivot.x * width, screen.y - pivot.y * height, width, height};
}

} // namespace Engine
