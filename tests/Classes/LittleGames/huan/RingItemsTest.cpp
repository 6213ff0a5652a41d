/*
 * Checks what a ring is given to carry and how items go back to their pools. The placement tests
 * put a ring between two tangent neighbours, fill it again and again with a chosen passed count,
 * and check the rules that must hold for every random outcome. Where an item or group appears only
 * by chance, a counter makes sure that it did appear. The last two tests work on the enemy pool
 * directly: reuse after a ring is cleared, and recovery of an enemy that has left the screen.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/huan/Enemy.h"
#include "LittleGames/huan/GadSprite.h"
#include "LittleGames/huan/PowerSprite.h"
#include "engine/actions/DelayTime.h"
#include "tests/Classes/LittleGames/huan/RingFixture.h"

namespace {

using engine::Vec2;
using ringtest::kPi;

// Gives each test a field with its update off, a ring with one neighbour before and one after it,
// and helpers to refill that ring and measure its items.
class RingItemsTest : public ringtest::RingFixture {
protected:
    void SetUp() override
    {
        RingFixture::SetUp();
        field = makeField();
        field->unscheduleUpdate();
        pools = field->getCircleManager();
    }
    // A ring of the step between two others, tangent below and at 60 degrees above, all on
    // screen (items below the bottom edge go back to their pools).
    Circle* middleRing(int step)
    {
        // The lowest point is 150 - 131.5 = 18.5, just on screen. With step 3 the middle ring's
        // centre is 131.5 + 168.5 = 300 higher, at (360, 450), and the third ring's is 317 from
        // there at 60 degrees, near (518.5, 724.5).
        Circle* below = ringAt(field, 1, {360, 150});
        Circle* ring = linkedAt(field, below, step, kPi / 2);
        linkedAt(field, ring, 2, kPi / 3);
        // A number other than 0, since the first ring of a run gets no items.
        ring->setSerialNum(5, 0);
        return ring;
    }
    // Makes the items available to the pools again and takes them off the ring. The lists are
    // cleared last because the loops still walk through them.
    static void freeItems(Circle* ring)
    {
        for (Enemy* enemy : ring->getEnemyVec()) {
            enemy->setIsActive(false);
            enemy->removeFromParent();
        }
        for (GadSprite* gad : ring->getGodSpVec()) {
            gad->setIsActive(false);
            gad->removeFromParent();
        }
        ring->getEnemyVec().clear();
        ring->getGodSpVec().clear();
    }
    void populate(Circle* ring, int passed)
    {
        // Without this the items of earlier trials would stay on the ring and spoil the counts.
        freeItems(ring);
        LittleGames_GameData::getInstance()->setCurPassCirclr(passed);
        ring->addOthers();
        EXPECT_TRUE(ring->getStarVec().empty()) << "no ring ever shows a star";
    }
    static float angleOn(Circle* ring, engine::Node* item)
    {
        // Items are placed in the ring's own space, whose origin is its lower left corner, so the
        // centre is at (radius, radius).
        const Vec2 d = item->getPosition() - Vec2(ring->getRadius(), ring->getRadius());
        return std::atan2(d.y, d.x);
    }
    static void expectOnTheLine(Circle* ring, engine::Node* item)
    {
        const Vec2 d = item->getPosition() - Vec2(ring->getRadius(), ring->getRadius());
        EXPECT_NEAR(d.length(), ring->getRadius(), 0.01f);
        const float degrees = angleOn(ring, item) * 57.29578f + 90.0f;
        // The rotation must be the negative of the angle plus 90 degrees, give or take full turns.
        // At angle 0 a rotation of -90 or 270 both pass, as the sums 0 and 360 leave no remainder.
        EXPECT_NEAR(std::remainder(item->getRotation() + degrees, 360.0f), 0.0f, 0.01f) << "top towards the centre";
    }
    CircleLayer* field = nullptr;
    CircleManager* pools = nullptr;
};

TEST_F(RingItemsTest, TheFirstRingOfARunGetsNothing)
{
    Circle* ring = middleRing(3);
    // Overrides the 5 from middleRing. The high count below would normally bring items, so the
    // empty lists come from the number 0 alone.
    ring->setSerialNum(0, 0);
    populate(ring, 40);
    EXPECT_TRUE(ring->getEnemyVec().empty());
    EXPECT_TRUE(ring->getGodSpVec().empty());
}

TEST_F(RingItemsTest, EarlyRingsGetOneEnemyKeptAwayFromTheContactPoints)
{
    struct Case {
        int step;
        int passed;
        bool alwaysOne;  // a moving fallback replaces a skipped enemy
    };
    // After eight rings, step 1 may still end up empty, because the moving fallback needs at least
    // step 2; step 3 always gets its enemy.
    const Case cases[] = {{0, 3, false}, {3, 3, false}, {1, 8, false}, {3, 8, true}};
    for (const Case& c : cases) {
        Circle* ring = middleRing(c.step);
        // The points where the ring touches its two neighbours, in the ring's own space like the
        // enemies' positions.
        const std::vector<Vec2> contacts = ring->getPreAndNextPos();
        ASSERT_EQ(contacts.size(), 2u);
        for (int trial = 0; trial < 150; ++trial) {
            populate(ring, c.passed);
            const auto& enemies = ring->getEnemyVec();
            ASSERT_LE(enemies.size(), 1u) << c.step << "/" << c.passed;
            if (c.alwaysOne) {
                ASSERT_EQ(enemies.size(), 1u) << c.step << "/" << c.passed;
            }
            if (c.passed <= 5) {
                EXPECT_TRUE(ring->getGodSpVec().empty()) << "no shield before six rings";
            }
            for (Enemy* enemy : enemies) {
                EXPECT_EQ(enemy->getParent(), ring);
                if (enemy->getEnemy_Type() == Enemy_Fix) {
                    // On the smallest ring, radius 108.5, a distance of 150 is about 87 degrees of
                    // arc. The contacts at -90 and 60 degrees leave arcs of 150 and 210 degrees,
                    // so only some 35 degrees of the longer one are allowed. That is why an enemy
                    // may be skipped.
                    EXPECT_GE(enemy->getPosition().distance(contacts[0]), 150.0f);
                    EXPECT_GE(enemy->getPosition().distance(contacts[1]), 150.0f);
                    expectOnTheLine(ring, enemy);
                } else {
                    EXPECT_GT(c.passed, 5) << "movers only after five rings";
                    EXPECT_GE(c.step, 2);
                    EXPECT_TRUE(enemy->getIsRunInCircle());
                }
            }
        }
    }
}

TEST_F(RingItemsTest, ThreeFixedEnemiesStandAQuarterTurnApartOnAlternatingSides)
{
    Circle* ring = middleRing(4);
    int groups = 0;
    for (int trial = 0; trial < 200; ++trial) {
        populate(ring, 20);
        const auto& enemies = ring->getEnemyVec();
        ASSERT_LE(enemies.size(), 3u);
        // Trials with a single enemy or with movers say nothing about spacing.
        if (enemies.size() < 2 || enemies[0]->getEnemy_Type() != Enemy_Fix)
            continue;
        ++groups;
        for (size_t i = 1; i < enemies.size(); ++i) {
            // Holds even if the middle enemy was skipped, so the sides alternate over the enemies
            // placed, not over the three places.
            EXPECT_NE(enemies[i]->getIsRunInCircle(), enemies[i - 1]->getIsRunInCircle());
            // Each enemy is a quarter turn clockwise from the one before. The remainder wraps the
            // difference: from -135 to 135 degrees it is -270, which becomes 90.
            const float turn = std::remainder(angleOn(ring, enemies[i - 1]) - angleOn(ring, enemies[i]), 2 * kPi);
            // A skipped middle enemy leaves half a turn between its neighbours.
            EXPECT_TRUE(std::fabs(turn - kPi / 2) < 1e-3f || std::fabs(std::fabs(turn) - kPi) < 1e-3f) << turn;
        }
    }
    // Keeps the test from passing without having seen enough groups.
    EXPECT_GT(groups, 5);
}

TEST_F(RingItemsTest, MoversRunInsideAndComeInThreesOnlyOnLargerRings)
{
    Circle* small = middleRing(1);
    Circle* large = middleRing(3);
    int largeGroups = 0;
    for (int trial = 0; trial < 300; ++trial) {
        for (Circle* ring : {small, large}) {
            populate(ring, 40);
            int movers = 0;
            for (Enemy* enemy : ring->getEnemyVec()) {
                if (enemy->getEnemy_Type() != Enemy_Speed)
                    continue;
                ++movers;
                EXPECT_TRUE(enemy->getIsRunInCircle());
                // A mover must have its run started as soon as it is placed, and only once.
                EXPECT_EQ(enemy->getNumberOfRunningActions(), 1u);
                expectOnTheLine(ring, enemy);
            }
            if (ring == small) {
                EXPECT_LE(movers, 1);
            } else if (movers == 3) {
                ++largeGroups;
            }
        }
    }
    // Groups of three come by chance, so over 300 trials at least one has to turn up.
    EXPECT_GT(largeGroups, 0);
}

TEST_F(RingItemsTest, AShieldKeepsClearOfContactPointsAndFixedEnemies)
{
    Circle* ring = middleRing(4);
    const std::vector<Vec2> contacts = ring->getPreAndNextPos();
    int shields = 0;
    for (int trial = 0; trial < 800; ++trial) {
        populate(ring, 40);
        for (GadSprite* gad : ring->getGodSpVec()) {
            ++shields;
            EXPECT_GE(gad->getPosition().distance(contacts[0]), 100.0f);
            EXPECT_GE(gad->getPosition().distance(contacts[1]), 100.0f);
            for (Enemy* enemy : ring->getEnemyVec()) {
                // Movers travel round the ring, so no distance from them could last; only fixed
                // enemies count.
                if (enemy->getEnemy_Type() == Enemy_Fix) {
                    EXPECT_GE(gad->getPosition().distance(enemy->getPosition()), 2 * enemy->getContentSize().width);
                }
            }
            expectOnTheLine(ring, gad);
        }
    }
    EXPECT_GT(shields, 0);
}

TEST_F(RingItemsTest, PoolsGrowOnlyWhenNothingIsFreeAndHandBackFreedItemsOpaque)
{
    const size_t before = pools->getEnemyPool().size();
    Enemy* made = pools->getOrCreateEnemy();
    // Growing by exactly one shows that no enemy was free at this moment.
    ASSERT_EQ(pools->getEnemyPool().size(), before + 1);
    EXPECT_TRUE(made->getIsActive());

    Circle* ring = middleRing(2);
    ring->addChild(made);
    // Both the child and the list entry are set up, as on a populated ring, before the ring is
    // cleared.
    ring->getEnemyVec().push_back(made);
    // Stands for an item caught after fading out; the pool has to make it opaque again.
    made->setOpacity(0);
    ring->clearSelfInfo();
    EXPECT_FALSE(made->getIsActive());
    const size_t size = pools->getEnemyPool().size();
    bool handedBack = false;
    // Other free enemies may be handed out first. Each request takes one of them, so as many
    // requests as the pool has entries must reach this one.
    for (size_t i = 0; i < size && !handedBack; ++i) {
        Enemy* enemy = pools->getOrCreateEnemy();
        handedBack = enemy == made;
    }
    EXPECT_TRUE(handedBack);
    EXPECT_EQ(pools->getEnemyPool().size(), size);
    EXPECT_EQ(made->getOpacity(), 255);
    EXPECT_TRUE(made->isVisible());
    EXPECT_EQ(made->getParent(), nullptr);
}

TEST_F(RingItemsTest, AnItemScrolledBelowTheScreenIsTakenBackByTheNextRequest)
{
    // Fill the pool so that nothing is free, then scroll one placed enemy below the edge.
    Circle* ring = ringAt(field, 2, {360, 100});
    // Takes enemies until each one in the pool is active, so the next request cannot be met by a
    // free one.
    while (true) {
        bool anyFree = false;
        for (Enemy* enemy : pools->getEnemyPool())
            anyFree = anyFree || !enemy->getIsActive();
        if (!anyFree)
            break;
        pools->getOrCreateEnemy();
    }
    Enemy* low = pools->getOrCreateEnemy();
    low->setPosition(ring->getRadius(), 0);  // the ring's bottom point, y = 100 - 148.5 on screen
    ring->addChild(low);
    ring->getEnemyVec().push_back(low);
    // Long enough to be still running when the enemy is taken back, which has to stop it.
    low->runAction(engine::DelayTime::create(10));
    const size_t size = pools->getEnemyPool().size();

    Enemy* next = pools->getOrCreateEnemy();
    EXPECT_EQ(next, low) << "taken back, then handed out as the first free one";
    EXPECT_EQ(pools->getEnemyPool().size(), size);
    EXPECT_TRUE(ring->getEnemyVec().empty());
    EXPECT_EQ(low->getParent(), nullptr);
    EXPECT_EQ(low->getNumberOfRunningActions(), 0u);
    // Only the item is taken back, although part of the ring is below the edge too.
    EXPECT_EQ(ring->getParent(), field) << "its ring stays in the field";
}

} // namespace
