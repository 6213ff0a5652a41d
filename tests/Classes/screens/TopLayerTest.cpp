#include <gtest/gtest.h>

#include <string>

#include "engine/scene/SceneManager.h"
#include "screens/top/TopLayer.h"
#include "tests/support/AppTest.h"

using namespace engine;

namespace {

struct WindowSize {
    int width;
    int height;
};

// The home screen booted in a window of the size given. The screen is fitted once a process, so
// each size shows its own fit when it runs alone, as CTest runs every case.
class TopLayerTest : public enginetest::AppTest, public ::testing::WithParamInterface<WindowSize> {
protected:
    TopLayerTest()
        : AppTest(enginetest::AppOptions().size(GetParam().width, GetParam().height).shotsIn("lumbrastel-top-bar"))
    {
    }
};

// Before, a window wider than 9:16 showed the bar's dark picture only in its middle.
TEST_P(TopLayerTest, TheBarsBackgroundCoversTheWholeWidth)
{
    harness->step(30);
    shot("home-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height));
    TopLayer* top = home()->getTopLayer();
    ASSERT_NE(top, nullptr);
    const float w = top->getContentSize().width;
    const float y = top->getContentSize().height * 0.5f;
    // A part of the bar with nothing on it, next to the level bar's left end.
    const Color4B bar = harness->pixelAt(top->convertToWorldSpace(Vec2(0.15f * w, y)));
    for (float x : {2.0f, w - 2.0f}) {
        SCOPED_TRACE(x);
        const Color4B edge = harness->pixelAt(top->convertToWorldSpace(Vec2(x, y)));
        EXPECT_NEAR(edge.r, bar.r, 8);
        EXPECT_NEAR(edge.g, bar.g, 8);
        EXPECT_NEAR(edge.b, bar.b, 8);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, TopLayerTest, ::testing::Values(WindowSize{540, 960}, WindowSize{768, 1024}),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace
