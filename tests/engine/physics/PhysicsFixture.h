#pragma once

#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/physics/EventListenerPhysicsContact.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Layer.h"
#include "tests/support/EngineTest.h"

namespace physicstest {

// A running scene with a physics world, and helpers to put bodies on nodes in it.
class PhysicsTest : public enginetest::EngineTest {
protected:
    // The engine is made at once, so that tearing it down drains the release pool even in a
    // test that only makes bodies.
    void SetUp() override
    {
        EngineTest::SetUp();
        manager();
    }

    engine::Scene* runPhysicsScene(const engine::Vec2& gravity = engine::Vec2(0, -900))
    {
        engine::Scene* scene = engine::Scene::createWithPhysics();
        scene->getPhysicsWorld()->setGravity(gravity);
        manager()->runWithScene(scene);
        step();
        _scene = scene;
        return scene;
    }
    engine::PhysicsWorld* world() const { return _scene->getPhysicsWorld(); }

    // A node at `position` in `parent` carrying `body`.
    engine::Node* addBody(engine::Node* parent, engine::PhysicsBody* body, const engine::Vec2& position)
    {
        engine::Node* node = engine::Node::create();
        node->setPosition(position);
        node->setPhysicsBody(body);
        parent->addChild(node);
        return node;
    }
    engine::Node* addBall(const engine::Vec2& position, float radius = 20.0f)
    {
        return addBody(_scene, engine::PhysicsBody::createCircle(radius), position);
    }
    // A static edge box centred at `position`.
    engine::Node* addGround(const engine::Vec2& position, const engine::Size& size = engine::Size(300, 40))
    {
        return addBody(_scene, engine::PhysicsBody::createEdgeBox(size, engine::PHYSICSBODY_MATERIAL_DEFAULT, 3.0f),
                       position);
    }
    static void setMasks(engine::PhysicsBody* body, uint32_t category, uint32_t collision, uint32_t contactTest)
    {
        body->setCategoryBitmask(category);
        body->setCollisionBitmask(collision);
        body->setContactTestBitmask(contactTest);
    }
    // A listener on `node` that counts begins and answers `accept`.
    engine::EventListenerPhysicsContact* listen(engine::Node* node, int* begins, bool accept = true)
    {
        auto* listener = engine::EventListenerPhysicsContact::create();
        listener->onContactBegin = [begins, accept](engine::PhysicsContact&) {
            ++*begins;
            return accept;
        };
        node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    engine::Scene* _scene = nullptr;
};

} // namespace physicstest
