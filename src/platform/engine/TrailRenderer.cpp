// Trails: the remembered path and its drawing.
#include "engine/TrailRenderer.h"

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

// Keeps a queue of timed positions and draws the path as a row of overlapping square stamps.
// LateUpdate adds the current position and drops expired ones; Draw and ScreenRect then work from
// that queue, and Draw takes ages from the time LateUpdate stored. A copy starts with an empty
// queue, so a clone does not inherit the original's path.
TrailRenderer::TrailRenderer(const TrailRenderer& other)
    : Drawable(other), texture(other.texture), time(other.time), width(other.width), widthEnd(other.widthEnd),
      color(other.color), colorEnd(other.colorEnd), _emitting(other._emitting)
{
}

void TrailRenderer::LateUpdate()
{
    _now = GetApplication().GetTime().TimeSinceStart();
    if (_emitting)
    {
        const Vector3 position = GetTransform().Position();
        // An object at rest adds no points, so its trail shrinks away as the old ones expire.
        if (_points.empty() || (_points.back().position - position).Length() > 1e-4f)
        {
            _points.push_back({position, _now});
        }
    }
    // Points are added in time order, so the oldest is at the front and the loop can stop at the
    // first one still young enough.
    while (!_points.empty() && _now - _points.front().born > time)
    {
        _points.pop_front();
    }
}

void TrailRenderer::Draw(Renderer& renderer, const Camera& camera)
{
    // A path needs two points to form a segment, and a positive time is needed as the divisor for
    // age below.
    if (!texture || _points.size() < 2 || time <= 0)
    {
        return;
    }
    const float ppu = camera.PixelsPerUnit();
    const float screenHeight = static_cast<float>(renderer.ScreenSize().y);
    // Stamps along each segment, close enough to read as one band.
    for (std::size_t i = 1; i < _points.size(); ++i)
    {
        const Point& from = _points[i - 1];
        const Point& to = _points[i];
        const float length = (to.position - from.position).Length() * ppu;
        // About one stamp per 3 screen pixels: a 30 pixel segment gets 10. At least one keeps very
        // short segments from vanishing.
        const int steps = std::max(1, static_cast<int>(length / 3.0f));
        for (int s = 0; s < steps; ++s)
        {
            // f stays below 1, so a joint between two segments is stamped once, by the later
            // segment.
            const float f = static_cast<float>(s) / static_cast<float>(steps);
            const Vector3 at = from.position + (to.position - from.position) * f;
            const double born = from.born + (to.born - from.born) * f;
            // Age runs from 0 when new to 1 at expiry and blends both size and colour. With widths
            // 0.3 and 0, age 0.5 gives 0.15 units.
            const float age = std::clamp(static_cast<float>((_now - born) / time), 0.0f, 1.0f);
            const float size = (width + (widthEnd - width) * age) * ppu;
            const Color tint{color.r + (colorEnd.r - color.r) * age, color.g + (colorEnd.g - color.g) * age,
                             color.b + (colorEnd.b - color.b) * age, color.a + (colorEnd.a - color.a) * age};
            if (size <= 0 || tint.a <= 0)
            {
                continue;
            }
            const Vector3 screen = camera.WorldToScreenPoint(at);
            renderer.DrawTexture(*texture, RectInt{},
                                 Rect{screen.x - size / 2, screenHeight - screen.y - size / 2, size, size},
                                 tint);
        }
    }
}

std::optional<Rect> TrailRenderer::ScreenRect(const Camera& camera, Renderer& /*renderer*/) const
{
    if (!texture || _points.size() < 2)
    {
        return std::nullopt;
    }
    const float half = width * camera.PixelsPerUnit() / 2;
    // Starts inside out, so the first point replaces all four bounds.
    float left = 1e30f, bottom = 1e30f, right = -1e30f, top = -1e30f;
    for (const Point& point : _points)
    {
        const Vector3 screen = camera.WorldToScreenPoint(point.position);
        left = std::min(left, screen.x - half);
        right = std::max(right, screen.x + half);
        bottom = std::min(bottom, screen.y - half);
        top = std::max(top, screen.y + half);
    }
    return Rect{left, bottom, right - left, top - bottom};
}

} // namespace Engine
