/*
 * Draws part of a sprite by building a polygon in (u, v) fractions of it and fanning that polygon
 * into triangles. The setters only store state, so shownPolygon works the shape out afresh on each
 * draw, from the percentage, midpoint and type. The sprite is never drawn itself: draw borrows its
 * corners, texture region, displayed colour and blend mode.
 */
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"

namespace engine {

namespace {
constexpr float kTwoPi = 6.28318530717958647692f;

float clamp01(float v)
{
    return v < 0 ? 0 : v > 1 ? 1 : v;
}

// Clockwise angle from 12 o'clock of the direction from `c` to `p`, in [0, 2π).
float clockAngle(const Vec2& c, const Vec2& p)
{
    float a = std::atan2(p.x - c.x, p.y - c.y);
    return a < 0 ? a + kTwoPi : a;
}
} // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    ProgressTimer* timer = new ProgressTimer();
    if (timer->initWithSprite(sprite)) {
        timer->autorelease();
        return timer;
    }
    delete timer;
    return nullptr;
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    if (!sprite) {
        log::error("progress", "cannot make a progress timer: the sprite is null");
        return false;
    }
    setSprite(sprite);
    return true;
}

ProgressTimer::~ProgressTimer()
{
    if (_sprite)
        _sprite->release();
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    if (sprite == _sprite)
        return;
    // Retain comes before release, so the new sprite is already held when the old one is let go.
    if (sprite)
        sprite->retain();
    if (_sprite)
        _sprite->release();
    _sprite = sprite;
    setContentSize(_sprite ? _sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setPercentage(float percentage)
{
    _percentage = std::max(0.0f, std::min(100.0f, percentage));
}

void ProgressTimer::setMidpoint(const Vec2& midpoint)
{
    _midpoint = Vec2(clamp01(midpoint.x), clamp01(midpoint.y));
}

void ProgressTimer::setColor(const Color3B& color)
{
    // draw reads the colour from the sprite and not from this node, so without forwarding the
    // change would not show.
    Node::setColor(color);
    if (_sprite)
        _sprite->setColor(color);
}

void ProgressTimer::setOpacity(uint8_t opacity)
{
    Node::setOpacity(opacity);
    if (_sprite)
        _sprite->setOpacity(opacity);
}

std::vector<Vec2> ProgressTimer::shownPolygon() const
{
    return _type == Type::BAR ? barPolygon() : radialPolygon();
}

std::vector<Vec2> ProgressTimer::barPolygon() const
{
    // Each axis grows from (1 - rate) to 1 and is then split about the midpoint. With rate (1, 0),
    // midpoint (0.5, 0.5) and 50 percent, grow is (0.5, 1) and the box runs from (0.25, 0) to
    // (0.75, 1).
    float alpha = _percentage / 100.0f;
    Vec2 grow((1 - _barChangeRate.x) + _barChangeRate.x * alpha, (1 - _barChangeRate.y) + _barChangeRate.y * alpha);
    Vec2 lo(_midpoint.x * (1 - grow.x), _midpoint.y * (1 - grow.y));
    Vec2 hi(_midpoint.x + grow.x * (1 - _midpoint.x), _midpoint.y + grow.y * (1 - _midpoint.y));
    if (hi.x - lo.x <= 0 || hi.y - lo.y <= 0)
        return {};
    return {lo, Vec2(hi.x, lo.y), hi, Vec2(lo.x, hi.y)};
}

std::vector<Vec2> ProgressTimer::radialPolygon() const
{
    float alpha = _percentage / 100.0f;
    if (alpha <= 0)
        return {};
    // Worked clockwise; a reversed sweep is the mirror image about the midpoint's vertical.
    Vec2 c(_reverseDirection ? 1 - _midpoint.x : _midpoint.x, _midpoint.y);
    float sweep = alpha * kTwoPi;
    // The fan starts at the centre, goes to the top edge straight above it, takes the corners
    // already swept past, and ends where the sweep leaves the square. At 25 percent about the
    // middle that gives (0.5, 0.5), (0.5, 1), (1, 1), (1, 0.5).
    std::vector<Vec2> points{c, Vec2(c.x, 1.0f)};
    const Vec2 corners[4] = {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)};
    for (const Vec2& corner : corners) {
        float a = clockAngle(c, corner);
        if (a < sweep)
            points.push_back(corner);
    }
    // Where the sweep's edge leaves the unit square.
    Vec2 d(std::sin(sweep), std::cos(sweep));
    // t becomes the distance to the nearest edge the direction faces. The small thresholds skip an
    // axis the direction barely moves along, which avoids dividing by nearly zero.
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    Vec2 end(clamp01(c.x + d.x * t), clamp01(c.y + d.y * t));
    // A full sweep ends exactly on its starting point, so rounding in sin and cos cannot leave a
    // sliver open.
    points.push_back(alpha >= 1 ? Vec2(c.x, 1.0f) : end);
    if (_reverseDirection)
        for (Vec2& p : points)
            p.x = 1 - p.x;
    return points;
}

void ProgressTimer::draw(Renderer* renderer, const AffineTransform& transform)
{
    if (!renderer || !_sprite || !_sprite->getTexture())
        return;
    std::vector<Vec2> polygon = shownPolygon();
    if (polygon.size() < 3)
        return;
    Vec2 corners[4];
    _sprite->getQuadCorners(corners);
    const TextureRegion& region = _sprite->getTextureRegion();
    Color4B color(_sprite->getDisplayedColor(), _sprite->getDisplayedOpacity());
    _scratch.clear();
    auto vertexAt = [&](const Vec2& uv) {
        // Corner 0 is the origin, corner 1 lies along u and corner 2 along v, so the same fraction
        // picks both the position and the texel.
        Vec2 local = corners[0] + (corners[1] - corners[0]) * uv.x + (corners[2] - corners[0]) * uv.y;
        return Vertex{transform.apply(local), color, region.at(uv.x, uv.y)};
    };
    // A polygon of n points makes n - 2 triangles around point 0, for example 4 points give 6
    // vertices, passed without indices.
    for (size_t i = 1; i + 1 < polygon.size(); ++i) {
        _scratch.push_back(vertexAt(polygon[0]));
        _scratch.push_back(vertexAt(polygon[i]));
        _scratch.push_back(vertexAt(polygon[i + 1]));
    }
    renderer->drawTriangles(_sprite->getTexture(), _scratch.data(), static_cast<int>(_scratch.size()), nullptr, 0,
                            _sprite->getBlendMode());
}

} // namespace engine
