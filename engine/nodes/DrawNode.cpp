/*
 * Turns shapes into a flat list of coloured triangles and hands that list to the renderer on each
 * draw. The shape calls break down into simpler ones, outlines into segments or lines and filled
 * shapes into fans, until three vertices at a time land in _vertices in node space. The list keeps
 * its triangles until clear(), so a shape is added once and not per frame. draw() leaves the list
 * untouched and writes target positions and tinted colours to _transformed, so the node can move
 * or fade without its shapes being rebuilt.
 */
#include "engine/nodes/DrawNode.h"

#include <cmath>

#include "engine/base/Log.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;
// Enough segments that a round shape looks round at its size on a phone-sized screen.
int segmentsFor(float radius)
{
    // The count grows with the radius up to the cap: radius 10 gives 7 + 12 = 19 segments, and
    // from radius 104 (78 + 12) on it stays at 90.
    int n = static_cast<int>(radius * 0.75f) + 12;
    return n > 90 ? 90 : n;
}
} // namespace

DrawNode* DrawNode::create()
{
    return createAutoreleased<DrawNode>();
}

void DrawNode::addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color)
{
    _vertices.push_back({a, color, Vec2::ZERO});
    _vertices.push_back({b, color, Vec2::ZERO});
    _vertices.push_back({c, color, Vec2::ZERO});
}

void DrawNode::addFan(const Vec2* points, int count, const Color4B& color)
{
    // The triangles share points[0]: four points give (0, 1, 2) and (0, 2, 3). This fills a convex
    // outline whose points run in order around it; fewer than three points add nothing.
    for (int i = 1; i + 1 < count; ++i)
        addTriangle(points[0], points[i], points[i + 1], color);
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color)
{
    drawSolidCircle(position, radius, 0.0f, segmentsFor(radius), color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color)
{
    if (radius <= 0)
        return;
    Color4B c(color);
    Vec2 along = to - from;
    // A zero-length line has no direction to take a normal from, so it becomes a dot of the same
    // radius.
    if (along.isZero()) {
        drawDot(from, radius, color);
        return;
    }
    // n reaches from the centre line to one long side, so the quad is twice the radius wide. Its
    // corners go round the outline, as addFan needs.
    Vec2 n = along.getNormalized().getPerp() * radius;
    Vec2 quad[4] = {from - n, to - n, to + n, from + n};
    addFan(quad, 4, c);
    // Round ends: half discs facing away from the segment.
    int half = segmentsFor(radius) / 2 + 2;
    // The angle of n, which points across the line. The disc at `from` sweeps half a turn from
    // here and the one at `to` starts half a turn later, so the two cover opposite ends.
    float base = std::atan2(n.y, n.x);
    for (int end = 0; end < 2; ++end) {
        Vec2 centre = end == 0 ? from : to;
        float start = end == 0 ? base : base + kPi;
        for (int i = 0; i < half; ++i) {
            float a0 = start + kPi * i / half, a1 = start + kPi * (i + 1) / half;
            addTriangle(centre, centre + Vec2::forAngle(a0) * radius, centre + Vec2::forAngle(a1) * radius, c);
        }
    }
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color)
{
    Vec2 along = to - from;
    if (along.isZero())
        return;
    // Half a point to each side gives the one-point width. The ends stay square, unlike those of
    // drawSegment.
    Vec2 n = along.getNormalized().getPerp() * 0.5f;
    Vec2 quad[4] = {from - n, to - n, to + n, from + n};
    addFan(quad, 4, Color4B(color));
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    // The clear fill makes drawPolygon skip the fan. The 0.5 becomes the radius of the edge
    // segments, so the outline is one point wide and straddles the rectangle's edge.
    drawPolygon(corners, 4, Color4F(0, 0, 0, 0), 0.5f, color);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    drawSolidPoly(corners, 4, color);
}

void DrawNode::drawSolidPoly(const Vec2* vertices, int count, const Color4F& color)
{
    drawPolygon(vertices, count, color, 0.0f, Color4F(0, 0, 0, 0));
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor)
{
    if (!vertices || count < 3) {
        log::error("draw", "drawPolygon: a polygon needs 3 or more vertices, got %d", vertices ? count : 0);
        return;
    }
    // Alpha is tested after rounding to a byte, so one as faint as 0.001 counts as none and adds
    // no triangles.
    Color4B fill(fillColor);
    if (fill.a > 0)
        addFan(vertices, count, fill);
    if (borderWidth > 0 && Color4B(borderColor).a > 0) {
        // The modulo ties the last vertex back to the first and so closes the border.
        for (int i = 0; i < count; ++i)
            drawSegment(vertices[i], vertices[(i + 1) % count], borderWidth, borderColor);
    }
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, int segments, bool drawLineToCenter,
                          float scaleX, float scaleY, const Color4F& color)
{
    if (segments < 3 || radius <= 0)
        return;
    // One point more than there are segments: the last lies a full turn after the first, so the
    // loop below can join i to i + 1 without wrapping round.
    std::vector<Vec2> points(segments + 1);
    for (int i = 0; i <= segments; ++i) {
        float a = angle + 2.0f * kPi * i / segments;
        points[i] = Vec2(center.x + std::cos(a) * radius * scaleX, center.y + std::sin(a) * radius * scaleY);
    }
    for (int i = 0; i < segments; ++i)
        drawLine(points[i], points[i + 1], color);
    if (drawLineToCenter)
        drawLine(points[0], center, color);
}

void DrawNode::drawCircle(const Vec2& center, float radius, float angle, int segments, bool drawLineToCenter,
                          const Color4F& color)
{
    drawCircle(center, radius, angle, segments, drawLineToCenter, 1.0f, 1.0f, color);
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, int segments, float scaleX,
                               float scaleY, const Color4F& color)
{
    if (segments < 3 || radius <= 0)
        return;
    Color4B c(color);
    Vec2 previous(center.x + std::cos(angle) * radius * scaleX, center.y + std::sin(angle) * radius * scaleY);
    for (int i = 1; i <= segments; ++i) {
        float a = angle + 2.0f * kPi * i / segments;
        Vec2 next(center.x + std::cos(a) * radius * scaleX, center.y + std::sin(a) * radius * scaleY);
        // Each triangle starts at the rim point where the one before ended, so neighbours share
        // that corner exactly.
        addTriangle(center, previous, next, c);
        previous = next;
    }
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, float angle, int segments, const Color4F& color)
{
    drawSolidCircle(center, radius, angle, segments, 1.0f, 1.0f, color);
}

void DrawNode::drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color)
{
    addTriangle(p1, p2, p3, Color4B(color));
}

