#pragma once

#include <vector>

#include "engine/math/Vec2.h"

namespace engine {

class PhysicsBody;
class PhysicsShape;
class PhysicsWorld;

// The outlines of a world's shapes in scene space, for a development overlay: a draw node
// can stroke them without knowing the simulation.
class PhysicsDebugDraw {
public:
    struct Outline {
        enum class Kind { CIRCLE, POLYGON, SEGMENT };
        Kind kind = Kind::CIRCLE;
        // Circle: the centre, then the point of the rim the body's angle faces.
        // Polygon: the corners, counter-clockwise. Segment: the two ends.
        std::vector<Vec2> points;
        float radius = 0.0f;  // circle radius, or the segment's half thickness
        const PhysicsBody* body = nullptr;
    };

    static std::vector<Outline> outlines(const PhysicsWorld& world);

private:
    static void addOutlines(const PhysicsShape& shape, const PhysicsBody* body, std::vector<Outline>& out);
};

} // namespace engine
