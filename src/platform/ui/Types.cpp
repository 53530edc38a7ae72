// Colour parsing and affine transform arithmetic.
#include "ui/Types.h"

#include <cmath>

namespace Gui
{

namespace
{

// Turns "#" hex text into colours, tints one colour by another, and composes, inverts and reads
// back 2-D affine transforms. The functions keep no shared state: each builds a new value from its
// inputs. Parse takes its digits from HexDigit, whose -1 for a non-hex character makes the whole
// parse fail.
int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
    {
        return ch - '0';
    }
    if (ch >= 'a' && ch <= 'f')
    {
        return ch - 'a' + 10;
    }
    if (ch >= 'A' && ch <= 'F')
    {
        return ch - 'A' + 10;
    }
    return -1;
}

} // namespace

std::optional<Color> Color::Parse(std::string_view text)
{
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9))
    {
        return std::nullopt;
    }
    std::uint8_t bytes[4] = {};
    // Two digits make one byte, so 7 characters give 3 bytes and 9 give 4.
    const std::size_t count = (text.size() - 1) / 2;
    for (std::size_t i = 0; i < count; ++i)
    {
        const int hi = HexDigit(text[1 + i * 2]);
        const int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0)
        {
            return std::nullopt;
        }
        bytes[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    if (count == 3)
    {
        return Color{bytes[0], bytes[1], bytes[2], 255};
    }
    // With four bytes alpha comes first: "#80FF0000" reads as 128, 255, 0, 0 and becomes red 255
    // with alpha 128.
    return Color{bytes[1], bytes[2], bytes[3], bytes[0]};
}

Color Color::Modulate(Color o) const
{
    // Adding 127 rounds to the nearest value: 10 and 20 give 327 / 255 = 1, where plain division
    // would give 0. The product is computed as int, so it can't overflow a byte.
    auto mul = [](std::uint8_t x, std::uint8_t y) { return static_cast<std::uint8_t>((x * y + 127) / 255); };
    return {mul(r, o.r), mul(g, o.g), mul(b, o.b), mul(a, o.a)};
}

Affine Affine::operator*(const Affine& o) const
{
    // The translation of `o` passes through this linear part before tx and ty are added: Scale(2,
    // 2) * Translate(5, 0) has tx 10.
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::Inverse() const
{
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f)
    {
        return {};
    }
    const float inv = 1.0f / det;
    Affine r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    // The inverted linear part must carry the old offset back to zero: scale 2 with tx 10 gives
    // 0.5 and -5.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

float Affine::ScaleX() const
{
    return std::sqrt(a * a + b * b);
}

float Affine::ScaleY() const
{
    return std::sqrt(c * c + d * d);
}

float Affine::RotationDegrees() const
{
    // Only the x axis is read, so Scale(-1, 1) reports 180 degrees while ScaleX stays 1.
    return std::atan2(b, a) * 180.0f / 3.14159265358979f;
}

Affine Affine::Rotate(float degrees)
{
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float cs = std::cos(r);
    const float sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

} // namespace Gui
