/*
 * Drives the ring game's field by hand and checks how taps, collisions, pickups and the tutorial
 * change the hero, the rings and the run. The fixture makes a field with its own update switched
 * off; a typical test puts the hero at an angle and on a side of its current ring, calls jumpHero
 * or testCollsion itself, and reads the outcome from the field, the ring or the shared game data.
 * Two tests push a whole GameLayer instead and point field and hero at its layer, whose update
 * keeps running. A jump changes the hero's current ring, so rings to be compared afterwards are
 * fetched beforehand.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/huan/Enemy.h"
#include "LittleGames/huan/GadSprite.h"
#include "LittleGames/huan/GameLayer.h"
#include "LittleGames/huan/Hero.h"
#include "LittleGames/huan/ItemLayer.h"
#include "LittleGames/huan/PowerSprite.h"
#include "LittleGames/huan/SolidCircle.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/Label.h"
#include "tests/Classes/LittleGames/huan/RingFixture.h"

namespace {

using engine::Vec2;
using ringtest::kPi;
using ringtest::kRadii;

// Holds one field at a time together with its hero. A new field brings a new hero, so the two
// pointers are replaced together, and tests that loop over cases call newField first to start from
// an untouched run.
class RingFieldTest : public ringtest::RingFixture {
protected:
    void SetUp() override
    {
        // Must come first: it creates the scene that makeField adds the field to, and loads the
        // sprite sheets.
        RingFixture::SetUp();
        newField();
    }
    // A field of its own; the earlier one, if any, leaves the scene.
    void newField()
    {
        if (field != nullptr)
            field->removeFromParent();
        field = makeField();
        // With its update off the field looks for no collisions between calls, so testCollsion
        // runs exactly when a test asks for it. Actions such as the hero's run still advance with
        // step.
        field->unscheduleUpdate();
        hero = field->getHero();
    }
    // Stops the hero at angle `a` of its ring, on the side given, turned as its motion turns it.
    void placeHero(float a, bool inside)
    {
        Circle* ring = field->getHeroCircle();
        // A run action left alive would carry the hero away from the chosen angle at the next
        // step.
        hero->stopAllActions();
        // The side is this flag alone: for either side the hero stands at the same point on the
        // ring's line.
        hero->setIsRunInCircle(inside);
        const float r = ring->getRadius();
        hero->setPosition(ring->getPosition() + Vec2(r * std::cos(a), r * std::sin(a)));
        // 57.29578 is the number of degrees in a radian. At the ring's bottom a is -pi/2, which
        // gives -(-90 + 90) = 0; at its right-hand point a is 0, which gives -90.
        hero->setRotation(-(a * 57.29578f + 90.0f));
    }
    // Needs a current ring with at least one link ahead, as front() on an empty list is undefined.
    // After a jump it answers for the ring just entered.
    Circle* nextRing() const { return field->getHeroCircle()->getNextConnectCircles().front(); }
    float towardsNext() const { return field->getHeroCircle()->getNextStartRadian(); }
    int bursts() const
    {
        int count = 0;
        // The name has to match letter for letter, in this spelling. Each matching child adds one,
        // as the comparison converts to 0 or 1.
        for (engine::Node* child : field->getChildren())
            count += child->getName() == "waterPatricle";
        return count;
    }
    // An item of the hero's ring, on the side given, at angle `a`.
    template <class Item>
    Item* placeItem(Item* item, std::vector<Item*>& list, float a, bool inside)
    {
        Circle* ring = field->getHeroCircle();
        item->setIsRunInCircle(inside);
        // The item becomes a child of the ring, so this position is in the ring's own space, while
        // the hero's is in the field's.
        item->setPosition(ring->getContactPos(a));
        ring->addChild(item);
        // The item has to be in the list as well as on the ring: a pickup leaves the list when
        // collected but stays a child until it has faded. The caller must pass the list that
        // belongs to the hero's ring and to this type of item.
        list.push_back(item);
        return item;
    }
    // The count lives in the shared game data, not in the field.
    static int passed() { return LittleGames_GameData::getInstance()->getCurPassCirclr(); }

    // The field's parent owns it; this is a plain pointer, set to null by tests that see their
    // field go.
    CircleLayer* field = nullptr;
    Hero* hero = nullptr;
};

TEST_F(RingFieldTest, TheRunStartsInsideTheFirstRingWithItsBestCountAndAHint)
{
    Circle* first = field->getHeroCircle();
    EXPECT_TRUE(hero->getIsRunInCircle());
    EXPECT_EQ(hero->getParent(), field);
    EXPECT_EQ(hero->getLocalZOrder(), CircleLayer::HERO_Z_ORDER);
    // Index 3 is a radius of 168.5 in kRadii, so the solid circle checked below has a radius of
    // 118.5.
    EXPECT_EQ(first->getRadiusIndex(), 3);
    EXPECT_TRUE(first->getSerialLabel()->isVisible());
    EXPECT_EQ(first->getSerialLabel()->getColor(), engine::Color3B(92, 190, 229));
    EXPECT_FALSE(first->getSolidCircle()->isVisible());
    EXPECT_TRUE(first->getSolidCircle()->getHavePassed());
    EXPECT_FALSE(first->getSolidCircle()->getCanUpdateRadius());
    EXPECT_FLOAT_EQ(first->getSolidCircle()->getRadius(), first->getRadius() - 50);
    ASSERT_NE(field->getTapTipSprite(), nullptr);
    EXPECT_EQ(field->getTapTipSprite()->getName(), "tapTip");

    // The hero runs anticlockwise from the bottom, one lap in 2 pi r / 400 seconds.
    step(2);
    const Vec2 bottom = first->getPosition() + Vec2(0, -first->getRadius());
    // One frame at 400 points a second is about 6.67 points. Two steps are expected to cover just
    // that distance, because the first one only starts the motion.
    EXPECT_NEAR(hero->getPosition().distance(bottom), 400.0f / 60, 0.5f);
    // Right of the bottom point means anticlockwise.
    EXPECT_GT(hero->getPositionX(), bottom.x);
}

TEST_F(RingFieldTest, ATapAtATouchingPointEntersTheRingAndAFirstEntryCountsOnce)
{
    Circle* first = field->getHeroCircle();
    // Fetched before the jump; afterwards nextRing() would look ahead from the entered ring.
    Circle* next = nextRing();
    const bool clockwise = hero->getIsMoveByClockwise();
    placeHero(towardsNext(), true);
    field->jumpHero();

    EXPECT_EQ(field->getHeroCircle(), next);
    EXPECT_TRUE(next->getIsToUpCell());
    // Where two rings touch from outside, keeping the same heading means turning the other way
    // round on the new ring, so each jump reverses the direction.
    EXPECT_NE(hero->getIsMoveByClockwise(), clockwise);
    EXPECT_TRUE(hero->getIsRunInCircle());
    EXPECT_EQ(passed(), 1);
    EXPECT_EQ(next->getSerialNum(), 1);
    EXPECT_EQ(next->getSerialLabel()->getString(), "1");
    EXPECT_TRUE(next->getSerialLabel()->isVisible());
    EXPECT_TRUE(next->getSolidCircle()->isVisible());
    EXPECT_TRUE(next->getSolidCircle()->getCanUpdateRadius());
    EXPECT_FALSE(first->getSolidCircle()->getCanUpdateRadius());
    // Both the field's pointer and the node itself have to be gone.
    EXPECT_EQ(field->getTapTipSprite(), nullptr);
    EXPECT_EQ(field->getChildByName("tapTip"), nullptr);

    // The hero starts on the new ring where the two touch.
    step(1);
    // The touching point lies on both rings, so the hero, now on next, must still be one radius of
    // the first ring away from that ring's centre.
    EXPECT_NEAR(hero->getPosition().distance(first->getPosition()), first->getRadius(), 1.0f);

    // Back along the chain: allowed, but that ring was passed already.
    placeHero(first->getNextCircleStartRadian(next), true);
    field->jumpHero();
    EXPECT_EQ(field->getHeroCircle(), first);
    EXPECT_FALSE(first->getIsToUpCell());
    EXPECT_EQ(passed(), 1);
}

// A tap always does something during a run: with no linked ring in reach from the inside, the hero
// changes sides instead of jumping. The direction and the count stay as they were.
TEST_F(RingFieldTest, ATapOutOfReachFlipsTheSideAndKeepsTheRing)
{
    struct Case {
        const char* what;
        bool inside;
        bool nearNext;
    };
    const Case cases[] = {
        {"inside, far from every linked ring", true, false},
        {"outside, even at a touching point", false, true},
    };
    for (const Case& c : cases) {
        newField();
        Circle* ring = field->getHeroCircle();
        const bool clockwise = hero->getIsMoveByClockwise();
        // The bottom, -pi/2, has no linked ring near it, while the touching point has one. In the
        // second case only the hero being outside prevents the jump.
        placeHero(c.nearNext ? towardsNext() : -kPi / 2, c.inside);
        field->jumpHero();
        EXPECT_EQ(field->getHeroCircle(), ring) << c.what;
        EXPECT_NE(hero->getIsRunInCircle(), c.inside) << c.what;
        EXPECT_EQ(hero->getIsMoveByClockwise(), clockwise) << c.what;
        EXPECT_EQ(passed(), 0) << c.what;
        EXPECT_EQ(field->getTapTipSprite(), nullptr) << "the first tap removes the hint: " << c.what;
    }
}

// Measures the reach from the linked ring's edge, with one distance half a point short of the
// limit and one half a point past it.
TEST_F(RingFieldTest, TheReachOfAJumpEndsTwentyPointsBeyondTheLinkedRing)
{
    Circle* ring = field->getHeroCircle();
    Circle* next = nextRing();
    // Unit vector from the next ring towards the current one, so that the hero is put on the line
    // through both centres, on the near side of next.
    const Vec2 away = (ring->getPosition() - next->getPosition()).getNormalized();
    for (float beyond : {19.5f, 20.5f}) {
        hero->stopAllActions();
        hero->setIsRunInCircle(true);
        // For a next ring of radius 148.5 the hero is 168 and then 169 from its centre, on either
        // side of the limit at 168.5.
        hero->setPosition(next->getPosition() + away * (next->getRadius() + beyond));
        EXPECT_EQ(field->jumpToNextCircle() == next, beyond < 20.0f) << beyond;
    }
}

TEST_F(RingFieldTest, AfterAJumpTheFieldScrollsTheNewRingToTheCentre)
{
    Circle* next = nextRing();
    placeHero(towardsNext(), true);
    field->jumpHero();
    EXPECT_TRUE(field->getIsMovingToCenter());
    // (360, 640) is the middle of the 720 x 1280 window, and the field scrolls at 400 points a
    // second. A ring 300 points away takes 0.75 seconds, which is 45 frames, plus the 3 spare ones
    // below for the start and the fraction lost in the cast.
    const float seconds = next->getPosition().distance(Vec2(360, 640)) / 400.0f;
    step(static_cast<int>(seconds * 60) + 3);
    EXPECT_FALSE(field->getIsMovingToCenter());
    // The field moves and the ring keeps its place in it, so the ring's place on screen is the sum
    // of both positions.
    EXPECT_NEAR((next->getPosition() + field->getPosition()).distance(Vec2(360, 640)), 0.0f, 0.01f);
}

TEST_F(RingFieldTest, EnemiesKillOnlyOnTheHerosSideWhileVisibleAndWithoutAShield)
{
    struct Case {
        bool sameSide;
        bool visible;
        bool shield;
        bool over;
    };
    const Case cases[] = {
        {true, true, false, true},
        {false, true, false, false},
        {true, false, false, false},
        {true, true, true, false},
    };
    for (const Case& c : cases) {
        // A lost run stays lost and its hero stays hidden, so each case needs its own field.
        newField();
        placeHero(-kPi / 2, true);
        if (c.shield)
            hero->setIsInGadMode(true, 8.0f);
        Circle* ring = field->getHeroCircle();
        // 0.05 radians on a ring of radius 168.5 is about 8 points, close enough to touch. The
        // hero is inside, so passing sameSide as the item's inside flag puts the enemy on the
        // hero's side exactly when it is true.
        Enemy* enemy = placeItem(field->getCircleManager()->getOrCreateEnemy(), ring->getEnemyVec(), -kPi / 2 + 0.05f,
                                 c.sameSide);
        enemy->setVisible(c.visible);
        field->testCollsion();
        // The message prints the case as three digits: 110 is same side, visible, no shield.
        EXPECT_EQ(field->getIsGameOver(), c.over) << c.sameSide << c.visible << c.shield;
        EXPECT_EQ(bursts(), c.over ? 1 : 0);
        EXPECT_EQ(hero->isVisible(), !c.over);
    }
}

// One field goes through the whole sequence: shielded, unshielded with two causes of death at
// once, then taps after the end. The order matters, since the shielded check needs a run that is
// still going.
TEST_F(RingFieldTest, FromOutsideTheHerosTipInALinkedRingEndsTheRunOnceUnlessShielded)
{
    // At the touching point, outside, the hero's body reaches into the next ring; an enemy
    // waits at the same spot, so two causes meet in one frame.
    placeHero(towardsNext(), false);
    hero->setIsInGadMode(true, 8.0f);
    field->testCollsion();
    EXPECT_FALSE(field->getIsGameOver()) << "a shield passes through linked rings";

    hero->setIsInGadMode(false, 8.0f);
    placeItem(field->getCircleManager()->getOrCreateEnemy(), field->getHeroCircle()->getEnemyVec(), towardsNext(),
              false);
    field->testCollsion();
    // The second call finds the same causes again and must not add another burst.
    field->testCollsion();
    EXPECT_TRUE(field->getIsGameOver());
    EXPECT_EQ(bursts(), 1);

    // After the end a tap neither jumps nor flips, and still removes the hint.
    Circle* ring = field->getHeroCircle();
    placeHero(towardsNext(), true);
    field->jumpHero();
    EXPECT_EQ(field->getHeroCircle(), ring);
    // The hero was just put inside, within reach of the next ring, so a flip or a jump would show
    // here or in the check above.
    EXPECT_TRUE(hero->getIsRunInCircle());
    EXPECT_EQ(field->getTapTipSprite(), nullptr);
    EXPECT_EQ(passed(), 0);
}

TEST_F(RingFieldTest, WithoutAParentTheEndDoesNothing)
{
    // The field is taken out of the scene before the call, so gameOver finds no parent and has to
    // leave the flag unset.
    field->removeFromParent();
    field->gameOver(CircleLayer::CAUSE_ENEMY);
    EXPECT_FALSE(field->getIsGameOver());
    field = nullptr;
}

TEST_F(RingFieldTest, AShieldPickupOnTheHerosSideGivesEightSecondsOfShield)
{
    placeHero(0.0f, false);
    Circle* ring = field->getHeroCircle();
    GadSprite* other = placeItem(field->getCircleManager()->getOrCreateGadSprite(), ring->getGodSpVec(), 0.0f, true);
    field->testCollsion();
    EXPECT_FALSE(hero->getIsInGadMode()) << "a pickup on the other side stays";
    EXPECT_EQ(ring->getGodSpVec().size(), 1u);

    // Only the side changes; hero and pickup stay at the same point, so the side alone decides
    // whether it is collected.
    hero->setIsRunInCircle(true);
    field->testCollsion();
    EXPECT_TRUE(hero->getIsInGadMode());
    // The list empties at once, which keeps a fading pickup from being collected twice, while the
    // sprite stays on the ring until its fade is over. Only then does it become free for its pool
    // again.
    EXPECT_TRUE(ring->getGodSpVec().empty());
    EXPECT_EQ(other->getParent(), ring) << "it fades out first";
    step(5);
    EXPECT_EQ(other->getParent(), nullptr);
    EXPECT_FALSE(other->getIsActive());
}

TEST_F(RingFieldTest, AGrowthPickupGrowsTheRingItNamesByOneStep)
{
    struct Case {
        int from;     // -1: the pickup names no ring
        int expected;
    };
    // Step 4 is the largest, so a ring already there keeps its radius of 189. With -1 no ring is
    // made, and only the pickup's own removal is checked.
    const Case cases[] = {{0, 1}, {3, 4}, {4, 4}, {-1, -1}};
    for (const Case& c : cases) {
        newField();
        placeHero(0.0f, true);
        Circle* ring = field->getHeroCircle();
        Circle* grow = nullptr;
        if (c.from >= 0) {
            grow = ringAt(field, c.from, {360, 1500});
            // The ring that carries the pickup, not the pickup itself, knows which ring is to
            // grow. The target is neither linked to it nor in the field's ring list.
            ring->setToBigCircle(grow);
        }
        PowerSprite* power =
            placeItem(field->getCircleManager()->getOrCreatePowerSprite(), ring->getPowerSpVec(), 0.0f, true);
        field->testCollsion();
        EXPECT_TRUE(ring->getPowerSpVec().empty());
        step(5);
        EXPECT_FALSE(power->getIsActive());
        if (grow != nullptr) {
            EXPECT_EQ(grow->getRadiusIndex(), c.expected) << c.from;
            EXPECT_EQ(grow->getRadius(), kRadii[c.expected]) << c.from;
        }
    }
}

TEST_F(RingFieldTest, InTheGameTheFourthGrowthClosesTheGrowthDisplay)
{
    GameLayer* game = GameLayer::create();
    manager()->pushScene(game);
    step();
    // From here on field and hero are those of the pushed game. This layer is needed because the
    // growth display belongs to the GameLayer's item layer.
    field = game->getCircleLayer();
    hero = field->getHero();
    ItemLayer* items = game->getItemLayer();
    ASSERT_NE(items, nullptr);
    for (int before : {1, 3}) {
        items->setPowerSpNum(before);
        placeHero(0.0f, true);
        Circle* ring = field->getHeroCircle();
        // A new ring of the smallest step for each pass, so there is always room to grow.
        ring->setToBigCircle(ringAt(field, 0, {360, 1500}));
        placeItem(field->getCircleManager()->getOrCreatePowerSprite(), ring->getPowerSpVec(), 0.0f, true);
        field->testCollsion();
        // From 1 the display goes to 2; from 3 the fourth growth fills it and it starts again at
        // 0.
        EXPECT_EQ(items->getPowerSpNum(), before == 3 ? 0 : before + 1) << before;
    }
}

TEST_F(RingFieldTest, APickupCollectedAsTheGameIsLeftGoesWithItsScene)
{
    for (const bool shield : {true, false}) {
        GameLayer* game = GameLayer::create();
        manager()->pushScene(game);
        step();
        field = game->getCircleLayer();
        hero = field->getHero();
        placeHero(0.0f, true);
        Circle* ring = field->getHeroCircle();
        CircleManager* pools = field->getCircleManager();
        // Held here: once off its ring, only its pool keeps it, and the pool goes with the scene.
        engine::RefPtr<engine::Node> pickup;
        if (shield)
            pickup = placeItem(pools->getOrCreateGadSprite(), ring->getGodSpVec(), 0.0f, true);
        else
            pickup = placeItem(pools->getOrCreatePowerSprite(), ring->getPowerSpVec(), 0.0f, true);
        // This layer's update was never switched off, so the step itself finds the pickup and no
        // call to testCollsion is needed.
        step();  // collected, a frame into its fade
        // Confirms that the pickup is still on its ring and still visible, so that the scene
        // really is popped in the middle of the fade.
        ASSERT_EQ(pickup->getParent(), ring) << shield;
        ASSERT_GT(pickup->getOpacity(), 0) << shield;

        manager()->popScene();
        step();
        EXPECT_EQ(pickup->getParent(), nullptr) << "not left on the pooled ring; shield " << shield;
        // The next run takes its rings from the same pool.
        GameLayer* next = GameLayer::create();
        manager()->pushScene(next);
        step();
        // The rings belong to a process-wide pool and outlive the scene, unlike the pickups. A
        // pickup left on one would turn up again in the next run.
        for (Circle* pooled : ObjectManager::getInstance()->getCircles())
            EXPECT_FALSE(pooled->getChildren().contains(pickup.get())) << shield;
        manager()->popScene();
        step();
    }
    field = nullptr;
}

TEST_F(RingFieldTest, TheTutorialStartsWithOneRingAndAddsALargeOneAboveOnRequest)
{
    // Has to be set before the field is made: SetUp has already built an ordinary one, which
    // newField replaces.
    LittleGames_GameData::getInstance()->setisInHelpLayer(true);
    newField();
    Circle* first = field->getHeroCircle();
    EXPECT_EQ(first->getPosition(), Vec2(360, 448));
    EXPECT_EQ(field->getCirclesVec()->size(), 1u);
    EXPECT_EQ(field->getTapTipSprite(), nullptr);
    EXPECT_TRUE(field->getCanTestHelpColision());

    field->getCircleManager()->createHelpNextCircle(first);
    ASSERT_EQ(first->getNextConnectCircles().size(), 1u);
    Circle* help = first->getNextConnectCircles().front();
    EXPECT_EQ(help->getRadiusIndex(), 4);
    // The centres are one sum of radii apart, straight up, so the two rings touch at the top of
    // the first.
    EXPECT_EQ(help->getPosition(), first->getPosition() + Vec2(0, kRadii[4] + first->getRadius()));
    EXPECT_FALSE(help->getCanCreateOtherConnectCircle());
    EXPECT_FALSE(help->getCanUpdateSolidCicle());
    EXPECT_EQ(field->getCirclesVec()->back(), help);
    EXPECT_EQ(help->getEnemyVec().size(), 1u);
    EXPECT_FALSE(help->getEnemyVec().front()->getIsRunInCircle());

    // A jump in the tutorial neither scrolls the field nor shows the entered ring's label.
    placeHero(first->getNextStartRadian(), true);
    // placeHero has stopped the hero and set its side; only the position is replaced, by the top
    // of the ring, where the large one touches it.
    hero->setPosition(first->getPosition() + Vec2(0, first->getRadius()));
    field->jumpHero();
    EXPECT_EQ(field->getHeroCircle(), help);
    EXPECT_FALSE(field->getIsMovingToCenter());
    EXPECT_FALSE(help->getSerialLabel()->isVisible());
    // The tutorial leaves out the scrolling and the label, but still counts the ring.
    EXPECT_EQ(passed(), 1);
}

} // namespace
