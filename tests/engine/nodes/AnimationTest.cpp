/*
 * Runs frame animations and progress actions on nodes in a scene and checks what the node shows at
 * chosen moments; reversal and caching are checked without a scene. fourFrames() builds the shared
 * animation, and frameShown() turns a sprite's texture rectangle back into a frame index. Time
 * moves by step() at 60 frames per second, and the first step after runAction() counts as zero
 * elapsed time, so n steps give n - 1 frames of progress. The step counts in the tests depend on
 * that.
 */
#include "engine/nodes/Animate.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/AnimationCache.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/ProgressTo.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "tests/engine/nodes/NodeRenderTest.h"

using namespace engine;

class AnimationTest : public NodeRenderTest {
protected:
    // Four frames cut from one texture, told apart by their rectangles' x.
    Animation* fourFrames(float delay, unsigned int loops, bool restore)
    {
        Texture* texture = TextureCache::getInstance()->addImage(fixture("atlas.png"));
        RefVector<SpriteFrame*> frames;
        // The rectangles start at x 0, 8, 16 and 24. frameShown() divides by the same 8, so the
        // two must change together.
        for (int i = 0; i < 4; ++i)
            frames.pushBack(SpriteFrame::createWithTexture(texture, Rect(float(i * 8), 0, 8, 8)));
        Animation* animation = Animation::createWithSpriteFrames(frames, delay, loops);
        animation->setRestoreOriginalFrame(restore);
        return animation;
    }
    static int frameShown(const Sprite* sprite) { return static_cast<int>(sprite->getTextureRect().getMinX() / 8); }
};

TEST_F(AnimationTest, AnimateShowsEachFrameForItsDelayAndLoops)
{
    Scene* scene = runScene();
    Sprite* sprite = Sprite::create(fixture("white.png"));
    scene->addChild(sprite);
    // 4 frames of 0.1 s, twice: 0.8 s.
    Animate* animate = Animate::create(fourFrames(0.1f, 2, false));
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.8f);
    sprite->runAction(animate);
    std::vector<int> shown;
    // 48 steps give 16 samples, two for each 0.1 s frame. The last step stands at 47/60 s, just
    // short of the 0.8 s total.
    for (int frame = 0; frame < 48; ++frame) {
        step();
        if (frame % 3 == 0)
            shown.push_back(frameShown(sprite));
    }
    // Sampled every 3 frames (0.05 s) from the first step on.
    const std::vector<int> expected = {0, 0, 1, 1, 2, 2, 3, 3, 0, 0, 1, 1, 2, 2, 3, 3};
    EXPECT_EQ(shown, expected);
    step(2);  // 0.8 s after the first step
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(frameShown(sprite), 3);  // no restore: the last frame stays
}

TEST_F(AnimationTest, RestoreOriginalFrameWhenDoneOrStopped)
{
    Scene* scene = runScene();
    Sprite* sprite = Sprite::create(fixture("white.png"));
    scene->addChild(sprite);
    Texture* white = sprite->getTexture();
    sprite->runAction(Animate::create(fourFrames(0.1f, 1, true)));
    // Nine frames of progress are 0.15 s, so an atlas frame is showing. The 20 steps after it
    // reach 29/60 s, past the 0.4 s total.
    step(10);
    EXPECT_NE(sprite->getTexture(), white);
    step(20);
    EXPECT_EQ(sprite->getTexture(), white);
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));

    sprite->runAction(Animate::create(fourFrames(0.1f, 1, true)));
    step(10);
    // Stopped at 0.15 s of 0.4 s: the restore must not depend on the action reaching its end.
    sprite->stopAllActions();
    EXPECT_EQ(sprite->getTexture(), white);
}

TEST_F(AnimationTest, ReverseAndCache)
{
    Animate* animate = Animate::create(fourFrames(0.1f, 1, false));
    Animate* reversed = animate->reverse();
    ASSERT_TRUE(reversed);
    const auto& frames = reversed->getAnimation()->getFrames();
    ASSERT_EQ(frames.size(), 4u);
    // The last frame, at x 3 * 8 = 24, comes first after the reversal.
    EXPECT_EQ(frames.at(0)->getSpriteFrame()->getRect().getMinX(), 24);
    EXPECT_EQ(Animate::create(nullptr), nullptr);

    AnimationCache* cache = AnimationCache::getInstance();
    cache->addAnimation(animate->getAnimation(), "walk");
    EXPECT_EQ(cache->getAnimation("walk"), animate->getAnimation());
    cache->removeAnimation("walk");
    EXPECT_EQ(cache->getAnimation("walk"), nullptr);
}

TEST_F(AnimationTest, ProgressActionsMoveThePercentage)
{
    Scene* scene = runScene();
    ProgressTimer* timer = ProgressTimer::create(Sprite::create(fixture("white.png")));
    scene->addChild(timer);
    timer->setPercentage(20);
    timer->runAction(ProgressTo::create(1.0f, 80));
    step(31);  // the first step starts the clock: 30 frames = 0.5 s
    EXPECT_NEAR(timer->getPercentage(), 50, 0.5);
    step(40);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 80);

    // Reversed, it runs from 0 to 100. The first step has zero elapsed time yet already applies
    // the start value, taking the timer from 80 to 0.
    timer->runAction(ProgressFromTo::create(0.5f, 100, 0)->reverse());
    step(1);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 0);
    step(40);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
}
