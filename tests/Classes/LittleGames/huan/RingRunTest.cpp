#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/huan/Enemy.h"
#include "LittleGames/huan/GadSprite.h"
#include "LittleGames/huan/Hero.h"
#include "LittleGames/huan/PowerSprite.h"
#include "tests/Classes/LittleGames/huan/RingFixture.h"

namespace {

using engine::Vec2;
using ringtest::kRadii;

class RingRunTest : public ringtest::RingFixture {
protected:
    // A linked ring ahead that a jump reaches from the touching point; a ring that is still
    // too small (the flower's centre) is grown as its pickups would grow it.
    static Circle* reachableNext(Circle* ring)
    {
        const auto& next = ring->getNextConnectCircles();
        for (Circle* n : next)
            if (ring->getPosition().distance(n->getPosition()) - ring->getRadius() - n->getRadius() < 19.0f)
                return n;
        if (next.empty())
            return nullptr;
        next.front()->toNextRadius(4.0f, kRadii[4]);
        return next.front();
    }
    template <class Item>
    static void expectPlaced(Circle* ring, const std::vector<Item*>& items)
    {
        for (Item* item : items) {
            EXPECT_EQ(item->getParent(), ring);
            EXPECT_TRUE(item->getIsActive());
        }
    }
};

TEST_F(RingRunTest, ALongRunRecyclesRingsAndItemsAndKeepsTheFieldConsistent)
{
    CircleLayer* field = makeField();
    field->unscheduleUpdate();  // the hero is steered by hand; no collisions
    Hero* hero = field->getHero();
    for (int jump = 0; jump < 150; ++jump) {
        Circle* ring = field->getHeroCircle();
        Circle* next = reachableNext(ring);
        ASSERT_NE(next, nullptr) << "jump " << jump;
        const float a = next->getNextCircleStartRadian(ring);  // towards next
        hero->stopAllActions();
        hero->setIsRunInCircle(true);
        hero->setPosition(ring->getPosition() + Vec2(ring->getRadius() * std::cos(a), ring->getRadius() * std::sin(a)));
        field->jumpHero();
        ASSERT_EQ(field->getHeroCircle(), next) << "jump " << jump;
        step(90);
        EXPECT_NEAR((next->getPosition() + field->getPosition()).distance(Vec2(360, 640)), 0.0f, 0.5f);
    }
    EXPECT_EQ(LittleGames_GameData::getInstance()->getCurPassCirclr(), 150) << "every jump entered a new ring";

    // Rings far below went back to the pool and came out again; the pool stays small.
    EXPECT_LT(ObjectManager::getInstance()->getCircles().size(), 90u);
    EXPECT_LT(field->getCircleManager()->getEnemyPool().size(), 90u);
    const std::vector<Circle*>& rings = *field->getCirclesVec();
    EXPECT_EQ(std::set<Circle*>(rings.begin(), rings.end()).size(), rings.size());
    for (Circle* ring : rings) {
        EXPECT_TRUE(ring->getIsActive());
        EXPECT_EQ(ring->getParent(), field);
        expectPlaced(ring, ring->getEnemyVec());
        expectPlaced(ring, ring->getGodSpVec());
        expectPlaced(ring, ring->getPowerSpVec());
        for (Circle* n : ring->getNextConnectCircles())
            EXPECT_TRUE(n->getIsActive());
    }
}

} // namespace
