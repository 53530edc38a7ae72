// Small value types of the engine: vectors, colours, rectangles and 4 x 4 matrices.
#pragma once

#include <cmath>
#include <cstdint>

namespace Engine
{

// A 2-D vector of floats.
struct Vector2
{
    float x = 0;
    float y = 0;

    friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vector2 a, Vector2 b) = default;
};

// A 2-D vector of ints (pixel sizes and positions).
struct Vector2Int
{
    int x = 0;
    int y = 0;

    friend bool operator==(Vector2Int a, Vector2Int b) = default;
};

// A 3-D vector of floats; scene positions are 3-D, the drawing is 2-D.
struct Vector3
{
    float x = 0;
    float y = 0;
    float z = 0;

    static constexpr Vector3 One() { return {1, 1, 1}; }
    friend Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend bool operator==(Vector3 a, Vector3 b) = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

// A colour with straight (not premultiplied) alpha, each channel from 0 to 1.
struct Color
{
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    friend bool operator==(Color a, Color b) = default;
};

// A colour of 8-bit channels, as stored in textures.
struct Color32
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    friend bool operator==(Color32 a, Color32 b) = default;
};

// Converts a colour to 8-bit channels, rounding and clamping each channel.
Color32 ToColor32(Color color);

// A rectangle of floats: x, y is its corner with the smallest coordinates.
struct Rect
{
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    friend bool operator==(const Rect& a, const Rect& b) = default;
};

// A rectangle of whole pixels.
struct RectInt
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const RectInt& a, const RectInt& b) = default;
};

// The overlap of two pixel rectangles (empty, width or height 0, when they do not meet).
RectInt Intersect(const RectInt& a, const RectInt& b);

// A 4 x 4 matrix of floats, column-major (m[column * 4 + row]), acting on column vectors.
struct Matrix4x4
{
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 Identity() { return {}; }
    // Translation * rotation * scale; the rotation turns about z, then x, then y, by degrees.
    static Matrix4x4 TRS(Vector3 position, Vector3 eulerDegrees, Vector3 scale);

    float At(int row, int column) const { return m[column * 4 + row]; }
    Vector3 MultiplyPoint(Vector3 p) const;
    Vector3 MultiplyVector(Vector3 v) const;
    // The general inverse; a singular matrix gives the identity.
    Matrix4x4 Inverse() const;
    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
};

} // namespace Engine
