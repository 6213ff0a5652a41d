#pragma once

#include <cmath>

#include "LittleGames/huan/Circle.h"
#include "LittleGames/huan/CircleLayer.h"
#include "LittleGames/huan/CircleManager.h"
#include "LittleGames/huan/ObjectManager.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/Random.h"
#include "tests/Classes/LittleGames/common/MiniGameFixture.h"

namespace ringtest {

constexpr float kPi = 3.14159265358979f;
const float kRadii[] = {108.5f, 131.5f, 148.5f, 168.5f, 189.0f};

// The mini-game fixture on the 720 x 1280 design window, with the ring game's sheets loaded
// and the process-wide ring pool emptied around each test.
class RingFixture : public minitest::MiniGameFixture {
protected:
    void SetUp() override
    {
        MiniGameFixture::SetUp();
        manager()->setWinSize(engine::Size(720, 1280));
        for (const char* sheet : {"huan/items.plist", "huan/roles.plist", "huan/circles.plist"})
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        engine::Random::seed(7);
        scene = runScene();
    }
    void TearDown() override
    {
        ObjectManager::destroyInstance();
        MiniGameFixture::TearDown();
    }

    // A field on the running scene, with its first ring and the chain ahead.
    CircleLayer* makeField()
    {
        CircleLayer* field = CircleLayer::create();
        scene->addChild(field);
        return field;
    }

    // A fresh ring of the step on `field`, at `pos`, not in the field's ring list.
    static Circle* ringAt(CircleLayer* field, int step, const engine::Vec2& pos)
    {
        Circle* ring = ObjectManager::getInstance()->getOrCreateCircle(step, kRadii[step]);
        ring->setPosition(pos);
        field->addChild(ring);
        return ring;
    }

    // `b` tangent to `a` at angle `theta` of `a`, linked after it.
    static Circle* linkedAt(CircleLayer* field, Circle* a, int step, float theta)
    {
        const float d = a->getRadius() + kRadii[step];
        Circle* b = ringAt(field, step, a->getPosition() + engine::Vec2(d * std::cos(theta), d * std::sin(theta)));
        a->connectMutual(b);
        return b;
    }

    engine::Scene* scene = nullptr;
};

} // namespace ringtest
