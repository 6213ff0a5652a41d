/*
 * Draws shape, clipping, progress and layer nodes and compares chosen pixels with the colours
 * expected there. A typical test builds a node, places it in the 64 x 64 frame, calls render(),
 * and then hands a PixelReader and a list of probes to expectPixels(). Probes sit close to either
 * side of an edge, so a shape that is slightly too large, too small or misplaced fails. Each
 * render() clears to black first, so black means that nothing was drawn at that spot.
 */
#include "engine/nodes/ClippingNode.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "tests/engine/nodes/NodeRenderTest.h"

using namespace engine;
using rendertest::PixelReader;

namespace {
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite = Color4B::WHITE;
const Color4B kBlack = Color4B::BLACK;

// A design-space point, y up, and the colour expected there.
struct Probe {
    Vec2 at;
    Color4B color;
};

// Coordinates are cut to whole pixels, and colours match within the tolerance of isColor(). A
// mismatch does not stop the loop, so one run reports all wrong probes with their positions.
void expectPixels(const PixelReader& px, std::initializer_list<Probe> probes)
{
    for (const Probe& p : probes) {
        Color4B actual = px.atUp(int(p.at.x), int(p.at.y));
        EXPECT_TRUE(isColor(actual, p.color)) << "at (" << p.at.x << ", " << p.at.y << "): " << actual << " expected "
                                              << p.color;
    }
}
} // namespace

class ShapesTest : public NodeRenderTest {};

TEST_F(ShapesTest, NineSliceKeepsCornersAndStretchesEdges)
{
    // nine.png is 12 x 12 in 4-pixel slices; the default insets are its middle third.
    Scale9Sprite* nine = Scale9Sprite::create(fixture("nine.png"));
    ASSERT_TRUE(nine);
    // Without smoothing between texels the slice colours stay pure right up to their borders,
    // where the probes sit.
    nine->getSpriteFrame()->getTexture()->setAliasTexParameters();
    EXPECT_EQ(nine->getCapInsets(), Rect(4, 4, 4, 4));
    EXPECT_EQ(nine->getPreferredSize(), Size(12, 12));
    // The corners take 8 of each dimension, which leaves a middle of 32 x 16. The slice borders
    // fall at x 16 and 48 and at y 24 and 40.
    nine->setPreferredSize(Size(40, 24));
    nine->setPosition(32, 32);  // covers [12, 52] x [20, 44]
    render(nine);
    PixelReader px(renderer.get());
    expectPixels(px, {
        {{13, 21}, kRed}, {{15, 23}, kRed}, {{50, 42}, kRed},    // corners stay 4 x 4
        {{17, 21}, kGreen}, {{47, 43}, kGreen},                  // bottom and top edges
        {{13, 25}, kBlue}, {{50, 39}, kBlue},                    // sides
        {{32, 32}, kWhite}, {{17, 25}, kWhite}, {{47, 39}, kWhite},
        {{11, 32}, kBlack}, {{53, 32}, kBlack},
    });
}

TEST_F(ShapesTest, NineSliceCapsShrinkWhenTheSizeIsSmallerThanThem)
{
    Scale9Sprite* nine = Scale9Sprite::create(fixture("nine.png"), Rect::ZERO, Rect(4, 4, 4, 4));
    ASSERT_TRUE(nine);
    nine->getSpriteFrame()->getTexture()->setAliasTexParameters();
    // Across, 16 - 8 leaves 8 for the centre. Upwards, 8 units of caps must fit into 4, so the
    // middle row vanishes: the column at x 16 is green at both y 11 and y 13, with no white
    // between, and black at y 15.
    nine->setPreferredSize(Size(16, 4));  // width keeps the centre, height is all caps
    nine->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    nine->setPosition(10, 10);
    render(nine);
    PixelReader px(renderer.get());
    expectPixels(px, {{{11, 11}, kRed}, {{11, 12}, kRed}, {{16, 11}, kGreen}, {{16, 13}, kGreen}, {{25, 12}, kRed},
                      {{16, 15}, kBlack}});
    EXPECT_EQ(Scale9Sprite::create("no-such.png"), nullptr);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("no-such-frame"), nullptr);
    render(Scale9Sprite::create());  // empty is allowed and draws nothing
}

