// A graph: a filled or outlined rectangle, an invisible hit area, or the host of an engine object.
#pragma once

#include "ui/Object.h"

namespace Gui
{

struct DrawContext;

// Something drawn by another layer at a graph's place (a particle effect, a skeletal animation).
class IHostedDrawable
{
public:
    virtual ~IHostedDrawable() = default;
    // Draws at the graph's box; `context.transform` maps the graph's box space to screen pixels.
    virtual void DrawHosted(DrawContext& context, Vec2 size) = 0;
    // The graph no longer holds this drawable: it was freed, or another drawable (or none) took
    // its place. The drawable must not reach the graph afterwards.
    virtual void HolderGone() {}
};

// Draws its shape under its children-less box. An empty graph draws nothing but still takes hits, which
// makes it a hit area. A hosted drawable is drawn after the shape.
class Graph : public Object
{
public:
    enum class Shape
    {
        Empty,
        Rect,
    };

    Graph();
    // Tells the hosted drawable it is gone (HolderGone).
    ~Graph() override;
    Graph(const Graph&) = delete;
    Graph& operator=(const Graph&) = delete;

    Shape GetShape() const { return _shape; }
    // A rectangle with a fill and an optional outline of `lineSize` pixels.
    void DrawRect(float lineSize, Color lineColor, Color fillColor);
    void SetShape(Shape shape) { _shape = shape; }
    // The fill colour.
    Color GetColor() const override { return _fill; }
    void SetColor(Color color) override;

    // The drawable drawn after the shape, not owned; null removes it. The one it replaces is told
    // (HolderGone), as the last one is when the graph is freed.
    void SetHosted(IHostedDrawable* hosted);
    IHostedDrawable* Hosted() const { return _hosted; }

    void Draw(DrawContext& context) override;

private:
    Shape _shape = Shape::Empty;
    float _lineSize = 0.0f;
    Color _line = Color::Black();
    Color _fill = Color::White();
    IHostedDrawable* _hosted = nullptr;
};

} // namespace Gui
