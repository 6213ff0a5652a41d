#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

// Shapes drawn as coloured triangles in node space; they stay until clear(). Colours given
// as floats become bytes by rounding (x 255 + 0.5). The node's tint and opacity multiply them.
class DrawNode : public Node {
public:
    static DrawNode* create();

    void drawDot(const Vec2& position, float radius, const Color4F& color);
    // A thick line with round ends; `radius` is half its width.
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    // A one-point-wide line.
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    // A convex polygon, filled (fill alpha 0 for none), with a border of `borderWidth` points.
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidPoly(const Vec2* vertices, int count, const Color4F& color);
    // An outline; `angle` in radians turns the start of the segments.
    void drawCircle(const Vec2& center, float radius, float angle, int segments, bool drawLineToCenter,
                    float scaleX, float scaleY, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, float angle, int segments, bool drawLineToCenter,
                    const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, int segments, float scaleX, float scaleY,
                         const Color4F& color);
    void drawSolidCircle(const Vec2& center, float radius, float angle, int segments, const Color4F& color);
    void drawTriangle(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Color4F& color);
    // Each corner with its own colour.
    void drawTriangle(const Vec2& p1, const Color4F& c1, const Vec2& p2, const Color4F& c2, const Vec2& p3,
                      const Color4F& c3);
    // Appends ready-made triangles (positions in node space), three vertices each.
    void drawTriangles(const Vertex* vertices, int count);

    void clear();
    // Triangles in node space, three vertices each.
    const std::vector<Vertex>& getVertices() const { return _vertices; }

    void setBlendMode(BlendMode mode) { _blendMode = mode; }
    BlendMode getBlendMode() const { return _blendMode; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

    DrawNode() = default;

private:
    void addTriangle(const Vec2& a, const Vec2& b, const Vec2& c, const Color4B& color);
    void addFan(const Vec2* points, int count, const Color4B& color);

    std::vector<Vertex> _vertices;   // node space
    std::vector<Vertex> _transformed;  // scratch, target pixels
    BlendMode _blendMode = BlendMode::Normal;
};

} // namespace engine
