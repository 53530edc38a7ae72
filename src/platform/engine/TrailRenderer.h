// A fading trail behind a moving object.
#pragma once

#include "engine/Drawable.h"
#include "engine/Math.h"

#include <deque>
#include <memory>

namespace Engine
{

class Texture;

// Remembers where its object was during the last Time seconds (one point per frame while it
// emits) and draws the texture along that path, Width wide at the object and WidthEnd at the
// oldest point, tinted from Color to ColorEnd. Turning emission off keeps the path fading out;
// Clear forgets it (a pooled object moved far away should not draw a streak).
class TrailRenderer : public Drawable
{
public:
    TrailRenderer() = default;
    // Copies the settings, not the path.
    TrailRenderer(const TrailRenderer& other);

    std::shared_ptr<Texture> texture;
    float time = 0.3f;
    float width = 0.3f;
    float widthEnd = 0;
    Color color = Color::White();
    Color colorEnd = Color{1, 1, 1, 0};

    bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }
    void Clear() { _points.clear(); }
    std::size_t PointCount() const { return _points.size(); }

    void Draw(Renderer& renderer, const Camera& camera) override;
    std::optional<Rect> ScreenRect(const Camera& camera, Renderer& renderer) const override;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<TrailRenderer>(*this); }

protected:
    void LateUpdate() override;
    void OnEnable() override { Clear(); }

private:
    struct Point
    {
        Vector3 position;
        double born = 0;
    };

    std::deque<Point> _points;
    double _now = 0;
    bool _emitting = true;
};

} // namespace Engine
