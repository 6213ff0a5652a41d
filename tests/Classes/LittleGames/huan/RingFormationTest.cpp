/*
 * Checks the ring formations in three stages: the table itself, the rings built from it, and the
 * pickups on the flower's petals. The first test needs only the offsets, radii and links from
 * CircleFormation; the second builds each shape at an anchor and compares the rings, index by
 * index, with that table; the third repeats the flower under 25 random seeds. Built rings come
 * from a shared pool and are also listed by the field, so each pass has to empty both before the
 * next one.
 */
#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "LittleGames/LittleGames_GameData.h"
#include "LittleGames/huan/CircleFormation.h"
#include "LittleGames/huan/PowerSprite.h"
#include "tests/Classes/LittleGames/huan/RingFixture.h"

namespace {

using engine::Vec2;
using ringtest::kRadii;

// Uses the field only as a parent and ring list for what its CircleManager builds; the hero is
// never moved by hand.
class RingFormationTest : public ringtest::RingFixture {
protected:
    void SetUp() override
    {
        RingFixture::SetUp();
        field = makeField();
        field->unscheduleUpdate();
        chain = field->getCircleManager();
        // The count steers what a populated ring gets. At 3 it stays below the six rings from
        // which shields and moving enemies may appear.
        LittleGames_GameData::getInstance()->setCurPassCirclr(3);
    }
    // Returns the first ring of the new formation. Any number other than 1, 2 or 4 builds shape 5,
    // so callers must pass only the shapes listed in kPlayedShapes.
    Circle* build(int shape, const Vec2& anchor)
    {
        switch (shape) {
        case 1: return chain->createCirclesShape1(anchor);
        case 2: return chain->createCirclesShape2(anchor);
        case 4: return chain->createCirclesShape4(anchor);
        default: return chain->createCirclesShape5(anchor);
        }
    }
    CircleLayer* field = nullptr;
    CircleManager* chain = nullptr;
};

const int kPlayedShapes[] = {1, 2, 4, 5};

// Works on the table alone, with no ring built. It compares each pair of rings once and expects
// contact exactly where the table has a link.
TEST_F(RingFormationTest, LinkedRingsTouchAndUnlinkedOnesKeepApart)
{
    for (int shape : kPlayedShapes) {
        const CircleFormation* formation = CircleFormation::get(shape);
        ASSERT_NE(formation, nullptr);
        const auto& rings = formation->rings;
        auto radius = [&](size_t i) {
            // The flower's centre is placed for the largest step, which it is grown to.
            return static_cast<int>(i) == formation->unpopulated ? kRadii[4] : kRadii[rings[i].radiusIndex];
        };
        // A link is stored in one direction, but touching has none, so both orders are tried.
        auto linked = [&](size_t a, size_t b) {
            return std::any_of(formation->links.begin(), formation->links.end(), [&](const auto& link) {
                return (link.first == static_cast<int>(a) && link.second == static_cast<int>(b)) ||
                       (link.first == static_cast<int>(b) && link.second == static_cast<int>(a));
            });
        };
        for (size_t a = 0; a < rings.size(); ++a) {
            for (size_t b = a + 1; b < rings.size(); ++b) {
                // Zero means tangent and a negative gap means overlap: radii of 148.5 and 168.5
                // with centres 317 apart give 0.
                const float gap = rings[a].offset.distance(rings[b].offset) - radius(a) - radius(b);
                if (linked(a, b)) {
                    EXPECT_LE(gap, 0.01f) << shape << ": R" << a + 1 << "-R" << b + 1;
                    // Linked rings may overlap by up to 3.31 points but may not stand apart; the
                    // 0.01 above only allows for rounding. The labels count from 1, so R1 is index
                    // 0.
                    EXPECT_GE(gap, -3.31f) << shape << ": R" << a + 1 << "-R" << b + 1;
                } else {
                    EXPECT_GE(gap, 33.0f) << shape << ": R" << a + 1 << " R" << b + 1;
                }
            }
        }
        // The highest ring ends the first-next path.
        const auto highest = std::max_element(rings.begin(), rings.end(),
                                              [](const auto& x, const auto& y) { return x.offset.y < y.offset.y; });
        // max_element returns the first of equal values, so an earlier ring at the same height as
        // the last would fail here too.
        EXPECT_EQ(highest - rings.begin(), static_cast<long>(rings.size()) - 1) << shape;
    }
    EXPECT_EQ(CircleFormation::get(6), nullptr);
}

TEST_F(RingFormationTest, EachBuilderLinksItsRingsAtTheAnchorAndRegistersThem)
{
    struct Case {
        int shape;
        size_t rings;
        // True if the builder throws out the rings already listed, false if it appends to them.
        bool replaces;
    };
    const Case cases[] = {{1, 12, true}, {2, 12, false}, {4, 12, false}, {5, 10, false}};
    for (const Case& c : cases) {
        const Vec2 anchor(360, 300);
        const size_t before = field->getCirclesVec()->size();
        Circle* first = build(c.shape, anchor);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getPosition(), anchor);
        const std::vector<Circle*>& list = *field->getCirclesVec();
        ASSERT_EQ(list.size(), c.replaces ? c.rings : before + c.rings) << c.shape;
        // The new rings are the last ones in the list, in the table's order, so index i here is
        // ring i of the formation.
        const std::vector<Circle*> rings(list.end() - static_cast<long>(c.rings), list.end());
        EXPECT_EQ(rings.front(), first);

        const CircleFormation* formation = CircleFormation::get(c.shape);
        for (size_t i = 0; i < rings.size(); ++i) {
            EXPECT_EQ(rings[i]->getParent(), field);
            // A ring has no number until the hero first enters it.
            EXPECT_EQ(rings[i]->getSerialNum(), -1);
            EXPECT_EQ(rings[i]->getRadiusIndex(), formation->rings[i].radiusIndex);
            EXPECT_EQ(rings[i]->getPosition(), anchor + formation->rings[i].offset);
            // The expected neighbours are collected in the order of the table's links, and
            // comparing the vectors checks that order too. It matters because the path through the
            // chain follows the first next ring.
            std::vector<Circle*> next, pre;
            for (const auto& link : formation->links) {
                if (link.first == static_cast<int>(i))
                    next.push_back(rings[link.second]);
                if (link.second == static_cast<int>(i))
                    pre.push_back(rings[link.first]);
            }
            EXPECT_EQ(rings[i]->getNextConnectCircles(), next) << c.shape << " R" << i + 1;
            EXPECT_EQ(rings[i]->getPreConnectCircles(), pre) << c.shape << " R" << i + 1;
            EXPECT_EQ(rings[i]->getColor(), chain->getCreateCircleColor());
        }
        // Following the first next link from ring to ring must end at the last ring of the
        // formation.
        EXPECT_EQ(first->getLastNextCircle(first), rings.back());
        EXPECT_TRUE(rings.back()->getEnemyVec().empty() && rings.back()->getGodSpVec().empty())
            << "the last ring is populated only when the chain goes on from it";

        // The next formation reuses these rings from the pool: nothing of this one may stay.
        ObjectManager::getInstance()->removeCircleParent();
        // The field's list is separate from the pool and would go on pointing at rings about to be
        // reused. It also makes the next count start from 0.
        field->getCirclesVec()->clear();
    }
}

