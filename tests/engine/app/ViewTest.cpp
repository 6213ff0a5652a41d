/*
 * Checks how a View turns a frame in pixels and a design size in points into a scale, a viewport
 * and a visible area, and how it maps pixels to design points. A View also hands its fitted sizes
 * to the SceneManager singleton, so the table test reads the results from both sides. The fixture
 * destroys that singleton after a test, so the next one starts without sizes left from this one.
 */
#include <gtest/gtest.h>

#include "engine/app/View.h"
#include "engine/scene/SceneManager.h"

using namespace engine;

class ViewTest : public ::testing::Test {
protected:
    void TearDown() override { SceneManager::destroyInstance(); }
};

TEST_F(ViewTest, FitsTheDesignByPolicy)
{
    // One row holds the input (frame, design, policy) and the results worked out by hand for it.
    struct Case {
        Size frame, design;
        ResolutionPolicy policy;
        Size fitted;        // design size in points after fitting
        float scaleX, scaleY;
        Rect viewport;      // pixels
        Size visible;
    };
    // SHOW_ALL takes the smaller ratio: 600/720 = 0.833 against 960/1280 = 0.75 gives 0.75, so 540
    // pixels are used and (600 - 540) / 2 = 30 stay free on either side. NO_BORDER takes the
    // larger: 1280 * 0.833 = 1066.667 pixels overflow the 960 by 53.333 at both ends, which leaves
    // 960 / 0.833 = 1152 points visible. The FIXED policies keep one design side and stretch the
    // other: 600 / 0.75 = 800.
    const Case cases[] = {
        // Same aspect: no bars.
        {{540, 960}, {720, 1280}, ResolutionPolicy::SHOW_ALL, {720, 1280}, 0.75f, 0.75f, {0, 0, 540, 960}, {720, 1280}},
        // Wider frame: bars left and right.
        {{600, 960}, {720, 1280}, ResolutionPolicy::SHOW_ALL, {720, 1280}, 0.75f, 0.75f, {30, 0, 540, 960}, {720, 1280}},
        // Taller frame: bars above and below.
        {{540, 1080}, {720, 1280}, ResolutionPolicy::SHOW_ALL, {720, 1280}, 0.75f, 0.75f, {0, 60, 540, 960}, {720, 1280}},
        // A design already fitted to the frame's aspect (1080 x 2340 -> 720 x 1560) fills it.
        {{1080, 2340}, {720, 1560}, ResolutionPolicy::SHOW_ALL, {720, 1560}, 1.5f, 1.5f, {0, 0, 1080, 2340}, {720, 1560}},
        {{600, 960}, {720, 1280}, ResolutionPolicy::EXACT_FIT, {720, 1280}, 600.0f / 720, 0.75f, {0, 0, 600, 960}, {720, 1280}},
        {{600, 960}, {720, 1280}, ResolutionPolicy::NO_BORDER, {720, 1280}, 600.0f / 720, 600.0f / 720, {0, -53.333f, 600, 1066.667f}, {720, 1152}},
        {{600, 960}, {720, 1280}, ResolutionPolicy::FIXED_HEIGHT, {800, 1280}, 0.75f, 0.75f, {0, 0, 600, 960}, {800, 1280}},
        {{540, 1080}, {720, 1280}, ResolutionPolicy::FIXED_WIDTH, {720, 1440}, 0.75f, 0.75f, {0, 0, 540, 1080}, {720, 1440}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height << " policy " << int(c.policy));
        // A new View for each row: the manager outlives it within this test, so it has to take
        // over the sizes of the latest one.
        View view(c.frame);
        view.setDesignResolutionSize(c.design.width, c.design.height, c.policy);
        EXPECT_NEAR(view.getDesignResolutionSize().width, c.fitted.width, 0.01);
        EXPECT_NEAR(view.getDesignResolutionSize().height, c.fitted.height, 0.01);
        EXPECT_NEAR(view.getScaleX(), c.scaleX, 1e-4);
        EXPECT_NEAR(view.getScaleY(), c.scaleY, 1e-4);
        const Rect& vp = view.getViewportRect();
        EXPECT_NEAR(vp.getMinX(), c.viewport.getMinX(), 0.01);
        EXPECT_NEAR(vp.getMinY(), c.viewport.getMinY(), 0.01);
        EXPECT_NEAR(vp.size.width, c.viewport.size.width, 0.01);
        EXPECT_NEAR(vp.size.height, c.viewport.size.height, 0.01);
        EXPECT_NEAR(view.getVisibleSize().width, c.visible.width, 0.01);
        EXPECT_NEAR(view.getVisibleSize().height, c.visible.height, 0.01);
        // The scene manager sees the fitted design as its window.
        SceneManager* manager = SceneManager::getInstance();
        EXPECT_EQ(manager->getWinSize(), view.getDesignResolutionSize());
        EXPECT_EQ(manager->getWinSizeInPixels(), c.frame);
        EXPECT_NEAR(manager->getVisibleSize().height, c.visible.height, 0.01);
    }
}

TEST_F(ViewTest, MapsPixelsToDesignPointsWithYUpThroughTheBars)
{
    View view(Size(600, 960));
    view.setDesignResolutionSize(720, 1280, ResolutionPolicy::SHOW_ALL);
    // The left bar is 30 pixels wide and the scale is 0.75, so pixel (0, 480) gives x = (0 - 30) /
    // 0.75 = -40 and y = (960 - 480) / 0.75 = 640. Points in a bar are not clamped to the design.
    struct { Vec2 pixel, design; } points[] = {
        {{30, 960}, {0, 0}},        // bottom-left of the design area, past the left bar
        {{570, 0}, {720, 1280}},    // top-right
        {{300, 480}, {360, 640}},   // centre
        {{0, 480}, {-40, 640}},     // in the left bar: outside the design
    };
    for (auto& p : points) {
        Vec2 design = view.convertPixelToDesign(p.pixel);
        EXPECT_NEAR(design.x, p.design.x, 1e-3) << p.pixel.x << "," << p.pixel.y;
        EXPECT_NEAR(design.y, p.design.y, 1e-3) << p.pixel.x << "," << p.pixel.y;
        // The transform must undo the conversion, bars and flipped y included.
        Vec2 back = view.getDesignToPixelTransform().apply(design);
        EXPECT_NEAR(back.x, p.pixel.x, 1e-3);
        EXPECT_NEAR(back.y, p.pixel.y, 1e-3);
    }
}

TEST_F(ViewTest, BadSizesAreIgnored)
{
    View view(Size(540, 960));
    EXPECT_EQ(view.getDesignResolutionSize(), Size(540, 960));  // the frame until a design is set
    view.setDesignResolutionSize(0, 1280, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(view.getDesignResolutionSize(), Size(540, 960));
    view.setDesignResolutionSize(720, 1280, ResolutionPolicy::SHOW_ALL);
    // An empty frame would give a zero scale, so the last good one stays.
    view.setFrameSize(Size(0, 0));
    EXPECT_EQ(view.getFrameSize(), Size(540, 960));
    // A new frame refits to the same design.
    view.setFrameSize(Size(720, 1280));
    EXPECT_FLOAT_EQ(view.getScaleX(), 1.0f);
}