// A red square under a round stencil: inside only, or, inverted, outside only.
TEST_F(ShapesTest, ClippingByACircleAndInverted)
{
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "inverted" : "plain");
        DrawNode* stencil = DrawNode::create();
        stencil->drawSolidCircle(Vec2(32, 32), 16, 0, 64, Color4F::WHITE);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setInverted(inverted);
        // The layer fills the whole frame, so any black pixel is the work of the stencil.
        clip->addChild(LayerColor::create(kRed, 64, 64));
        render(clip);
        EXPECT_FALSE(clip->lastVisitWasRectangle());
        PixelReader px(renderer.get());
        Color4B in = inverted ? kBlack : kRed, out = inverted ? kRed : kBlack;
        // (44, 44) is inside the circle's bounding square but about 17 from its centre, beyond the
        // radius of 16. It tells a round mask from a square one.
        expectPixels(px, {{{32, 32}, in}, {{32, 46}, in}, {{20, 32}, in},
                          {{32, 50}, out}, {{4, 4}, out}, {{44, 44}, out}, {{60, 32}, out}});
    }
}

TEST_F(ShapesTest, ClippingByAnUprightRectangleUsesAClipRectangle)
{
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidRect(Vec2(10, 20), Vec2(30, 40), Color4F::WHITE);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->addChild(LayerColor::create(kGreen, 64, 64));
    render(clip);
    EXPECT_TRUE(clip->lastVisitWasRectangle());
    {
        PixelReader px(renderer.get());
        expectPixels(px, {{{11, 21}, kGreen}, {{29, 39}, kGreen}, {{9, 30}, kBlack}, {{31, 30}, kBlack}, {{20, 41}, kBlack}});
    }
    // Turned 45°, the same stencil is no longer a clip rectangle but still clips.
    stencil->setRotation(45);
    render(clip);
    // A clip rectangle cannot follow a turned stencil, so the node has to use its general masking
    // path here.
    EXPECT_FALSE(clip->lastVisitWasRectangle());
    PixelReader px(renderer.get());
    // This point was green before the turn. Turned back by 45° about the node's origin it is near
    // (-7, 23), left of the stencil's edge at x 10.
    expectPixels(px, {{{11, 21}, kBlack}});
}

TEST_F(ShapesTest, ClippingAlphaThresholdDropsFaintStencilPixels)
{
    // half.png: left half opaque, right half at alpha 64.
    for (float threshold : {1.0f, 0.5f}) {
        SCOPED_TRACE(threshold);
        Sprite* stencil = Sprite::create(fixture("half.png"));
        ASSERT_TRUE(stencil);
        stencil->getTexture()->setAliasTexParameters();
        stencil->setScale(8);
        stencil->setPosition(32, 32);  // left half x 16..32, right half 32..48
        ClippingNode* clip = ClippingNode::create(stencil);
        // The right half has alpha 64 / 255, about 0.25. A threshold of 0.5 drops it, while 1 lets
        // it through, so 1 acts as no alpha test at all.
        clip->setAlphaThreshold(threshold);
        clip->addChild(LayerColor::create(kBlue, 64, 64));
        render(clip);
        PixelReader px(renderer.get());
        // The third probe lies outside the sprite, so it stays black at both thresholds.
        expectPixels(px, {{{20, 32}, kBlue}, {{44, 32}, threshold < 1 ? kBlack : kBlue}, {{56, 32}, kBlack}});
    }
}

