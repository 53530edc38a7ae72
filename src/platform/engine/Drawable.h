// The base of components that cameras draw: sprites, text meshes and other layers' visuals.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <optional>
#include <string>

namespace Engine
{

class Camera;
class Renderer;
class SceneDump;

// Something a camera draws when the object's layer is in its culling mask. Within one camera,
// drawables are drawn by rising SortingLayer, then rising SortingOrder, then scene order. Other
// layers (the UI toolkit's root) derive from it and draw through the Renderer directly.
class Drawable : public Component
{
public:
    int SortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(int layer) { _sortingLayer = layer; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    // Draws for `camera`; called only while the component is active and enabled.
    virtual void Draw(Renderer& renderer, const Camera& camera) = 0;

    // For the scene dump: the screen rectangle (pixels, origin at the bottom left) that Draw would
    // cover for `camera`, or none when it would draw nothing (no image, fully transparent).
    virtual std::optional<Rect> ScreenRect(const Camera& /*camera*/, Renderer& /*renderer*/) const
    {
        return std::nullopt;
    }
    // For the scene dump: the text this drawable shows; empty when none.
    virtual std::string ShownText() const { return {}; }
    // For the scene dump: drawables that draw a tree of their own (the UI) add its visible
    // objects here; called while the camera that sees this drawable is dumped.
    virtual void AddToDump(SceneDump& /*dump*/, Renderer& /*renderer*/) const {}

protected:
    Drawable() = default;
    Drawable(const Drawable& other)
        : Component(other, 0), _sortingLayer(other._sortingLayer), _sortingOrder(other._sortingOrder)
    {
    }

private:
    int _sortingLayer = 0;
    int _sortingOrder = 0;
};

} // namespace Engine