TEST_F(RingFormationTest, TheFlowersPetalsCarryFourToEightPickupsThatGrowItsCentre)
{
    for (long seed = 1; seed <= 25; ++seed) {
        // A fixed seed per pass makes a failing layout repeatable; the messages name the seed.
        engine::Random::seed(seed);
        build(5, Vec2(360, 200));
        const std::vector<Circle*>& list = *field->getCirclesVec();
        // In this shape index 0 is the entry, 1 to 6 are the petals, 7 is the centre, and 8 and 9
        // lead on.
        const std::vector<Circle*> rings(list.end() - 10, list.end());
        Circle* centre = rings[7];
        EXPECT_TRUE(centre->getEnemyVec().empty() && centre->getPowerSpVec().empty()) << "seed " << seed;

        int pickups = 0;
        int petalsWithPickups = 0;
        for (int petal = 1; petal <= 6; ++petal) {
            const auto& powers = rings[petal]->getPowerSpVec();
            pickups += static_cast<int>(powers.size());
            if (!powers.empty())
                ++petalsWithPickups;
            EXPECT_LE(powers.size(), 2u);
            // A petal names the centre as the ring to grow only if it carries a pickup; the others
            // name none.
            EXPECT_EQ(rings[petal]->getToBigCircle(), powers.empty() ? nullptr : centre) << "seed " << seed;
            for (PowerSprite* power : powers)
                EXPECT_TRUE(power->getIsRunInCircle());
        }
        for (int other : {0, 7, 8, 9})
            EXPECT_TRUE(rings[other]->getPowerSpVec().empty());
        // A pickup grows the ring by one step and four steps lead from the smallest size to the
        // largest, so four pickups are enough from any start.
        EXPECT_GE(pickups, 4) << "seed " << seed;
        EXPECT_LE(pickups, 8) << "seed " << seed;
        EXPECT_GE(petalsWithPickups, 4) << "seed " << seed;

        ObjectManager::getInstance()->removeCircleParent();
        field->getCirclesVec()->clear();
    }
}

} // namespace
