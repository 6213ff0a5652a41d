/*
 * Plays a stacking game in which a tap drops a sliding slab onto a pile, and checks whether the
 * slab is kept whole, cut or lost. Sideways offsets are set by hand before the tap, so the results
 * do not depend on timing. After a drop that is kept, the game makes another slab, so a test that
 * wants to examine the dropped one must hold its pointer from before the tap. Scores, edges and
 * cut pieces are then read back from the game, while the sliding time is checked as a plain
 * function without a scene.
 */
#include <cmath>
#include <vector>

#include "LittleGames/pyramid/PlatformSp.h"
#include "LittleGames/pyramid/PyrmidMode.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "tests/Classes/LittleGames/SkillGameFixture.h"

using namespace engine;

namespace {

// On the 720 by 1280 window these come to 468 px for the desk and 59.904 px for the height of a
// slab.
constexpr float kDeskWidth = 0.65f * 720;
constexpr float kSlabHeight = 0.0468f * 1280;

// The helpers work on whatever game points at, so a test may push a new scene, reassign the
// pointer and go on using them.
class PyrmidModeTest : public skilltest::SkillGameFixture {
protected:
    void SetUp() override
    {
        SkillGameFixture::SetUp();
        game = push(PyrmidMode::create());
    }
    // Holds the sliding slab with its left edge `offset` px right of the stack's left edge, and taps.
    void dropAt(float offset)
    {
        PlatformSp* slab = game->getMovingPlatform();
        // The slide has to stop first, or it would move the slab away from the chosen offset.
        // Positions are centres, hence the half width: with the stack's edge at 126, an offset of
        // 5 puts a 468 px slab at 126 + 5 + 234 = 365.
        slab->stopAllActions();
        slab->setPositionX(game->getStackLeft() + offset + slab->getContentSize().width / 2);
        tap(Vec2(360, 640));
    }
    std::vector<PlatformSp*> fallingPieces() const
    {
        std::vector<PlatformSp*> pieces;
        for (Node* child : game->getStackLayer()->getChildren())
            if (child->getLocalZOrder() == 100)
                pieces.push_back(static_cast<PlatformSp*>(child));
        return pieces;
    }

