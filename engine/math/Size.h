/*
 * Carries a width and a height with componentwise arithmetic. Conversions to and from Vec2 are
 * explicit in both directions, so a size is not taken for a point by accident.
 */
#pragma once

#include "engine/math/Vec2.h"

namespace engine {

// A width and a height, in points unless said otherwise.
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    explicit constexpr Size(const Vec2& v) : width(v.x), height(v.y) {}

    void setSize(float w, float h) { width = w; height = h; }
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    // The divisor is not checked; dividing by zero follows the float rules and gives infinity or
    // NaN.
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    // Not clamped: taking a larger size from a smaller one leaves negative values.
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    constexpr bool equals(const Size& o) const { return *this == o; }
    explicit constexpr operator Vec2() const { return {width, height}; }

    static const Size ZERO;
};

inline constexpr Size Size::ZERO{0.0f, 0.0f};

} // namespace engine
