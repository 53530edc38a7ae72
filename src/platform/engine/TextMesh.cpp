// A line or a few lines of text placed in the world.
#include "engine/TextMesh.h"

#include "engine/Camera.h"
#include "engine/Font.h"
#include "engine/GameObject.h"
#include "engine/Texture.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

// Draws text as a single texture obtained from the renderer, scaled so that one font line has the
// wanted world height. ScreenRect repeats the same scaling and anchoring on measured text without
// asking for a texture, so the two must change together.
void TextMesh::Draw(Renderer& renderer, const Camera& camera)
{
    if (!_font || _text.empty())
    {
        return;
    }
    auto texture = renderer.TextTexture(*_font, _text, _alignment);
    if (!texture)
    {
        return;
    }
    const Transform& transform = GetTransform();
    const Vector3 scale = transform.LossyScale();
    const float lineHeight = static_cast<float>(std::max(1, _font->LineHeight()));
    // Screen pixels per texture pixel: size 0.5, scale 2, 100 pixels per unit and a line height of
    // 20 give 5. Only the y scale counts, so the text keeps its proportions under uneven scaling.
    const float pixels = _size * std::fabs(scale.y) * camera.PixelsPerUnit() / lineHeight;
    const float width = texture->Width() * pixels;
    const float height = texture->Height() * pixels;
    // Alignment also picks the horizontal anchor, so left-aligned text grows to the right of the
    // object's position.
    const float anchorX = _alignment == TextAlign::Left ? 0.0f : _alignment == TextAlign::Right ? 1.0f : 0.5f;
    const Vector2 pivot{anchorX, 0.5f};
    const Vector3 screen = camera.WorldToScreenPoint(transform.Position());
    const float top = renderer.ScreenSize().y - screen.y;
    const Rect destination{screen.x - pivot.x * width, top - pivot.y * height, width, height};
    renderer.DrawTexture(*texture, RectInt{}, destination, _color, -transform.WorldRotationZ(), pivot);
}

std::optional<Rect> TextMesh::ScreenRect(const Camera& camera, Renderer& renderer) const
{
    if (!_font || _text.empty() || _color.a <= 0.0f)
    {
        return std::nullopt;
    }
    const Vector2Int measured = renderer.MeasureText(*_font, _text);
    const Transform& transform = GetTransform();
    const Vector3 scale = transform.LossyScale();
    const float lineHeight = static_cast<float>(std::max(1, _font->LineHeight()));
    const float pixels = _size * std::fabs(scale.y) * camera.PixelsPerUnit() / lineHeight;
    const float width = static_cast<float>(measured.x) * pixels;
    const float height = static_cast<float>(measured.y) * pixels;
    const float anchorX = _alignment == TextAlign::Left ? 0.0f : _alignment == TextAlign::Right ? 1.0f : 0.5f;
    const Vector3 screen = camera.WorldToScreenPoint(transform.Position());
    // No conversion from the top here: the rectangle stays in the camera's upward y, and rotation
    // is not included.
    return Rect{screen.x - anchorX * width, screen.y - 0.5f * height, width, height};
}

} // namespace Engine
