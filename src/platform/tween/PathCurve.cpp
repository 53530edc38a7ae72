// Sampling and arc-length walking of tween paths.
#include "tween/PathCurve.h"

#include <algorithm>
#include <cmath>

namespace Tween
{

namespace
{

// Evaluates the spline piece between p1 and p2: t = 0 gives p1 and t = 1 gives p2, while p0 and p3
// only shape the tangents.
Components CatmullRom(const Components& p0, const Components& p1, const Components& p2, const Components& p3,
                      float t, int size)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    Components out{};
    for (int i = 0; i < size; ++i)
    {
        out[i] = 0.5f * (2.0f * p1[i] + (p2[i] - p0[i]) * t +
                         (2.0f * p0[i] - 5.0f * p1[i] + 4.0f * p2[i] - p3[i]) * t2 +
                         (3.0f * p1[i] - p0[i] - 3.0f * p2[i] + p3[i]) * t3);
    }
    return out;
}

// Mirrors `other` through `around` to stand in for the missing neighbour at a path end: around 4
// and other 1 give 7.
Components Reflect(const Components& around, const Components& other, int size)
{
    Components out{};
    for (int i = 0; i < size; ++i)
    {
        out[i] = 2.0f * around[i] - other[i];
    }
    return out;
}

float Distance(const Components& a, const Components& b, int size)
{
    float sum = 0.0f;
    for (int i = 0; i < size; ++i)
    {
        const float d = b[i] - a[i];
        sum += d * d;
    }
    return std::sqrt(sum);
}

} // namespace

PathCurve::PathCurve(std::vector<Components> points, int size, PathType type) : _size(std::clamp(size, 1, 4))
{
    // Guarantees at least one sample, which PointAt relies on when it calls front() and back().
    if (points.empty())
    {
        points.push_back(Components{});
    }
    const std::size_t count = points.size();
    _samples.push_back(points[0]);
    _controlSamples.push_back(0);
    for (std::size_t seg = 0; seg + 1 < count; ++seg)
    {
        if (type == PathType::CatmullRom)
        {
            const Components before = seg == 0 ? Reflect(points[0], points[1], _size) : points[seg - 1];
            const Components after =
                seg + 2 < count ? points[seg + 2] : Reflect(points[count - 1], points[count - 2], _size);
            // Only the inner steps are computed; the segment's end is pushed below as the control
            // point itself, free of rounding. Three control points thus give 21 samples, with the
            // control points at indices 0, 10 and 20.
            for (int j = 1; j < SamplesPerSegment; ++j)
            {
                const float t = static_cast<float>(j) / static_cast<float>(SamplesPerSegment);
                _samples.push_back(CatmullRom(before, points[seg], points[seg + 1], after, t, _size));
            }
        }
        _samples.push_back(points[seg + 1]);
        _controlSamples.push_back(_samples.size() - 1);
    }
    // Running length up to each sample, parallel to _samples and never decreasing, as the binary
    // search in PointAt needs.
    _distances.reserve(_samples.size());
    _distances.push_back(0.0f);
    for (std::size_t i = 1; i < _samples.size(); ++i)
    {
        _distances.push_back(_distances.back() + Distance(_samples[i - 1], _samples[i], _size));
    }
}

Components PathCurve::PointAt(float fraction) const
{
    const float length = Length();
    if (fraction <= 0.0f)
    {
        return _samples.front();
    }
    if (fraction >= 1.0f || length <= 0.0f)
    {
        return _samples.back();
    }
    const float distance = fraction * length;
    // Finds the first sample strictly beyond `distance`. As _distances starts at 0, `hi` is at
    // least 1 and `lo` cannot wrap. With distances 0, 3, 7 and fraction 0.5, distance is 3.5, hi
    // is 2, lo is 1 and u is 0.5 / 4 = 0.125. Samples at equal distances, from repeated points,
    // are stepped over.
    const auto it = std::upper_bound(_distances.begin(), _distances.end(), distance);
    if (it == _distances.end())
    {
        return _samples.back();
    }
    const std::size_t hi = static_cast<std::size_t>(it - _distances.begin());
    const std::size_t lo = hi - 1;
    const float span = _distances[hi] - _distances[lo];
    const float u = span > 0.0f ? (distance - _distances[lo]) / span : 0.0f;
    Components out{};
    for (int i = 0; i < _size; ++i)
    {
        out[i] = _samples[lo][i] + (_samples[hi][i] - _samples[lo][i]) * u;
    }
    return out;
}

float PathCurve::ControlPointFraction(std::size_t index) const
{
    const float length = Length();
    // An index past the last control point gives 1 even on a path of length 0; the length test
    // also keeps the division below from dividing by 0.
    if (length <= 0.0f || index >= _controlSamples.size())
    {
        return index >= _controlSamples.size() ? 1.0f : 0.0f;
    }
    return _distances[_controlSamples[index]] / length;
}

} // namespace Tween
