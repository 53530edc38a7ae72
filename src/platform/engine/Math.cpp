// Small value types of the engine.
#include "engine/Math.h"

#include <algorithm>
#include <numbers>

namespace Engine
{

Color32 ToColor32(Color color)
{
    // Clamping comes first so that the rounded value fits in 8 bits: 1.2 becomes 255, and 0.5
    // gives 127.5, which lround takes away from zero to 128.
    auto channel = [](float v)
    { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

// Takes the inner one of each pair of edges. For {0, 0, 10, 10} and {6, 4, 10, 10} the edges are
// left 6, top 4, right 10 and bottom 10, which gives {6, 4, 4, 6}.
RectInt Intersect(const RectInt& a, const RectInt& b)
{
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that only share an edge have right equal to left and count as not meeting. The
    // size is set to 0 so that callers never see a negative width or height.
    if (right <= left || bottom <= top)
    {
        return {left, top, 0, 0};
    }
    return {left, top, right - left, bottom - top};
}

// Builds the product directly instead of multiplying three matrices. With a z angle of 90, scale
// (2, 1, 1) and position (5, 0, 0), the point (1, 0, 0) is stretched to (2, 0, 0), turned to (0,
// 2, 0) and moved to (5, 2, 0).
Matrix4x4 Matrix4x4::TRS(Vector3 position, Vector3 eulerDegrees, Vector3 scale)
{
    constexpr float toRadians = std::numbers::pi_v<float> / 180.0f;
    const float cx = std::cos(eulerDegrees.x * toRadians);
    const float sx = std::sin(eulerDegrees.x * toRadians);
    const float cy = std::cos(eulerDegrees.y * toRadians);
    const float sy = std::sin(eulerDegrees.y * toRadians);
    const float cz = std::cos(eulerDegrees.z * toRadians);
    const float sz = std::sin(eulerDegrees.z * toRadians);

    // R = Ry * Rx * Rz (z applied first).
    const float r00 = cy * cz + sy * sx * sz;
    const float r01 = -cy * sz + sy * sx * cz;
    const float r02 = sy * cx;
    const float r10 = cx * sz;
    const float r11 = cx * cz;
    const float r12 = -sx;
    const float r20 = -sy * cz + cy * sx * sz;
    const float r21 = sy * sz + cy * sx * cz;
    const float r22 = cy * cx;

    Matrix4x4 result;
    // Each rotation column is multiplied by one scale component, so scaling happens along the
    // object's own axes, before the rotation.
    result.m[0] = r00 * scale.x;
    result.m[1] = r10 * scale.x;
    result.m[2] = r20 * scale.x;
    result.m[3] = 0;
    result.m[4] = r01 * scale.y;
    result.m[5] = r11 * scale.y;
    result.m[6] = r21 * scale.y;
    result.m[7] = 0;
    result.m[8] = r02 * scale.z;
    result.m[9] = r12 * scale.z;
    result.m[10] = r22 * scale.z;
    result.m[11] = 0;
    // The translation fills the fourth column, untouched by rotation and scale.
    result.m[12] = position.x;
    result.m[13] = position.y;
    result.m[14] = position.z;
    result.m[15] = 1;
    return result;
}

// Treats p as having w = 1, so the translation is added. The bottom row is not used and there is
// no division by w, which suits matrices whose bottom row is 0, 0, 0, 1, as TRS makes them.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const
{
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Treats v as having w = 0: directions and offsets are rotated and scaled but not moved.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const
{
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

// The product applies b first and then a, so the order of the operands matters.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b)
{
    Matrix4x4 result;
    for (int column = 0; column < 4; ++column)
    {
        for (int row = 0; row < 4; ++row)
        {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
            {
                // Row `row` of a times column `column` of b; with column-major storage, k steps
                // through a by 4 and through b by 1.
                sum += a.m[k * 4 + row] * b.m[column * 4 + k];
            }
            result.m[column * 4 + row] = sum;
        }
    }
    return result;
}

Matrix4x4 Matrix4x4::Inverse() const
{
    // Cofactor expansion (the classic 4 x 4 inverse).
    const float* a = m;
    // Receives the transposed cofactors, which become the inverse once divided by the determinant.
    // A separate array is needed because every entry reads many elements of the source.
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];

    // Expands along the first column, reusing the cofactors already computed for it.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Matrix4x4 result;
    // The result is still the identity from its default values here. The bound is absolute, so a
    // very small scale counts as singular too: a uniform 0.00005 has a determinant of about
    // 1.25e-13.
    if (std::fabs(det) < 1e-12f)
    {
        return result;
    }
    for (int i = 0; i < 16; ++i)
    {
        result.m[i] = inv[i] / det;
    }
    return result;
}

} // namespace Engine
