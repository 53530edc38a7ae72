// The value types a tween can animate, and how any other type is taken apart into floats.
#pragma once

#include <array>
#include <type_traits>

namespace Tween
{

// A 2-D point or vector.
struct Vec2
{
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const Vec2&) const = default;
};

// A 3-D point or vector (also Euler angles in degrees).
struct Vec3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    bool operator==(const Vec3&) const = default;
};

// A colour with red, green, blue and alpha from 0 to 1.
struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;
    bool operator==(const Color&) const = default;
};

// The components of an animated value: up to four floats, of which a tween uses `Size`.
using Components = std::array<float, 4>;

// How a value type maps to floats: `Size` components, `Write` puts them into the array and
// `Read` builds the value back. Defined here for float and for every type with public float
// members x, y (and z), or r, g, b, a, so the engine's and the UI toolkit's own vector and
// colour types work as they are; specialise it for anything else.
template <class T, class = void> struct TweenValue;

template <> struct TweenValue<float>
{
    static constexpr int Size = 1;
    static void Write(float v, Components& out) { out[0] = v; }
    static float Read(const Components& in) { return in[0]; }
};

template <class T>
concept HasXY = requires(T v)
{
    v.x = 0.0f;
    v.y = 0.0f;
};
template <class T>
concept HasXYZ = HasXY<T> && requires(T v)
{
    v.z = 0.0f;
};
template <class T>
concept HasRGBA = requires(T v)
{
    v.r = 0.0f;
    v.g = 0.0f;
    v.b = 0.0f;
    v.a = 0.0f;
};

template <class T> struct TweenValue<T, std::enable_if_t<HasXY<T> && !HasXYZ<T>>>
{
    static constexpr int Size = 2;
    static void Write(const T& v, Components& out)
    {
        out[0] = v.x;
        out[1] = v.y;
    }
    static T Read(const Components& in)
    {
        T v{};
        v.x = in[0];
        v.y = in[1];
        return v;
    }
};

template <class T> struct TweenValue<T, std::enable_if_t<HasXYZ<T>>>
{
    static constexpr int Size = 3;
    static void Write(const T& v, Components& out)
    {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    }
    static T Read(const Components& in)
    {
        T v{};
        v.x = in[0];
        v.y = in[1];
        v.z = in[2];
        return v;
    }
};

template <class T> struct TweenValue<T, std::enable_if_t<HasRGBA<T>>>
{
    static constexpr int Size = 4;
    static void Write(const T& v, Components& out)
    {
        out[0] = v.r;
        out[1] = v.g;
        out[2] = v.b;
        out[3] = v.a;
    }
    static T Read(const Components& in)
    {
        T v{};
        v.r = in[0];
        v.g = in[1];
        v.b = in[2];
        v.a = in[3];
        return v;
    }
};

} // namespace Tween
