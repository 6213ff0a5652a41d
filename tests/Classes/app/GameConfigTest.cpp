/*
 * Checks how a 720 x 1280 design is fitted to screens of other shapes, and how layout positions
 * are then given as fractions of the window, a node or a size. Most tests feed a frame size to a
 * fresh config and read back the resolution and scales. One applies the result to the scene
 * manager, from which the window fractions take their size.
 */
#include <gtest/gtest.h>

#include "app/GameConfig.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/EngineTest.h"

using engine::Size;
using engine::Vec2;

namespace {

class GameConfigTest : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The design size is static and outlives a test, so it is set again before each one.
        GameConfig::setDesignDeviceSize(Size(720, 1280));
    }
};

// One row of the table: the frame is the input, the other fields are the results expected for it.
struct FitCase {
    Size frame;
    Size resolution;
    float bgScale;
    float widthScale;
    float heightScale;
};

TEST_F(GameConfigTest, FitsTheDesignToEveryAspectRatio)
{
    // Taller frames keep the width: 1080 x 2340 gives 720 * 2340 / 1080 = 1560, and 1560 / 1280 =
    // 1.21875. Wider ones keep the height: 1536 x 2048 gives 1280 * 1536 / 2048 = 960, a width
    // scale of 960 / 720 = 1.333 and a height scale of its inverse, 0.75.
    const FitCase cases[] = {
        {{1080, 1920}, {720, 1280}, 1.0f, 1.0f, 1.0f},
        {{1080, 2340}, {720, 1560}, 1.21875f, 1.0f, 1.21875f},
        {{1536, 2048}, {960, 1280}, 1.3333334f, 1.3333334f, 0.75f},
        {{480, 800}, {768, 1280}, 1.0666667f, 1.0666667f, 0.9375f},
        // exactly 9:16 takes the tall branch
        {{540, 960}, {720, 1280}, 1.0f, 1.0f, 1.0f},
        // landscape: the design height stays
        {{1920, 1080}, {2275.5557f, 1280}, 3.1604939f, 3.1604939f, 0.31640625f},
    };
    for (const auto& c : cases) {
        GameConfig config;
        config.initData(c.frame);
        SCOPED_TRACE(testing::Message() << c.frame.width << "x" << c.frame.height);
        EXPECT_FLOAT_EQ(config.getDesignResolutionSize().width, c.resolution.width);
        EXPECT_FLOAT_EQ(config.getDesignResolutionSize().height, c.resolution.height);
        EXPECT_FLOAT_EQ(config.getBgScale(), c.bgScale);
        EXPECT_FLOAT_EQ(config.getDesignWScale(), c.widthScale);
        EXPECT_FLOAT_EQ(config.getDesignHScale(), c.heightScale);
    }
}

TEST_F(GameConfigTest, FrameWithoutAreaFallsBackToTheDesign)
{
    // One side of zero or less is enough for the fallback, so no ratio is taken from such a frame.
    const Size frames[] = {{0, 0}, {0, 1920}, {1080, 0}, {-5, 100}};
    for (const auto& frame : frames) {
        GameConfig config;
        config.initData(frame);
        EXPECT_EQ(config.getDesignResolutionSize(), Size(720, 1280));
        EXPECT_EQ(config.getBgScale(), 1.0f);
        EXPECT_EQ(config.getDesignWScale(), 1.0f);
        EXPECT_EQ(config.getDesignHScale(), 1.0f);
    }
}

TEST_F(GameConfigTest, DesignSizeWithoutAreaIsRefused)
{
    // A refused size leaves the earlier one in force, here the one from SetUp.
    GameConfig::setDesignDeviceSize(Size(0, 1280));
    EXPECT_EQ(GameConfig::getDesignDeviceSize(), Size(720, 1280));
}

TEST_F(GameConfigTest, AppliedResolutionIsTheWindowOfTheLayoutUnit)
{
    GameConfig config;
    config.initData(Size(1536, 2048));
    // Until this call the fit exists only in the config; here it becomes the window size that the
    // fractions below refer to.
    config.adpativeScreen();
    EXPECT_EQ(manager()->getWinSize(), Size(960, 1280));
    EXPECT_EQ(perVec(1, 1), Vec2(960, 1280));
    EXPECT_EQ(perVec(0.5f, 0.5f), Vec2(480, 640));
    EXPECT_EQ(perVec2(0, 0), Vec2(0, 0));
}

TEST_F(GameConfigTest, LayoutUnitOfANodeIgnoresWhereItStands)
{
    engine::Node* node = engine::Node::create();
    node->setContentSize(Size(200, 100));
    node->setPosition(300, 400);
    // 0.25 * 200 = 50 and 0.75 * 100 = 75, with nothing added for the node's position at (300,
    // 400).
    EXPECT_EQ(perVec(0.25f, 0.75f, node), Vec2(50, 75));
    EXPECT_EQ(perVec2(0.25f, 0.75f, node), Vec2(50, 75));
    // Fractions above 1 are not cut off: 2 * 20 = 40.
    EXPECT_EQ(perVec2(0.5f, 2, Size(10, 20)), Vec2(5, 40));
}

} // namespace
