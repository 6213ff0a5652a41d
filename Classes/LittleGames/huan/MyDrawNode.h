#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/nodes/DrawNode.h"

// A draw node with the ring primitives: a solid circle with a soft rim, ring bands that fade
// out toward one edge or both, and triangles with a colour at each corner. Angles in radians;
// sector angles run from +y toward +x, so a positive sweep turns clockwise on screen.
class MyDrawNode : public engine::DrawNode {
public:
    static constexpr float kRimWidth = 2.0f;     // the soft rim of a solid circle
    static constexpr float kMinRimRadius = 5.0f; // circles this small get no rim

    static MyDrawNode* create();

    MyDrawNode() = default;

    // The engine's own triangles stay reachable; its solid circles are replaced by the
    // rimmed one below.
    using engine::DrawNode::drawTriangle;

    void drawSolidCircle(const engine::Vec2& center, float radius, float angle, unsigned int segments,
                         const engine::Color4F& color);
    // Opaque in the middle of [r1, r2], fading out toward both edges.
    void drawSolidSector(const engine::Vec2& center, const engine::Vec2& direction, float r1, float r2,
                         float angle, int segments, const engine::Color4F& color);
    // Opaque at r1, transparent at r2.
    void drawOutSolidSector(const engine::Vec2& center, const engine::Vec2& direction, float r1, float r2,
                            float angle, int segments, const engine::Color4F& color);
    // Transparent at r1, opaque at r2.
    void drawInSolidSector(const engine::Vec2& center, const engine::Vec2& direction, float r1, float r2,
                           float angle, int segments, const engine::Color4F& color);
    // One flat colour.
    void drawOldSolidSector(const engine::Vec2& center, const engine::Vec2& direction, float r1, float r2,
                            float angle, int segments, const engine::Color4F& color);
    void drawTriangle(const engine::Vec2& p1, const engine::Vec2& p2, const engine::Vec2& p3,
                      const engine::Color4F& color1, const engine::Color4F& color2,
                      const engine::Color4F& color3);

    // The start angle of a sector's direction, measured from +y toward +x.
    static float sectorStartAngle(const engine::Vec2& direction);

private:
    enum class SectorFade { Out, In, Flat };
    void drawSector(const engine::Vec2& center, const engine::Vec2& direction, float r1, float r2, float angle,
                    int segments, const engine::Color4F& color, SectorFade fade);
};
