// Small value types of the UI toolkit: points, rectangles, colours and 2-D affine transforms.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Gui
{

// A point or a size in UI units (or pixels where a function says so).
struct Vec2
{
    float x = 0.0f;
    float y = 0.0f;

    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    bool operator==(const Vec2&) const = default;
};

// An axis-aligned box: top-left corner and size; y grows downward.
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

// An 8-bit RGBA colour.
struct Color
{
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    bool operator==(const Color&) const = default;

    // Parses "#RRGGBB" or "#AARRGGBB"; nothing for any other text.
    static std::optional<Color> Parse(std::string_view text);
    // Multiplies two colours channel by channel.
    Color Modulate(Color o) const;
    static Color White() { return {255, 255, 255, 255}; }
    static Color Black() { return {0, 0, 0, 255}; }
};

// A 2-D affine transform: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine
{
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this * o: first o, then this.
    Affine operator*(const Affine& o) const;
    // The inverse; the identity for a degenerate transform (scale 0).
    Affine Inverse() const;
    // Flattens some axis to nothing (no inverse).
    bool Singular() const { return std::fabs(a * d - b * c) < 1e-12f; }
    // Length of the transformed unit x and y axes.
    float ScaleX() const;
    float ScaleY() const;
    // Rotation of the x axis in degrees, clockwise on screen (y down).
    float RotationDegrees() const;

    static Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Affine Rotate(float degrees);
};

} // namespace Gui
