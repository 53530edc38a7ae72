// A path through control points, walked at constant speed: straight segments or a Catmull-Rom
// spline sampled into short straight pieces.
#pragma once

#include "tween/TweenValue.h"

#include <cstddef>
#include <vector>

namespace Tween
{

// How a path joins its control points.
enum class PathType
{
    Linear,
    CatmullRom,
};

// The polyline of a path. A Catmull-Rom path passes through every control point; each segment
// between two control points is sampled at `SamplesPerSegment` equal parameter steps (the ends
// of the path are extended by reflecting the neighbouring point). Walking is by arc length, so
// a tween along the path moves at constant speed before its ease.
class PathCurve
{
public:
    static constexpr int SamplesPerSegment = 10;

    // `points` are the control points, of which the first `size` components are used (1 to 4).
    // An empty list makes a path that stays at the origin; a single point a path of length 0.
    PathCurve(std::vector<Components> points, int size, PathType type);

    // The point at the given fraction of the path's length (clamped to 0..1); exactly the first
    // control point at 0 and exactly the last at 1.
    Components PointAt(float fraction) const;

    // The path's total length.
    float Length() const { return _distances.empty() ? 0.0f : _distances.back(); }

    // The fraction of the length at which control point `index` lies (0 for a path of length 0).
    float ControlPointFraction(std::size_t index) const;

    // The number of polyline points (control points included).
    std::size_t SampleCount() const { return _samples.size(); }

private:
    int _size;
    std::vector<Components> _samples;
    std::vector<float> _distances;
    std::vector<std::size_t> _controlSamples;
};

} // namespace Tween
