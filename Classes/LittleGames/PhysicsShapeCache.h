#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefMap.h"
#include "engine/base/RefVector.h"
#include "engine/base/Value.h"
#include "engine/math/Vec2.h"

namespace engine {
class PhysicsBody;
class PhysicsShape;
class Sprite;
}

// One polygon of a polygon fixture.
class Polygon_Ex : public engine::Ref {
public:
    std::vector<engine::Vec2> vertices;  // points, already divided by the scale factor
    int numVertices = 0;                 // vertices.size(), 3 or more
};

// One fixture of a body: its material, masks and tag, and a circle or polygons.
class FixtureData : public engine::Ref {
public:
    enum FixtureType { Polygon = 0, Circle = 1 };

    FixtureType fixtureType = Polygon;
    float density = 0.0f;
    float restitution = 0.0f;
    float friction = 0.0f;
    int tag = 0;
    int group = 0;
    int categoryMask = 0;
    int collisionMask = 0;
    int contactTestMask = 0;
    engine::Vec2 center;                          // circle centre; (0, 0) for polygons
    float radius = 0.0f;                          // circle radius; 0 for polygons
    engine::RefVector<Polygon_Ex*> polygons;      // polygon fixtures only, file order
};

// One named body of a shape file.
class BodyDef : public engine::Ref {
public:
    engine::Vec2 anchorPoint;                  // as read, not scaled; not used by the games
    engine::RefVector<FixtureData*> fixtures;  // file order
    bool isDynamic = false;
    bool affectedByGravity = false;
    bool allowsRotation = false;
    float linearDamping = 0.0f;
    float angularDamping = 0.0f;
    float velocityLimit = 0.0f;         // zero or less: no limit
    float angularVelocityLimit = 0.0f;  // zero or less: no limit
};

// Named physics bodies read from property-list shape files, built into engine bodies on
// request. The file is checked as it is read: a body or fixture with a missing key or a value
// of the wrong kind, a polygon of fewer than three points and a point that is not "{x,y}" are
// skipped with a log line, so the physics world is never handed a shape it would refuse.
// Engine thread only.
class PhysicsShapeCache {
public:
    static constexpr int SUPPORTED_FORMAT = 1;

    static PhysicsShapeCache* getInstance();

    // At the content scale, which is 1 in this engine.
    bool addShapesWithFile(const std::string& plist);
    // True when every body was read whole.
    bool addShapesWithFile(const std::string& plist, float scaleFactor);
    // A new body of the named definition, or null when there is none.
    engine::PhysicsBody* createBodyWithName(const std::string& name);
    bool setBodyOnSprite(const std::string& name, engine::Sprite* sprite);
    bool removeShapesWithFile(const std::string& plist);
    bool removeAllShapes();

    // The definition of that name, else of the name cut before its last "." (so
    // "obstacle_three.png" finds "obstacle_three"); null when neither is there.
    BodyDef* getBodyDef(const std::string& name);

    // Two numbers separated by a comma, inside braces; false for anything else.
    static bool pointFromString(const std::string& text, engine::Vec2& point);

private:
    PhysicsShapeCache() = default;
    ~PhysicsShapeCache();

    static void setBodyProperties(engine::PhysicsBody* body, BodyDef* bodyDef);
    static void setShapeProperties(engine::PhysicsShape* shape, FixtureData* fixture);
    static bool safeDeleteBodyDef(BodyDef* bodyDef);

    // Null, with a log line, for a body that cannot be read.
    static BodyDef* readBody(const std::string& name, const engine::ValueMap& body, float scaleFactor,
                             bool& unknownFixtureType);
    // False, with a log line, for a fixture to skip.
    static bool readFixture(const std::string& body, const engine::ValueMap& fixture, float scaleFactor,
                            FixtureData* out, bool& unknownFixtureType);
    // Reads the file and checks its format; null when it holds no bodies to use.
    static const engine::ValueMap* bodiesOf(const engine::ValueMap& root, const std::string& plist);

    engine::RefMap<std::string, BodyDef*> bodyDefs;
};