    PyrmidMode* game = nullptr;
};

TEST_F(PyrmidModeTest, TheFirstSlabSlidesFromTheScreenEdgeAsWideAsTheDesk)
{
    EXPECT_EQ(playCount(PyrmidMode::kPlayKind), 1);
    Sprite* desk = game->getDesk();
    ASSERT_GT(desk->getContentSize().width, 0) << "the desk picture ships";
    EXPECT_NEAR(game->getStackLeft(), (720 - kDeskWidth) / 2, 0.01);

    PlatformSp* slab = game->getMovingPlatform();
    EXPECT_EQ(game->getTopPlatform(), slab);
    EXPECT_NEAR(slab->getContentSize().width, kDeskWidth, 0.01);
    EXPECT_NEAR(slab->getContentSize().height, kSlabHeight, 0.01);
    const float deskTop = desk->getContentSize().height * desk->getScale();
    EXPECT_NEAR(slab->getPositionY(), deskTop + kSlabHeight / 2 + 2, 0.01);
    // On screen from the first frame: at one edge, sliding toward the other.
    const float x = slab->getPositionX();
    // Flush with an edge, the slab's centre is at 234 or 486. The 10 px allow for the sliding
    // already done.
    EXPECT_TRUE(std::fabs(x - kDeskWidth / 2) < 10 || std::fabs(x - (720 - kDeskWidth / 2)) < 10) << x;
    step(30);
    EXPECT_GE(slab->getLeftEdgePosX(), -0.01);
    EXPECT_LE(slab->getRightEdgePosX(), 720.01);
}

TEST_F(PyrmidModeTest, ADropSnapsWithinFivePixelsCutsTheOverhangAndFallsOnTwoOrLess)
{
    struct Case {
        float offset;
        float keptWidth; // 0: the slab falls
        bool snaps;
    };
    // The pairs sit on either side of each limit: 4.9 snaps while exactly 5 is cut to 463, and an
    // overlap of 2.5 is kept while 1.99 falls. Each offset is tried to the right and to the left.
    const Case cases[] = {
        {4.9f, kDeskWidth, true},      {-4.9f, kDeskWidth, true},
        {5.0f, kDeskWidth - 5, false}, {-5.0f, kDeskWidth - 5, false},
        {kDeskWidth - 2.5f, 2.5f, false}, {-(kDeskWidth - 2.5f), 2.5f, false},
        {kDeskWidth - 1.99f, 0, false},   {-(kDeskWidth - 1.99f), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        // A drop changes the stack or ends the run, so each case needs a new game.
        game = push(PyrmidMode::create());
        const float stackLeft = game->getStackLeft();
        PlatformSp* slab = game->getMovingPlatform();
        dropAt(c.offset);
        if (c.keptWidth == 0) {
            EXPECT_TRUE(game->getIsOver());
            EXPECT_EQ(game->getScore(), 0);
            EXPECT_EQ(game->getMovingPlatform(), slab) << "no next slab";
            continue;
        }
        EXPECT_FALSE(game->getIsOver());
        EXPECT_EQ(game->getScore(), 1);
        EXPECT_EQ(game->getTopPlatform(), slab);
        EXPECT_NE(game->getMovingPlatform(), slab);
        EXPECT_NEAR(slab->getContentSize().width, c.keptWidth, 0.01);
        // The kept part stands exactly on what was below it.
        const float keptLeft = c.snaps || c.offset < 0 ? stackLeft : stackLeft + c.offset;
        // An offset of 5 to the right keeps 131 to 594, so the stack's left edge moves. The same
        // offset to the left keeps 126 to 589, and the edge stays.
        EXPECT_NEAR(game->getStackLeft(), keptLeft, 0.01);
        EXPECT_NEAR(slab->getLeftEdgePosX(), keptLeft, 0.01);
        if (c.snaps) {
            EXPECT_NEAR(slab->getPositionX(), 360, 0.01) << "centred on the desk";
        }
        const std::vector<PlatformSp*> pieces = fallingPieces();
        ASSERT_EQ(pieces.size(), c.snaps ? 0u : 1u);
        if (!c.snaps) {
            EXPECT_NEAR(pieces[0]->getContentSize().width, std::fabs(c.offset), 0.01);
            // The cut piece lies outside the kept part, on the side of the overhang. For an offset
            // of 5 it spans 594 to 599 and is centred at 596.5; for -5 it is centred at 123.5.
            const float side = c.offset < 0 ? keptLeft - std::fabs(c.offset) / 2 : keptLeft + c.keptWidth + c.offset / 2;
            EXPECT_NEAR(pieces[0]->getPositionX(), side, 0.01);
            EXPECT_EQ(pieces[0]->getColor4B().a, slab->getColor4B().a);
            EXPECT_EQ(pieces[0]->getColor(), slab->getColor());
            play(0.6f);
            EXPECT_TRUE(fallingPieces().empty()) << "the cut piece falls away";
        }
    }
}

TEST_F(PyrmidModeTest, ATapWhileTheNextSlabIsOffScreenMissesAndTheRunIsHandedOn)
{
    // The slab made by the first drop is made before the score counts it, so it too starts at
    // the edge; the ones after start off screen.
    dropAt(0);
    dropAt(0);
    PlatformSp* next = game->getMovingPlatform();
    // Wholly outside the window the slab has no overlap with the stack, so the tap that follows is
    // bound to miss.
    EXPECT_TRUE(next->getRightEdgePosX() <= 0.01f || next->getLeftEdgePosX() >= 719.99f) << "later slabs start off screen";
    tap(Vec2(360, 640));
    EXPECT_TRUE(game->getIsOver());
    EXPECT_EQ(game->getScore(), 2) << "the fatal slab does not count";
    tap(Vec2(360, 640));
    EXPECT_EQ(game->getScore(), 2);
    // The game is still running 0.4 s after the miss and has been left by 0.7 s.
    play(0.4f);
    EXPECT_EQ(running(), game);
    play(0.3f);
    EXPECT_NE(running(), game) << "the fall's end leaves the game";
}

TEST_F(PyrmidModeTest, ColoursCycleInOrderWithAFreshAlphaAndTheStackScrollsDown)
{
    // The list starts with the slab already sliding and gains one for each drop, so the 24 drops
    // give 25 colours and entry i is the slab made after i drops.
    std::vector<Color4B> colours{game->getMovingPlatform()->getColor4B()};
    for (int i = 0; i < 24; ++i) {
        dropAt(0);
        colours.push_back(game->getMovingPlatform()->getColor4B());
    }
    for (size_t i = 0; i < colours.size(); ++i) {
        SCOPED_TRACE(i);
        const Color3B& expected = pyramidColors[i % kPyramidColorCount];
        EXPECT_EQ(Color3B(colours[i].r, colours[i].g, colours[i].b), expected);
        EXPECT_GE(colours[i].a, PyrmidMode::kAlphaMin);
        EXPECT_LE(colours[i].a, PyrmidMode::kAlphaMax);
    }
    EXPECT_EQ(game->getScore(), 24);
    play(0.35f);
    EXPECT_LT(game->getStackLayer()->getPositionY(), 0);
    // The slab's own origin is its lower left corner, so this is the height of its lower edge in
    // the window, expected at 960.
    const float bottom = game->getMovingPlatform()->convertToWorldSpace(Vec2::ZERO).y;
    EXPECT_NEAR(bottom, 0.75f * 1280, 1.0) << "the sliding slab is held at three quarters of the height";
}

TEST(PyrmidModeLegTime, ShrinksBySlabsPlacedDownToItsFloor)
{
    // Each slab placed takes 0.02 s off 1.8 s: 25 slabs give 1.3 s and 50 reach 0.8 s. One more
    // would give 0.78 s, so 51 is the first case held at the floor.
    const std::pair<int, float> cases[] = {{0, 1.8f}, {1, 1.78f}, {25, 1.3f}, {50, 0.8f}, {51, 0.8f}, {400, 0.8f}};
    for (auto [score, seconds] : cases)
        EXPECT_NEAR(PyrmidMode::legTime(score), seconds, 1e-5) << score;
}

} // namespace
