#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/physics/PhysicsMaterial.h"

struct cpBody;
struct cpShape;

namespace engine {

class PhysicsBody;

// One part of a body's outline with its material, masks and tag. The kinds (circle, box,
// polygon and the three edge kinds) only describe their geometry; everything else lives here.
// Geometry is in points, relative to the body's origin, and does not follow node scale.
class PhysicsShape : public Ref {
public:
    enum class Type { CIRCLE, BOX, POLYGON, EDGESEGMENT, EDGEBOX, EDGEPOLYGON };

    // A body that sets no mask collides with everything and reports nothing.
    static constexpr uint32_t ALL_BITS = 0xFFFFFFFFu;

    ~PhysicsShape() override;

    Type getType() const { return _type; }
    PhysicsBody* getBody() const { return _body; }

    const PhysicsMaterial& getMaterial() const { return _material; }
    void setMaterial(const PhysicsMaterial& material);
    float getDensity() const { return _material.density; }
    void setDensity(float density);
    float getRestitution() const { return _material.restitution; }
    void setRestitution(float restitution);
    float getFriction() const { return _material.friction; }
    void setFriction(float friction);

    // Square points: edges count their thickness (twice the border).
    float getArea() const { return _area; }
    float getMass() const { return _area * _material.density; }
    // About the body's origin.
    float getMoment() const { return _momentPerMass * getMass(); }
    // The area-weighted centre, relative to the body's origin.
    Vec2 getCenter() const { return _centroid; }

    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    // Shapes of one non-zero group always collide when it is positive and never when negative,
    // whatever their masks say.
    void setGroup(int group) { _group = group; }
    int getGroup() const { return _group; }
    // Two shapes collide when each one's category shares a bit with the other's collision mask,
    // and report a contact when each one's category shares a bit with the other's contact-test
    // mask; a contact may be reported between shapes that do not collide.
    void setCategoryBitmask(uint32_t bits) { _categoryBitmask = bits; }
    uint32_t getCategoryBitmask() const { return _categoryBitmask; }
    void setCollisionBitmask(uint32_t bits) { _collisionBitmask = bits; }
    uint32_t getCollisionBitmask() const { return _collisionBitmask; }
    void setContactTestBitmask(uint32_t bits) { _contactTestBitmask = bits; }
    uint32_t getContactTestBitmask() const { return _contactTestBitmask; }

    bool collidesWith(const PhysicsShape& other) const;
    bool reportsContactWith(const PhysicsShape& other) const;

protected:
    // A primitive handed to the simulation: a shape is one or more of them.
    struct Piece {
        enum class Kind { CIRCLE, POLYGON, SEGMENT };
        Kind kind = Kind::CIRCLE;
        std::vector<Vec2> points;  // circle: centre; polygon: convex hull, counter-clockwise; segment: ends
        float radius = 0.0f;       // circle radius, or the segment's half thickness
    };

    PhysicsShape(Type type, const PhysicsMaterial& material);
    // Sets the geometry once and works out area, centre and moment.
    void setPieces(std::vector<Piece> pieces);
    const std::vector<Piece>& getPieces() const { return _pieces; }

    // Checks shared by the kinds; each logs what was wrong.
    static bool checkMaterial(const char* what, const PhysicsMaterial& material);
    static bool checkPoint(const char* what, const Vec2& point);
    static bool checkPositive(const char* what, const char* name, float value);
    static bool checkBorder(const char* what, float border);
    // The convex hull of `points`, counter-clockwise; empty (with a log line) when fewer than
    // three points, a non-finite point, or no area.
    static std::vector<Vec2> convexHull(const char* what, const Vec2* points, int count, const Vec2& offset);

private:
    friend class PhysicsBody;
    friend class PhysicsDebugDraw;

    // Builds the simulation's shapes on `body`; they are not yet in a space.
    void attach(PhysicsBody* owner, cpBody* body);
    // Frees the simulation's shapes, which must be out of the space.
    void detach();
    void applyMaterial();
    const std::vector<cpShape*>& chipmunkShapes() const { return _shapes; }

    Type _type;
    PhysicsMaterial _material;
    std::vector<Piece> _pieces;
    float _area = 0.0f;           // square points
    float _momentPerMass = 0.0f;  // about the body's origin
    Vec2 _centroid;

    int _tag = 0;
    int _group = 0;
    uint32_t _categoryBitmask = ALL_BITS;
    uint32_t _collisionBitmask = ALL_BITS;
    uint32_t _contactTestBitmask = 0;

    PhysicsBody* _body = nullptr;   // weak: the body retains its shapes
    std::vector<cpShape*> _shapes;  // owned; one per piece while attached
};

} // namespace engine
