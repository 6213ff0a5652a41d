/*
 * Provides the arithmetic and geometry on pairs of floats that the other math types build on. Most
 * operations return a new value; the set functions, the compound operators and normalize change
 * the object in place. Angles are in radians, and equality is exact unless fuzzyEquals is used.
 */
#pragma once

#include <cmath>

namespace engine {

// A point or a vector in points; y grows upwards.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    void set(float x_, float y_) { x = x_; y = y_; }
    void setZero() { x = y = 0.0f; }
    bool isZero() const { return x == 0.0f && y == 0.0f; }

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    Vec2& operator/=(float s) { x /= s; y /= s; return *this; }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root when lengths are only compared: to test for a length within 5,
    // compare this with 25.
    float lengthSquared() const { return x * x + y * y; }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    float distanceSquared(const Vec2& o) const { return (*this - o).lengthSquared(); }
    float dot(const Vec2& o) const { return x * o.x + y * o.y; }
    // The sign tells the turn: positive when `o` lies counter-clockwise of this vector, as with
    // (1, 0) and (0, 1), and zero when they are parallel.
    float cross(const Vec2& o) const { return x * o.y - y * o.x; }
    // Angle of the vector from the x axis, in radians, counter-clockwise.
    float getAngle() const { return std::atan2(y, x); }
    Vec2 getNormalized() const
    {
        float n = length();
        // A zero vector has no direction and is returned as it is, which avoids dividing by zero.
        // For (3, 4) the length is 5 and the result (0.6, 0.8).
        return n == 0.0f ? *this : Vec2(x / n, y / n);
    }
    void normalize() { *this = getNormalized(); }
    // A quarter turn counter-clockwise with the length kept: (1, 0) becomes (0, 1).
    Vec2 getPerp() const { return {-y, x}; }
    // `t` is not clamped: from (0, 0) to (8, 4), 0.25 gives (2, 1), and 1.5 overshoots to (12, 6).
    Vec2 lerp(const Vec2& to, float t) const { return *this + (to - *this) * t; }
    // Each axis is tested by itself, so with an epsilon of 1 the points (0, 0) and (1, 1) match
    // although they are about 1.41 apart.
    bool fuzzyEquals(const Vec2& o, float epsilon) const
    {
        return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon;
    }
    // This point turned about `pivot` by `angle` radians, counter-clockwise.
    Vec2 rotateByAngle(const Vec2& pivot, float angle) const
    {
        float c = std::cos(angle), s = std::sin(angle);
        // The rotation formula turns about the origin, so the pivot is taken off first and added
        // back after. Turning (2, 0) about (1, 0) by a quarter turn takes (1, 0) to (0, 1) and
        // ends at (1, 1).
        Vec2 d = *this - pivot;
        return pivot + Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
    // The unit vector at that angle, the counterpart of getAngle.
    static Vec2 forAngle(float a) { return {std::cos(a), std::sin(a)}; }

    static const Vec2 ZERO;
    static const Vec2 ONE;
    // Anchors are fractions of a width and a height, counted from the bottom left, so the top has
    // y = 1.
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
    static const Vec2 ANCHOR_TOP_LEFT;
    static const Vec2 ANCHOR_BOTTOM_RIGHT;
    static const Vec2 ANCHOR_TOP_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_LEFT;
    static const Vec2 ANCHOR_MIDDLE_RIGHT;
    static const Vec2 ANCHOR_MIDDLE_TOP;
    static const Vec2 ANCHOR_MIDDLE_BOTTOM;
};

inline constexpr Vec2 operator*(float s, const Vec2& v) { return v * s; }

using Point = Vec2;

inline constexpr Vec2 Vec2::ZERO{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ONE{1.0f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.0f, 0.0f};
inline constexpr Vec2 Vec2::ANCHOR_TOP_LEFT{0.0f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_RIGHT{1.0f, 0.0f};
inline constexpr Vec2 Vec2::ANCHOR_TOP_RIGHT{1.0f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_LEFT{0.0f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_RIGHT{1.0f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_TOP{0.5f, 1.0f};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE_BOTTOM{0.5f, 0.0f};

} // namespace engine
