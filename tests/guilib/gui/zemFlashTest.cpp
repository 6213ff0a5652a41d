/*
 * Steps a scene frame by frame to check a layer that loses a fixed amount of opacity per frame,
 * then runs a call and leaves the scene. A new flash takes the place of a pending one, and the
 * call itself may start another.
 */
#include <gtest/gtest.h>

#include "engine/actions/CallFunc.h"
#include "engine/nodes/LayerColor.h"
#include "gui/zemFlash.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class zemFlashTest : public enginetest::EngineTest {};

TEST_F(zemFlashTest, FadesByTheStepThenRunsTheCallAndGoes)
{
    Scene* scene = runScene();
    int done = 0;
    zem_DoFlash(50, CallFunc::create([&done] { ++done; }));
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    Node* layer = scene->getChildren().at(0);
    EXPECT_EQ(layer->getLocalZOrder(), 9999);
    EXPECT_EQ(layer->getOpacity(), 255);
    step(3); // 205, 155, 105
    EXPECT_EQ(layer->getOpacity(), 105);
    EXPECT_EQ(done, 0);
    // At 105 the layer was not yet below 2 * 50, so the call had to wait for this frame.
    step(); // 55: below twice the step
    EXPECT_EQ(done, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    step(3);
    EXPECT_EQ(done, 1);
}

TEST_F(zemFlashTest, ANewFlashReplacesThePendingCall)
{
    Scene* scene = runScene();
    int first = 0, second = 0;
    zem_DoFlash(10, CallFunc::create([&first] { ++first; }));
    step();
    zem_DoFlash(120, CallFunc::create([&second] { ++second; }));
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    // 255 - 120 = 135 is below 240, so the second flash ends on the first frame. The other two
    // would reveal a late run of the replaced call.
    step(3);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(zemFlashTest, ACallMayStartTheNextFlash)
{
    Scene* scene = runScene();
    int second = 0;
    zem_DoFlash(120, CallFunc::create([&second] { zem_DoFlash(120, CallFunc::create([&second] { ++second; })); }));
    step(); // 135: below twice the step, so the first call starts the second flash
    // The ending flash must remove its own layer only, not the one its call has just added.
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_EQ(scene->getChildren().at(0)->getOpacity(), 255);
    EXPECT_EQ(second, 0);
    step();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(zemFlashTest, AStepThatNeverFadesEndsAtOnce)
{
    Scene* scene = runScene();
    int done = 0;
    // With a step of 0 the opacity would stay at 255 for good, so the call runs inside
    // zem_DoFlash, before any frame.
    zem_DoFlash(0, CallFunc::create([&done] { ++done; }));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

} // namespace
