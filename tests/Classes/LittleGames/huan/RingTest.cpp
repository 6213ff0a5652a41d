/*
 * Exercises single rings and short hand-made chains: size, label, links, contact points, clearing
 * for reuse and colour. The fixture supplies a field, and rings are put on it at chosen places or
 * linked to a neighbour at a chosen angle, so expected values follow from plain geometry. Links
 * run both ways, from a ring to its next rings and back to its previous ones, and clearing has to
 * undo both ends.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "LittleGames/huan/Enemy.h"
#include "LittleGames/huan/GadSprite.h"
#include "LittleGames/huan/PowerSprite.h"
#include "LittleGames/huan/SolidCircle.h"
#include "engine/nodes/Label.h"
#include "tests/Classes/LittleGames/huan/RingFixture.h"

namespace {

using engine::Vec2;
using ringtest::kPi;
using ringtest::kRadii;

class RingTest : public ringtest::RingFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because makeField() comes from that fixture.
        RingFixture::SetUp();
        field = makeField();
    }
    CircleLayer* field = nullptr;
};

TEST_F(RingTest, ANewRingShowsItsStepAndHidesItsDiscAndLabel)
{
    for (int step = 0; step < 5; ++step) {
        Circle* ring = Circle::create(step, kRadii[step]);
        ASSERT_NE(ring, nullptr);
        EXPECT_NEAR(ring->getContentSize().width, 2 * kRadii[step], 0.5f) << step;
        EXPECT_NEAR(ring->getContentSize().height, 2 * kRadii[step], 0.5f) << step;
        // The disc and the label exist from creation but stay hidden, so later code can change
        // them without creating them first.
        ASSERT_NE(ring->getSolidCircle(), nullptr);
        EXPECT_FALSE(ring->getSolidCircle()->isVisible());
        EXPECT_EQ(ring->getSolidCircle()->getRadius(), Circle::SOLID_START_RADIUS);
        ASSERT_NE(ring->getSerialLabel(), nullptr);
        EXPECT_FALSE(ring->getSerialLabel()->isVisible());
        EXPECT_EQ(ring->getSerialNum(), -1);
        EXPECT_TRUE(ring->getIsActive());
    }
}

// The first argument is the stored serial, the second the number to show. A shown number of 0
// means there is none, and the label falls back to the serial: (7, 0) shows "7", while (0, 35)
// shows "35" although the serial stays 0.
TEST_F(RingTest, TheLabelShowsTheShownNumberOrElseTheSerial)
{
    Circle* ring = Circle::create(3, kRadii[3]);
    ring->setSerialNum(7, 0);
    EXPECT_EQ(ring->getSerialNum(), 7);
    EXPECT_EQ(ring->getSerialLabel()->getString(), "7");
    ring->setSerialNum(0, 35);
    EXPECT_EQ(ring->getSerialNum(), 0);
    EXPECT_EQ(ring->getSerialLabel()->getString(), "35");
}

TEST_F(RingTest, TheStartAngleOnAnotherRingPointsFromItToThisRing)
{
    struct Case {
        Vec2 other;
        float expected;
    };
    // The angle is taken at the other ring's centre, looking towards self at (300, 300). From
    // (500, 300) the direction is (-200, 0), which is pi; from (300, 500) it is (0, -200), given
    // as 3 pi/2 and not as -pi/2. Straight right comes out as 2 pi, not 0, so code that compares
    // these angles must allow for that.
    const Case cases[] = {
        {{500, 300}, kPi},      // other to the right
        {{100, 300}, 2 * kPi},  // other to the left
        {{300, 100}, kPi / 2},  // other below
        {{300, 500}, 3 * kPi / 2},
    };
    Circle* self = ringAt(field, 2, {300, 300});
    for (const Case& c : cases) {
        Circle* other = ringAt(field, 2, c.other);
        EXPECT_NEAR(self->getNextCircleStartRadian(other), c.expected, 1e-5f) << c.other.x << "," << c.other.y;
    }
}

TEST_F(RingTest, LinksAndTheEndOfTheChain)
{
    Circle* a = ringAt(field, 1, {360, 300});
    Circle* b = linkedAt(field, a, 2, kPi / 2);
    Circle* c = linkedAt(field, b, 0, kPi / 3);
    // A second next link on b, made after c, so that following the chain from b has a choice to
    // make.
    Circle* side = linkedAt(field, b, 0, 2 * kPi / 3);

    EXPECT_TRUE(a->testHasConnect(b));
    EXPECT_TRUE(b->testHasConnect(a));
    // Only direct neighbours count: a and c are joined through b alone.
    EXPECT_FALSE(a->testHasConnect(c));
    a->cononectNext(a);
    EXPECT_FALSE(a->testHasConnect(a)) << "a ring never counts as linked to itself";

    // The walk starts at the argument, not at the ring it is called on. A ring without next links
    // is its own end, b leads to c because c was linked first, and null gives null.
    EXPECT_EQ(c->getLastNextCircle(c), c);
    EXPECT_EQ(c->getLastNextCircle(b), c) << "first next links are followed";
    EXPECT_EQ(c->getLastNextCircle(nullptr), nullptr);
    (void)side;
}

// Contact points exist only for a ring with a previous link and a single next link. With no
// previous ring, no next ring or two next rings the result is empty, so callers must check the
// size before indexing.
TEST_F(RingTest, ContactPointsFaceBothNeighboursOfAChainRingOnly)
{
    Circle* a = ringAt(field, 1, {360, 200});
    Circle* b = linkedAt(field, a, 2, kPi / 2);
    EXPECT_TRUE(b->getPreAndNextPos().empty()) << "no next link yet";
    Circle* c = linkedAt(field, b, 3, kPi / 4);

    const std::vector<Vec2> contacts = b->getPreAndNextPos();
    ASSERT_EQ(contacts.size(), 2u);
    const float r = b->getRadius();
    // Ring-local: the bottom point towards a, the point at 45 degrees towards c.
    EXPECT_NEAR(contacts[0].x, r, 1e-2f);
    EXPECT_NEAR(contacts[0].y, 0.0f, 1e-2f);
    EXPECT_NEAR(contacts[1].x, r + r * std::cos(kPi / 4), 1e-2f);
    EXPECT_NEAR(contacts[1].y, r + r * std::sin(kPi / 4), 1e-2f);

    EXPECT_TRUE(a->getPreAndNextPos().empty()) << "the first ring of a chain";
    linkedAt(field, b, 0, 3 * kPi / 4);
    EXPECT_TRUE(b->getPreAndNextPos().empty()) << "a ring with two next links";
    (void)c;
}

TEST_F(RingTest, ClearingUnlinksTheRingAndFreesItsItems)
{
    Circle* a = ringAt(field, 1, {360, 200});
    Circle* b = linkedAt(field, a, 2, kPi / 2);
    Circle* c = linkedAt(field, b, 3, kPi / 4);
    // Every value set from here on differs from that of a fresh ring, so a field that clearing
    // forgets shows up in the checks below.
    b->setSerialNum(4, 0);
    b->setToBigCircle(c);
    b->setCanCreateOtherConnectCircle(false);
    b->getSolidCircle()->setRadius(90.0f);
    b->getSolidCircle()->setHavePassed(true);
    b->getSolidCircle()->setCanUpdateRadius(true);
    CircleManager* pools = field->getCircleManager();
    Enemy* enemy = pools->getOrCreateEnemy();
    GadSprite* gad = pools->getOrCreateGadSprite();
    PowerSprite* power = pools->getOrCreatePowerSprite();
    // Each item is both a child of the ring and an entry in the ring's list, as on a ring in play.
    // Clearing has to undo both and mark the item inactive as well.
    b->addChild(enemy);
    b->addChild(gad);
    b->addChild(power);
    b->getEnemyVec().push_back(enemy);
    b->getGodSpVec().push_back(gad);
    b->getPowerSpVec().push_back(power);

    b->clearSelfInfo();

    // The neighbours must lose their links too; otherwise a and c would still point at a ring that
    // may be reused elsewhere.
    EXPECT_TRUE(a->getNextConnectCircles().empty());
    EXPECT_TRUE(c->getPreConnectCircles().empty());
    EXPECT_TRUE(b->getNextConnectCircles().empty());
    EXPECT_TRUE(b->getPreConnectCircles().empty());
    EXPECT_TRUE(b->getEnemyVec().empty());
    EXPECT_TRUE(b->getGodSpVec().empty());
    EXPECT_TRUE(b->getPowerSpVec().empty());
    // The casts give the braced list one common element type, which the loop needs to deduce it.
    for (engine::Node* item : {static_cast<engine::Node*>(enemy), static_cast<engine::Node*>(gad),
                               static_cast<engine::Node*>(power)})
        EXPECT_EQ(item->getParent(), nullptr);
    EXPECT_FALSE(enemy->getIsActive());
    EXPECT_FALSE(gad->getIsActive());
    EXPECT_FALSE(power->getIsActive());
    EXPECT_EQ(b->getSerialNum(), -1);
    EXPECT_EQ(b->getToBigCircle(), nullptr);
    EXPECT_TRUE(b->getCanCreateOtherConnectCircle());
    EXPECT_EQ(b->getSolidCircle()->getRadius(), Circle::SOLID_START_RADIUS);
    EXPECT_FALSE(b->getSolidCircle()->getHavePassed());
    EXPECT_FALSE(b->getSolidCircle()->getCanUpdateRadius());
}

TEST_F(RingTest, ReuseHidesDiscAndLabelButGrowthKeepsThemShown)
{
    Circle* ring = ringAt(field, 0, {360, 640});
    ring->setSolidCircleVisible(true);
    ring->setSerialLabelVisible(true);

    // The step arrives as a fraction and is cut, not rounded: 2.9 gives index 2.
    ring->toNextRadius(2.9f, kRadii[2]);
    EXPECT_EQ(ring->getRadiusIndex(), 2);
    EXPECT_EQ(ring->getRadius(), kRadii[2]);
    EXPECT_NEAR(ring->getContentSize().width, 2 * kRadii[2], 0.5f);
    EXPECT_TRUE(ring->getSolidCircle()->isVisible());
    EXPECT_TRUE(ring->getSerialLabel()->isVisible());
    EXPECT_NEAR(ring->getSolidCircle()->getPositionX(), kRadii[2], 0.5f) << "the disc stays centred";

    // This is the reuse path: it resizes like growth but hides disc and label again, and recentres
    // the label at the new radius.
    ring->updateRadius(4, kRadii[4]);
    EXPECT_NEAR(ring->getContentSize().width, 2 * kRadii[4], 0.5f);
    EXPECT_FALSE(ring->getSolidCircle()->isVisible());
    EXPECT_FALSE(ring->getSerialLabel()->isVisible());
    EXPECT_NEAR(ring->getSerialLabel()->getPositionY(), kRadii[4], 0.5f);
}

TEST_F(RingTest, ColourTintsTheRingAndItsDisc)
{
    Circle* ring = ringAt(field, 1, {360, 640});
    ring->setColor(engine::Color3B(20, 151, 70));
    EXPECT_EQ(ring->getColor(), engine::Color3B(20, 151, 70));
    // Three-part colours carry no opacity, so the ring's outline and its disc both receive a full
    // 255.
    EXPECT_EQ(ring->getDrawColor(), engine::Color4B(20, 151, 70, 255));
    EXPECT_EQ(ring->getSolidCircle()->getColor4B(), engine::Color4B(20, 151, 70, 255));
}

} // namespace