TEST_F(ShapesTest, ProgressTimerShapes)
{
    struct Case {
        const char* name;
        ProgressTimer::Type type;
        // Radial fills run clockwise from the top. 60% is 216°, which is 36° past the bottom: (30,
        // 24) is about 11° past it and white, (24, 30) about 79° past it and black.
        float percent;
        // For bars, midpoint is where the fill starts and rate picks the axis that grows. A
        // midpoint x of 1 at 25% fills the right 5 of 20 units, x 37 to 42, so (40, 32) is white
        // and (36, 32) black. Rate (0, 1) keeps the full width and fills upwards.
        Vec2 midpoint, rate;
        // Turns a radial fill anticlockwise, so 25% covers the upper left quarter instead of the
        // upper right.
        bool reverse;
        std::initializer_list<Probe> probes;
    };
    // The sprite is a 20 x 20 white square over [22, 42] x [22, 42].
    const Case cases[] = {
        {"radial 25%", ProgressTimer::Type::RADIAL, 25, {0.5f, 0.5f}, {1, 1}, false,
         {{{37, 37}, kWhite}, {{40, 24}, kBlack}, {{27, 37}, kBlack}, {{27, 27}, kBlack}, {{33, 41}, kWhite}}},
        {"radial 25% reversed", ProgressTimer::Type::RADIAL, 25, {0.5f, 0.5f}, {1, 1}, true,
         {{{27, 37}, kWhite}, {{37, 37}, kBlack}, {{27, 27}, kBlack}}},
        {"radial 60%", ProgressTimer::Type::RADIAL, 60, {0.5f, 0.5f}, {1, 1}, false,
         {{{37, 37}, kWhite}, {{37, 27}, kWhite}, {{30, 24}, kWhite}, {{24, 30}, kBlack}, {{27, 37}, kBlack}}},
        {"bar from the left 50%", ProgressTimer::Type::BAR, 50, {0, 0}, {1, 0}, false,
         {{{24, 40}, kWhite}, {{31, 24}, kWhite}, {{33, 32}, kBlack}}},
        {"bar from the right 25%", ProgressTimer::Type::BAR, 25, {1, 0}, {1, 0}, false,
         {{{40, 32}, kWhite}, {{36, 32}, kBlack}}},
        {"bar upwards 75%", ProgressTimer::Type::BAR, 75, {0, 0}, {0, 1}, false,
         {{{32, 23}, kWhite}, {{32, 36}, kWhite}, {{32, 38}, kBlack}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::create(fixture("white.png"));
        ASSERT_TRUE(sprite);
        // The sprite's own scale must not count: the timer's scale alone makes 4 * 5 = 20 units.
        // With both applied the picture would be 100 wide, and the bar from the right would start
        // at x 57, leaving (40, 32) black.
        sprite->setScale(5);
        sprite->setContentSize(Size(4, 4));
        ProgressTimer* timer = ProgressTimer::create(sprite);
        ASSERT_TRUE(timer);
        timer->setType(c.type);
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setReverseDirection(c.reverse);
        timer->setPercentage(c.percent);
        timer->setScale(5);
        timer->setPosition(32, 32);
        render(timer);
        PixelReader px(renderer.get());
        expectPixels(px, c.probes);
    }
}

TEST_F(ShapesTest, ProgressPercentageIsClampedAndNeedsASprite)
{
    Sprite* sprite = Sprite::create(fixture("white.png"));
    ProgressTimer* timer = ProgressTimer::create(sprite);
    timer->setPercentage(140);
    EXPECT_EQ(timer->getPercentage(), 100);
    timer->setPercentage(-3);
    EXPECT_EQ(timer->getPercentage(), 0);
    // At zero there is no area to draw, and the polygon is empty rather than a set of points with
    // no area.
    EXPECT_EQ(timer->shownPolygon().size(), 0u);
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

TEST_F(ShapesTest, LayerColorKeepsOpacityApartFromColourAndReinitialises)
{
    LayerColor* full = LayerColor::create(Color4B(0, 0, 0, 150));
    // Without a size the layer takes that of the window.
    EXPECT_EQ(full->getContentSize(), manager()->getWinSize());
    EXPECT_EQ(full->getOpacity(), 150);
    // Color3B carries no alpha, so the 150 given at creation has to survive the change.
    full->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(full->getOpacity(), 150);
    render(full);
    {
        PixelReader px(renderer.get());
        // Red 255 at opacity 150 over black gives 150.
        expectPixels(px, {{{5, 5}, Color4B(150, 0, 0, 255)}});
    }
    // Initialising a live layer again replaces its size, colour and opacity. Had the old 150
    // stayed, the blue probes below would come out too dark.
    full->initWithColor(Color4B(0, 0, 255, 255), 10, 10);
    EXPECT_EQ(full->getContentSize(), Size(10, 10));
    full->setPosition(20, 20);  // lower-left corner
    render(full);
    PixelReader px(renderer.get());
    expectPixels(px, {{{21, 21}, kBlue}, {{29, 29}, kBlue}, {{31, 25}, kBlack}, {{19, 25}, kBlack}});
}

TEST_F(ShapesTest, GradientRunsFromStartAtTheTopToEndAtTheBottom)
{
    LayerGradient* gradient = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255));
    ASSERT_TRUE(gradient);
    render(gradient);
    PixelReader px(renderer.get());
    // Row 63 is the top and row 0 the bottom. Pixel centres lie half a unit inside the edges, so
    // the end rows are about 2 short of the pure colour, well within the limits below.
    Color4B top = px.atUp(32, 63), bottom = px.atUp(32, 0), middle = px.atUp(32, 32);
    EXPECT_GT(top.r, 240);
    EXPECT_LT(top.b, 15);
    EXPECT_GT(bottom.b, 240);
    EXPECT_LT(bottom.r, 15);
    EXPECT_NEAR(middle.r, 128, 10);
    EXPECT_NEAR(middle.b, 128, 10);
}

TEST_F(ShapesTest, DrawNodeTrianglesBlendTheirCornerColours)
{
    DrawNode* node = DrawNode::create();
    // The slanted side runs along x + y = 64. The dot lies beyond it, while part of the segment
    // lies inside, so yellow at (44, 10) also shows that later shapes cover earlier ones.
    node->drawTriangle(Vec2(0, 0), Color4F::RED, Vec2(64, 0), Color4F::GREEN, Vec2(0, 64), Color4F::BLUE);
    node->drawDot(Vec2(50, 50), 4, Color4F::WHITE);
    // With radius 4 the round ends reach x 32 and x 56, so (33, 10) and (54, 10) are yellow and
    // (58, 10) is black.
    node->drawSegment(Vec2(36, 10), Vec2(52, 10), 4, Color4F(1, 1, 0, 1));
    render(node);
    PixelReader px(renderer.get());
    // Corners near their own colour (the blend has begun a pixel in).
    Color4B nearRed = px.atUp(0, 0), nearGreen = px.atUp(62, 0), nearBlue = px.atUp(0, 62);
    EXPECT_GT(nearRed.r, 230);
    EXPECT_GT(nearGreen.g, 230);
    EXPECT_GT(nearBlue.b, 230);
    // The segment's round ends reach past its end points.
    expectPixels(px, {{{50, 50}, kWhite}, {{44, 10}, Color4B(255, 255, 0, 255)}, {{54, 10}, Color4B(255, 255, 0, 255)},
                      {{33, 10}, Color4B(255, 255, 0, 255)}, {{50, 44}, kBlack}, {{58, 10}, kBlack}});
    node->clear();
    render(node);
    PixelReader cleared(renderer.get());
    // (1, 1) was inside the triangle, so black here means that clear() dropped the shapes.
    expectPixels(cleared, {{{1, 1}, kBlack}});
}