void DrawNode::drawTriangle(const Vec2& p1, const Color4F& c1, const Vec2& p2, const Color4F& c2, const Vec2& p3,
                            const Color4F& c3)
{
    _vertices.push_back({p1, Color4B(c1), Vec2::ZERO});
    _vertices.push_back({p2, Color4B(c2), Vec2::ZERO});
    _vertices.push_back({p3, Color4B(c3), Vec2::ZERO});
}

void DrawNode::drawTriangles(const Vertex* vertices, int count)
{
    if (!vertices || count <= 0)
        return;
    // An incomplete last triangle is dropped: a count of 7 appends 6 vertices. The list must stay
    // a multiple of three, or every triangle added later would take its corners from two shapes.
    _vertices.insert(_vertices.end(), vertices, vertices + (count - count % 3));
}

void DrawNode::clear()
{
    _vertices.clear();
}

void DrawNode::draw(Renderer* renderer, const AffineTransform& transform)
{
    if (!renderer || _vertices.empty())
        return;
    _transformed.resize(_vertices.size());
    // White at full opacity would leave the colours as they are, so the multiplication is skipped.
    bool tinted = _displayedColor != Color3B::WHITE || _displayedOpacity != 255;
    for (size_t i = 0; i < _vertices.size(); ++i) {
        Vertex v = _vertices[i];
        v.position = transform.apply(v.position);
        if (tinted) {
            // The product is taken as int before dividing, so it cannot overflow the byte: 200 x
            // 128 / 255 gives 100.
            v.color.r = static_cast<uint8_t>(v.color.r * _displayedColor.r / 255);
            v.color.g = static_cast<uint8_t>(v.color.g * _displayedColor.g / 255);
            v.color.b = static_cast<uint8_t>(v.color.b * _displayedColor.b / 255);
            v.color.a = static_cast<uint8_t>(v.color.a * _displayedOpacity / 255);
        }
        _transformed[i] = v;
    }
    renderer->drawTriangles(nullptr, _transformed.data(), static_cast<int>(_transformed.size()), nullptr, 0,
                            _blendMode);
}

} // namespace engine
