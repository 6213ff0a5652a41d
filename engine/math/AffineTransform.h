/*
 * Maps points, vectors and rectangles through a 2D affine matrix, and composes and inverts such
 * maps. The operations return new values and leave the object alone, so maps are built by
 * chaining. A chain reads left to right: m.concat(n).apply(p) gives what n.apply(m.apply(p))
 * gives, up to rounding.
 */
#pragma once

#include "engine/math/Rect.h"

namespace engine {

// A 2D affine map:  x' = a x + c y + tx,  y' = b x + d y + ty.
struct AffineTransform {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f;
    float tx = 0.0f, ty = 0.0f;

    constexpr AffineTransform() = default;
    constexpr AffineTransform(float a_, float b_, float c_, float d_, float tx_, float ty_)
        : a(a_), b(b_), c(c_), d(d_), tx(tx_), ty(ty_) {}

    constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The linear part only: for directions and sizes.
    constexpr Vec2 applyVector(const Vec2& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Rect applyRect(const Rect& r) const;

    // First this, then `then`.
    constexpr AffineTransform concat(const AffineTransform& then) const
    {
        // Order matters: translation(10, 0) then scale(2, 2) gives tx = 10 * 2 = 20 and sends x =
        // 1 to 22, while the reverse order sends it to 12.
        return {a * then.a + b * then.c,         a * then.b + b * then.d,
                c * then.a + d * then.c,         c * then.b + d * then.d,
                tx * then.a + ty * then.c + then.tx, tx * then.b + ty * then.d + then.ty};
    }
    AffineTransform inverse() const;
    constexpr bool operator==(const AffineTransform& o) const
    {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }

    static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr AffineTransform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    static const AffineTransform IDENTITY;
};

inline constexpr AffineTransform AffineTransform::IDENTITY{};

inline Rect AffineTransform::applyRect(const Rect& r) const
{
    // All four corners are needed, since a rotation can make any of them the extreme one. A
    // quarter turn (0, 1, -1, 0) takes the rectangle 0, 0, 4, 2 to the box -2, 0, 2, 4.
    Vec2 p0 = apply({r.getMinX(), r.getMinY()}), p1 = apply({r.getMaxX(), r.getMinY()});
    Vec2 p2 = apply({r.getMinX(), r.getMaxY()}), p3 = apply({r.getMaxX(), r.getMaxY()});
    float x0 = std::min(std::min(p0.x, p1.x), std::min(p2.x, p3.x));
    float x1 = std::max(std::max(p0.x, p1.x), std::max(p2.x, p3.x));
    float y0 = std::min(std::min(p0.y, p1.y), std::min(p2.y, p3.y));
    float y1 = std::max(std::max(p0.y, p1.y), std::max(p2.y, p3.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

inline AffineTransform AffineTransform::inverse() const
{
    float det = a * d - b * c;
    // A map that flattens the plane has no inverse; the caller gets the identity and no other sign
    // of it.
    if (det == 0.0f)
        return IDENTITY;
    float inv = 1.0f / det;
    return {inv * d, -inv * b, -inv * c, inv * a, inv * (c * ty - d * tx), inv * (b * tx - a * ty)};
}

} // namespace engine
