// Drawing graphs and their hosted drawables.
#include "ui/Graph.h"

#include "ui/DrawContext.h"

#include <utility>

namespace Gui
{

// Paints an optional rectangle and then lets a hosted drawable paint over it in the same box. The
// graph does not own the drawable, so it calls HolderGone when letting go of it, here or in
// SetHosted, and empties or refills its pointer before that call.
Graph::~Graph()
{
    if (_hosted != nullptr)
    {
        std::exchange(_hosted, nullptr)->HolderGone();
    }
}

void Graph::SetHosted(IHostedDrawable* hosted)
{
    IHostedDrawable* previous = std::exchange(_hosted, hosted);
    // Setting the drawable that is already hosted is not a release, so it is not told.
    if (previous != nullptr && previous != hosted)
    {
        previous->HolderGone();
    }
}

Graph::Graph() : Object(ObjectKind::Graph) {}

void Graph::DrawRect(float lineSize, Color lineColor, Color fillColor)
{
    _shape = Shape::Rect;
    _lineSize = lineSize;
    _line = lineColor;
    _fill = fillColor;
}

void Graph::SetColor(Color color)
{
    _fill = color;
    UpdateGear(GearKind::Color);
}

void Graph::Draw(DrawContext& context)
{
    if (_shape == Shape::Rect)
    {
        context.Fill({0, 0, Width(), Height()}, _fill);
        if (_lineSize > 0.0f)
        {
            const float w = Width();
            const float h = Height();
            const float l = _lineSize;
            context.Fill({0, 0, w, l}, _line);
            context.Fill({0, h - l, w, l}, _line);
            context.Fill({0, l, l, h - 2 * l}, _line);
            context.Fill({w - l, l, l, h - 2 * l}, _line);
        }
    }
    if (_hosted != nullptr)
    {
        _hosted->DrawHosted(context, Size());
    }
}

} // namespace Gui
