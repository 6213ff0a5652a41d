/*
 * Checks how a chain of touching rings is built, extended, numbered and recoloured. The fixture
 * makes a field whose chain is already laid, and the tests walk it through the links from each
 * ring to its next ones. Extending depends on the field's scroll: createRandomCircles adds rings
 * only while the chain's end is within the screen plus a margin, so a test that wants more rings
 * moves the field first. Placement draws on the engine's random generator, which is seeded where a
 * test needs a repeatable result, and takes its rings from the shared ObjectManager pool.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "LittleGames/huan/Enemy.h"
#include "LittleGames/huan/GadSprite.h"
#include "LittleGames/huan/PowerSprite.h"
#include "tests/Classes/LittleGames/huan/RingFixture.h"

namespace {

using engine::Vec2;
using ringtest::kPi;
using ringtest::kRadii;

class RingChainTest : public ringtest::RingFixture {
protected:
    // The base set-up runs first, as the field is built on it. Making the field already lays the
    // first chain.
    void SetUp() override
    {
        RingFixture::SetUp();
        field = makeField();
        chain = field->getCircleManager();
    }
    // Follows the first link of each ring until one has no successor, and returns the start ring
    // as element 0. Rings reachable only through a later link are left out, and the links must not
    // form a loop.
    std::vector<Circle*> firstNextPath(Circle* from) const
    {
        std::vector<Circle*> path{from};
        while (!path.back()->getNextConnectCircles().empty())
            path.push_back(path.back()->getNextConnectCircles().front());
        return path;
    }
    // Direction from a to b, wrapped into 0 to 2 pi because atan2 returns negative values below
    // the x axis: straight down is -pi/2 and becomes 3 pi/2.
    static float angleFrom(Circle* a, Circle* b)
    {
        const Vec2 d = b->getPosition() - a->getPosition();
        float angle = std::atan2(d.y, d.x);
        return angle < 0 ? angle + 2 * kPi : angle;
    }
    CircleLayer* field = nullptr;
    CircleManager* chain = nullptr;
};

TEST_F(RingChainTest, TheChainIsMadeOfTouchingRingsInTheUpperHalfOfEachOther)
{
    std::vector<Circle*>& rings = *field->getCirclesVec();
    Circle* first = rings.front();
    EXPECT_EQ(first, field->getHeroCircle());
    EXPECT_EQ(first->getSerialNum(), 0);
    EXPECT_EQ(first->getRadiusIndex(), 3);
    EXPECT_EQ(first->getPosition(), Vec2(360, 640));
    EXPECT_TRUE(first->getPreConnectCircles().empty());

    const std::vector<Circle*> path = firstNextPath(first);
    ASSERT_GE(path.size(), 4u);
    EXPECT_EQ(path.size(), rings.size()) << "before any formation the chain is the list";
    for (size_t i = 1; i < path.size(); ++i) {
        Circle* prev = path[i - 1];
        Circle* ring = path[i];
        EXPECT_EQ(ring->getRadius(), kRadii[ring->getRadiusIndex()]);
        EXPECT_EQ(ring->getSerialNum(), prev->getSerialNum() + 1);
        // Two rings touch from outside when their centres are as far apart as the sum of their
        // radii.
        EXPECT_NEAR(prev->getPosition().distance(ring->getPosition()), prev->getRadius() + ring->getRadius(), 0.01f);
        const float theta = angleFrom(prev, ring);
        // Keeping 0.1 radian away from both horizontals means that each ring's centre lies above
        // the one before, so the chain climbs.
        EXPECT_GE(theta, 0.1f - 1e-4f);
        EXPECT_LT(theta, kPi - 0.1f + 1e-4f);
        EXPECT_NEAR(prev->getNextStartRadian(), theta, 1e-4f);
        // Seen from the new ring, the contact point lies in the opposite direction. The stored
        // angle is not wrapped: a ring straight above its predecessor has -pi/2.
        EXPECT_NEAR(ring->getPreStartRadian(), theta - kPi, 1e-4f);
    }
    for (Circle* a : rings) {
        for (Circle* b : rings) {
            // Rings without a link must leave at least 50 between their outlines.
            if (a != b && !a->testHasConnect(b)) {
                EXPECT_GE(a->getPosition().distance(b->getPosition()) - a->getRadius() - b->getRadius(), 50.0f);
            }
        }
    }

    // It ends with the first ring past the grown screen.
    EXPECT_TRUE(chain->isCircleOutScreen(path.back()));
    // The ring before the last is still within the margin, which shows that building stopped at
    // the first ring outside and not later.
    EXPECT_FALSE(chain->isCircleOutScreen(path[path.size() - 2]));
}

TEST_F(RingChainTest, AChainAlreadyPastTheScreenOnlyDrawsItsRadiusStep)
{
    Circle* last = firstNextPath(field->getHeroCircle()).back();
    const size_t count = field->getCirclesVec()->size();
    // The number drawn after the call is compared with the second number of the same seed. They
    // match when the call consumed exactly one draw, the radius step, and placed nothing.
    engine::Random::seed(99);
    chain->createRandomCircles(last);
    const double afterCall = engine::Random::random0To1();
    EXPECT_EQ(field->getCirclesVec()->size(), count);
    engine::Random::seed(99);
    engine::Random::random0To1();
    EXPECT_EQ(engine::Random::random0To1(), afterCall);
}

TEST_F(RingChainTest, ScreenTestUsesTheFieldsScrollAndTheLargestRadiusAsMargin)
{
    // 1280 is the screen height, 189 the largest radius and 108.5 this ring's own, so its lower
    // edge sits exactly on the margin. Touching still counts as inside.
    Circle* ring = ringAt(field, 0, {360, 1280 + 189 + 108.5f});  // touches the margin's top
    EXPECT_FALSE(chain->isCircleOutScreen(ring));
    ring->setPositionY(ring->getPositionY() + 1);
    EXPECT_TRUE(chain->isCircleOutScreen(ring));
    // One point above the limit less a scroll of two is one point below it, so the ring counts as
    // inside again.
    field->setPositionY(-2);  // scrolled down: back within the margin
    EXPECT_FALSE(chain->isCircleOutScreen(ring));
    EXPECT_TRUE(chain->isCircleOutScreen(nullptr));
}

TEST_F(RingChainTest, AFormationFollowsEveryFifteenOrdinaryRings)
{
    // Scroll as play would: the chain's end to the screen centre, then extend from it.
    std::vector<int> serials{field->getHeroCircle()->getSerialNum()};
    // The cursor is the ring the next walk starts from. Its serial is already in the list, which
    // is why the walk below begins at index 1.
    Circle* cursor = field->getHeroCircle();
    int formations = 0;
    while (formations < 8) {
        std::vector<Circle*> ahead = firstNextPath(cursor);
        for (size_t i = 1; i < ahead.size(); ++i) {
            Circle* prev = ahead[i - 1];
            Circle* ring = ahead[i];
            serials.push_back(ring->getSerialNum());
            // A serial of -1 marks a formation ring. Only a step from a numbered ring to such a
            // ring counts as a new formation, so the further rings of the same one are not counted
            // again.
            if (ring->getSerialNum() == -1 && prev->getSerialNum() >= 0) {
                ++formations;
                EXPECT_TRUE(prev->getEnemyVec().empty() && prev->getGodSpVec().empty())
                    << "the ring a formation is attached to gets no items";
                // The first ring of a formation stands straight above the ring it is attached to,
                // and touches it.
                EXPECT_NEAR(ring->getPositionX(), prev->getPositionX(), 1e-3f);
                EXPECT_NEAR(ring->getPositionY(), prev->getPositionY() + prev->getRadius() + ring->getRadius(), 1e-3f);
            }
        }
        cursor = ahead.back();
        // Moves the field so that the chain's last ring lies at the screen centre (360, 640).
        // Without this the ring would still be outside the margin, createRandomCircles would add
        // nothing and the loop would not end.
        field->setPosition(Vec2(360, 640) - cursor->getPosition());
        chain->createRandomCircles(cursor);
    }

    // Runs of numbered rings: the start ring and 15, then 15 numbered from 0 after each formation.
    std::vector<int> runs;
    for (size_t i = 0; i < serials.size(); ++i) {
        if (serials[i] < 0)
            continue;
        // A numbered ring at the start or right after a formation ring opens a new run.
        if (i == 0 || serials[i - 1] < 0)
            runs.push_back(0);
        // The length of the run so far is also the serial expected next, so a gap or a repeat
        // shows up at the ring where it happens.
        EXPECT_EQ(serials[i], runs.back()) << "ring " << i;
        ++runs.back();
    }
    ASSERT_GE(runs.size(), 8u);
    EXPECT_EQ(runs[0], 16);
    // The first run is checked above because it includes the start ring. The last is skipped,
    // since the walk may have stopped in the middle of it.
    for (size_t i = 1; i + 1 < runs.size(); ++i)
        EXPECT_EQ(runs[i], 15) << "run " << i;
}

TEST_F(RingChainTest, AFailedPlacementIsRetriedWithTheSameStepAtANewAngle)
{
    // A blocker where the new ring would stand at 45 degrees: only angles beyond about 2.11
    // keep the 50-point gap.
    Circle* prev = ringAt(field, 0, {360, 300});
    const float d = 2 * kRadii[0];
    // Two rings at distance d = 217 from prev and an angle a apart are 2d sin(a/2) from each
    // other. A gap of 50 needs 267, so a is at least about 1.325, and 0.785 + 1.325 gives the
    // 2.11. On the other side the angle would be negative, outside the allowed range.
    Circle* blocker = ringAt(field, 0, prev->getPosition() + Vec2(d * std::cos(kPi / 4), d * std::sin(kPi / 4)));
    prev->setSerialNum(3, 0);
    for (long seed = 1; seed <= 12; ++seed) {
        engine::Random::seed(seed);
        *field->getCirclesVec() = {prev, blocker};
        // The pool's size is noted for each seed, so that however many tries a placement takes, it
        // may add one ring at most.
        const size_t pooled = ObjectManager::getInstance()->getCircles().size();
        Circle* ring = chain->createNextCircle(prev, 0);
        EXPECT_EQ(ring->getRadiusIndex(), 0);
        EXPECT_EQ(ring->getSerialNum(), 4);
        EXPECT_GT(angleFrom(prev, ring), 2.1f) << "seed " << seed;
        EXPECT_LE(ObjectManager::getInstance()->getCircles().size(), pooled + 1) << "retries reuse the abandoned ring";
        for (Circle* pooledRing : ObjectManager::getInstance()->getCircles()) {
            if (!pooledRing->getIsActive()) {
                // A ring given up after a failed try goes back to the pool and must have shed its
                // links and enemies, or its next user would inherit them.
                EXPECT_TRUE(pooledRing->getPreConnectCircles().empty() && pooledRing->getEnemyVec().empty());
            }
        }
        EXPECT_EQ(field->getCirclesVec()->back(), ring);
        EXPECT_EQ(prev->getNextConnectCircles().back(), ring);
        // Out of the way for the next seed.
        prev->getEnemyVec().clear();
        // The ring is cleared, marked free and detached, so the next seed can draw it from the
        // pool again.
        ring->clearSelfInfo();
        ring->setIsActive(false);
        ring->removeFromParent();
    }
}

TEST_F(RingChainTest, EveryTenthRingEnteredRecoloursTheRingsAhead)
{
    // The cases run in order on one manager and build on each other: 95 is no multiple of ten and
    // must keep the colour that 10 has set.
    struct Case {
        int serial;
        engine::Color3B expected;
    };
    const engine::Color3B initial = chain->getCircleColors()[0];
    // The colour index is the serial divided by ten, held at 9: 10 gives entry 1, 90 gives 9 and
    // 120 stays at 9 instead of 12. Serial 0 returns to the first colour.
    const Case cases[] = {
        {10, chain->getCircleColors()[1]}, {95, chain->getCircleColors()[1]},  // not a multiple: unchanged
        {90, chain->getCircleColors()[9]}, {120, chain->getCircleColors()[9]},
        {0, initial},
    };
    Circle* hero = field->getHeroCircle();
    const std::vector<Circle*> ahead = firstNextPath(hero);
    for (const Case& c : cases) {
        hero->setSerialNum(c.serial, 0);
        chain->updateCirclesColor(hero);
        // The colour for rings still to be made must change together with the rings already ahead,
        // or later additions to the chain would not match.
        EXPECT_EQ(chain->getCreateCircleColor(), c.expected) << c.serial;
        for (size_t i = 1; i < ahead.size(); ++i)
            EXPECT_EQ(ahead[i]->getColor(), c.expected) << c.serial << " ring " << i;
        EXPECT_EQ(hero->getColor(), initial) << "the hero's ring keeps its colour";
    }
}

} // namespace
