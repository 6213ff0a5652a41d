#pragma once

#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsShape.h"

struct cpBody;

namespace engine {

class Node;
class PhysicsWorld;

// A rigid body carried by a node. It joins the physics world of the node's scene when the
// node enters the stage and leaves it when the node leaves.
//
// Positions and angles are in the scene's space. Dynamic bodies are moved by the simulation
// and move their node; the node still wins whenever game code, an action or an ancestor moves
// it. Kinematic and static bodies follow their node and push dynamic ones aside.
class PhysicsBody : public Ref {
public:
    // Kinematic bodies report their node's motion as a velocity, so what they push moves along;
    // static ones are cheaper and never meet other static ones.
    enum class Type { DYNAMIC, KINEMATIC, STATIC };

    // An empty dynamic body; shapes are added one by one.
    static PhysicsBody* create();
    // Dynamic bodies of one shape. Null, with a log line, when the shape is refused.
    static PhysicsBody* createCircle(float radius, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                     const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createBox(const Size& size, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                  const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createPolygon(const Vec2* points, int count,
                                      const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                      const Vec2& offset = Vec2::ZERO);
    // Static bodies of one edge shape; the border is the lines' half thickness.
    static PhysicsBody* createEdgeSegment(const Vec2& a, const Vec2& b,
                                          const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                          float border = 1.0f);
    static PhysicsBody* createEdgeBox(const Size& size, const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                      float border = 1.0f, const Vec2& offset = Vec2::ZERO);
    static PhysicsBody* createEdgePolygon(const Vec2* points, int count,
                                          const PhysicsMaterial& material = PHYSICSBODY_MATERIAL_DEFAULT,
                                          float border = 1.0f);

    bool init();
    ~PhysicsBody() override;

    // ---- shapes ----
    // Adds the shape's mass and moment. Null, with a log line, when the shape is null or
    // belongs to a body already.
    PhysicsShape* addShape(PhysicsShape* shape);
    void removeShape(PhysicsShape* shape);
    void removeAllShapes();
    const RefVector<PhysicsShape*>& getShapes() const { return _shapes; }
    PhysicsShape* getFirstShape() const { return _shapes.empty() ? nullptr : _shapes.front(); }

    Node* getNode() const { return _node; }
    // The world the body is in, or null while its node is off the stage.
    PhysicsWorld* getWorld() const { return _world; }

    // ---- kind and switches ----
    void setType(Type type);
    Type getType() const { return _type; }
    // Off makes a dynamic body kinematic; a static body stays static.
    void setDynamic(bool dynamic);
    bool isDynamic() const { return _type == Type::DYNAMIC; }
    void setGravityEnable(bool enable) { _gravityEnabled = enable; }
    bool isGravityEnabled() const { return _gravityEnabled; }
    // Off: contacts do not turn the body; it still takes its node's rotation.
    void setRotationEnable(bool enable);
    bool isRotationEnabled() const { return _rotationEnabled; }

    // ---- motion ----
    // Points per second, in scene space.
    void setVelocity(const Vec2& velocity);
    Vec2 getVelocity() const;
    // Radians per second, counter-clockwise.
    void setAngularVelocity(float velocity);
    float getAngularVelocity() const;
    // Decay rate per second: each second the speed falls to about e^-damping of itself;
    // 0 keeps it all.
    void setLinearDamping(float damping);
    float getLinearDamping() const { return _linearDamping; }
    void setAngularDamping(float damping);
    float getAngularDamping() const { return _angularDamping; }
    // Caps on the speed; zero or less means no cap.
    void setVelocityLimit(float limit) { _velocityLimit = limit; }
    float getVelocityLimit() const { return _velocityLimit; }
    void setAngularVelocityLimit(float limit) { _angularVelocityLimit = limit; }
    float getAngularVelocityLimit() const { return _angularVelocityLimit; }

    // The origin in scene space (the node's anchor point once synchronised).
    Vec2 getPosition() const;
    // Degrees, clockwise, in scene space.
    float getRotation() const;
    // Zero for bodies that are not dynamic.
    float getMass() const;
    float getMoment() const;

    // ---- identity and masks ----
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    // These set every shape the body has now; shapes keep their own values afterwards.
    void setGroup(int group);
    int getGroup() const { return _group; }
    void setCategoryBitmask(uint32_t bits);
    uint32_t getCategoryBitmask() const { return _categoryBitmask; }
    void setCollisionBitmask(uint32_t bits);
    uint32_t getCollisionBitmask() const { return _collisionBitmask; }
    void setContactTestBitmask(uint32_t bits);
    uint32_t getContactTestBitmask() const { return _contactTestBitmask; }

    // Public so that the create pattern can construct; prefer the create functions.
    PhysicsBody();

private:
    friend class Node;
    friend class PhysicsShape;
    friend class PhysicsWorld;

    static PhysicsBody* createWith(PhysicsShape* shape, Type type);
    static void integrateVelocity(cpBody* body, double gravityX, double gravityY, double damping, double dt);

    // Node coupling, called by the node.
    void nodeChanged(Node* node);
    void nodeEntered();
    void nodeExited();
    // Called by the world.
    void setWorld(PhysicsWorld* world);
    void syncFromNode(float dt);
    void syncToNode();

    void shapesChanged() { requestApply(); }
    // Brings the simulation in line with the body's wanted state (space, shapes, type, mass);
    // deferred until the step ends while the world is stepping.
    void requestApply();
    void applyChanges();
    void updateMass();
    bool nodePose(Vec2& position, float& angle) const;
    void setSimulationPose(const Vec2& position, float angle);
    void writePoseToNode();
    PhysicsWorld* steppingWorld() const;

    cpBody* _body = nullptr;           // owned
    RefVector<PhysicsShape*> _shapes;
    RefVector<PhysicsShape*> _removedShapes;  // taken off during a step, still in the space
    Node* _node = nullptr;             // weak: the node retains the body
    PhysicsWorld* _world = nullptr;    // weak: the world retains the bodies in it

    Type _type = Type::DYNAMIC;
    bool _gravityEnabled = true;
    bool _rotationEnabled = true;
    float _linearDamping = 0.0f;        // per second
    float _angularDamping = 0.0f;       // per second
    float _velocityLimit = 0.0f;        // points per second, <= 0: none
    float _angularVelocityLimit = 0.0f; // radians per second, <= 0: none

    int _tag = 0;
    int _group = 0;
    uint32_t _categoryBitmask = PhysicsShape::ALL_BITS;
    uint32_t _collisionBitmask = PhysicsShape::ALL_BITS;
    uint32_t _contactTestBitmask = 0;

    // The node's pose as last seen, to tell a move by the game from the body's own motion.
    bool _synced = false;
    Vec2 _syncedPosition;  // scene space
    float _syncedAngle = 0.0f;  // radians, counter-clockwise
};

} // namespace engine
