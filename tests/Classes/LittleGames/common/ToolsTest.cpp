/*
 * Tests the mini-games' free helper functions: making sprites from a name, pausing and resuming a
 * whole subtree, finding nodes, working out window positions, comparing rectangles, building
 * numbered animations and greying sprites. Tests that depend on actions put their nodes into a
 * running scene, while the others work on detached ones. Frames and animations go into shared
 * caches, so the class destroys both after every test.
 */
#include <vector>

#include <SDL.h>

#include "LittleGames/Tools.h"
#include "engine/actions/MoveBy.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/AnimationCache.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "tests/Classes/LittleGames/common/MiniGameFixture.h"

using namespace engine;

namespace {

class ToolsTest : public minitest::MiniGameFixture {
protected:
    void TearDown() override
    {
        // The caches are shared by name: an animation "run" left behind would be handed to the
        // next test that asks for that name.
        SpriteFrameCache::destroyInstance();
        AnimationCache::destroyInstance();
        MiniGameFixture::TearDown();
    }
    // A 2 × 1 texture: one pure red pixel, one pure blue.
    static Texture* redBlue()
    {
        // Four bytes per pixel in the order red, green, blue, alpha. The blue pixel is half
        // transparent so that a test can see whether its alpha is kept.
        const uint8_t pixels[] = {255, 0, 0, 255, 0, 0, 255, 128};
        return Texture::createWithPixels(pixels, 2, 1);
    }
    static const uint8_t* pixelsOf(Texture* texture) { return static_cast<const uint8_t*>(texture->getSurface()->pixels); }
};

TEST_F(ToolsTest, CreateSpByFrameFileOrNothing)
{
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::createWithTexture(redBlue(), Rect(0, 0, 1, 1)), "red.png");
    // Names of fewer than two characters give a sprite without a texture, whereas a longer name
    // that cannot be found gives null.
    for (const char* shortName : {"", "#", "a"}) {
        Sprite* empty = createSp(shortName);
        ASSERT_NE(empty, nullptr) << shortName;
        EXPECT_EQ(empty->getTexture(), nullptr) << shortName;
    }
    // A leading # means a frame from the cache, named by the rest of the text; anything else is
    // taken as a file path.
    Sprite* fromFrame = createSp("#red.png");
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(fromFrame->getContentSize(), Size(1, 1));
    Sprite* fromFile = createSp("img/challenge.png");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_NE(fromFile->getTexture(), nullptr);
    EXPECT_EQ(createSp("#no_such_frame.png"), nullptr);
    EXPECT_EQ(createSp("img/no_such_image.png"), nullptr);
}

TEST_F(ToolsTest, OperateAllPausesAndResumesOnlyWhatIsOnTheStage)
{
    Scene* scene = runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    child->runAction(MoveBy::create(1.0f, Vec2(60, 0)));

    // Called on the parent while the action runs on the child, so the pause has to travel down the
    // tree.
    operateAllSchedulerAndActions(parent, OPERATE_PAUSE);
    step(10);
    EXPECT_FLOAT_EQ(child->getPosition().x, 0.0f);
    operateAllSchedulerAndActions(parent, 7);  // not a flag: nothing changes
    step(10);
    EXPECT_FLOAT_EQ(child->getPosition().x, 0.0f);
    operateAllSchedulerAndActions(parent, OPERATE_RESUME);
    step(10);
    // The move covers 60 points in one second, so ten steps of a sixtieth make 10 points; the
    // tolerance allows for about one step more or less.
    EXPECT_NEAR(child->getPosition().x, 10.0f, 1.5f);

    // A node off the stage is left alone, and so is what lies below it.
    Node* offStage = Node::create();
    Node* below = Node::create();
    offStage->addChild(below);
    below->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    // The node is not in the scene yet, so the pause must have no effect and the action below it
    // runs as soon as the node is added.
    operateAllSchedulerAndActions(offStage, OPERATE_PAUSE);
    scene->addChild(offStage);
    step(11);
    EXPECT_NEAR(below->getPosition().x, 10.0f, 1.5f);
}

TEST_F(ToolsTest, SeekNodeByNameIsDepthFirstRootFirst)
{
    Node* root = Node::create();
    Node* a = Node::create();
    Node* deep = Node::create();
    Node* b = Node::create();
    root->setName("x");
    a->setName("a");
    deep->setName("x");
    b->setName("b");
    root->addChild(a);
    a->addChild(deep);
    root->addChild(b);
    // Root and deep share the name x: a search from the root stops at the root itself, and only
    // one that starts at a reaches deep.
    EXPECT_EQ(seekNodeByName(root, "x"), root);
    EXPECT_EQ(seekNodeByName(a, "x"), deep);
    EXPECT_EQ(seekNodeByName(root, "b"), b);
    EXPECT_EQ(seekNodeByName(root, "none"), nullptr);
    EXPECT_EQ(seekNodeByName(nullptr, "x"), nullptr);
}

TEST_F(ToolsTest, LocationInWindowUsesPositionsAndParentAnchorsOnly)
{
    EXPECT_EQ(getLocationInWindow(nullptr), Vec2(0, 0));
    Node* grand = Node::create();
    Node* parent = Node::create();
    Node* node = Node::create();
    grand->setPosition(100, 200);
    parent->setContentSize(Size(40, 20));
    parent->setAnchorPoint(Vec2(0.5f, 1.0f));
    parent->setPosition(10, 10);
    parent->setScale(3.0f);  // ignored
    node->setPosition(5, 5);
    grand->addChild(parent);
    parent->addChild(node);
    EXPECT_EQ(getLocationInWindow(grand), Vec2(100, 200));
    // The parent's anchor shifts the node by 0.5 × 40 = 20 across and 1.0 × 20 = 20 up, which
    // gives (95, 195). The node's own anchor plays no part.
    EXPECT_EQ(getLocationInWindow(node), Vec2(5 - 20 + 10 + 100, 5 - 20 + 10 + 200));
}

TEST_F(ToolsTest, ContainsRectIncludesItsEdges)
{
    const Rect outer(0, 0, 10, 10);
    EXPECT_TRUE(isContainsRect(outer, outer));
    // 2 + 8 = 10 just touches the outer edge and still counts as inside; in the next check 2 + 8.5
    // = 10.5 goes past it.
    EXPECT_TRUE(isContainsRect(outer, Rect(2, 2, 8, 8)));
    EXPECT_FALSE(isContainsRect(outer, Rect(2, 2, 8.5f, 1)));
    EXPECT_FALSE(isContainsRect(outer, Rect(-0.1f, 0, 1, 1)));
    EXPECT_FALSE(isContainsRect(Rect(2, 2, 8, 8), outer));
}

TEST_F(ToolsTest, CreateAnimationNumbersItsFramesAndSharesThemByName)
{
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    for (int n = 3; n <= 5; ++n)
        frames->addSpriteFrame(SpriteFrame::createWithTexture(redBlue(), Rect(0, 0, 1, 1)), "run_" + std::to_string(n) + ".png");
    // Four frames starting at 3 ask for numbers 3 to 6. The missing one is left out and the
    // animation is still built from the other three.
    Animation* run = createAnimation("run_", 4, 3, 0.1f, "run", true);  // run_6.png is missing
    ASSERT_NE(run, nullptr);
    ASSERT_EQ(run->getFrames().size(), 3u);
    EXPECT_EQ(run->getFrames().at(0)->getSpriteFrame(), frames->getSpriteFrameByName("run_3.png"));
    EXPECT_FLOAT_EQ(run->getDelayPerUnit(), 0.1f);
    EXPECT_TRUE(run->getRestoreOriginalFrame());
    EXPECT_EQ(AnimationCache::getInstance()->getAnimation("run"), run);
    // A name already in the cache wins over all other arguments, so no frame called other_1.png is
    // needed.
    EXPECT_EQ(createAnimation("other_", 1, 1, 0.5f, "run", false), run);
}

TEST_F(ToolsTest, GraySpShowsTheGreyCopyAndRemoveGrayTheColours)
{
    Texture* colour = redBlue();
    // Shows only the second pixel, so that the later check can tell whether the rectangle survives
    // the change of texture.
    Sprite* sprite = Sprite::createWithTexture(colour, Rect(1, 0, 1, 1));
    graySp(sprite);
    ASSERT_NE(sprite->getTexture(), colour);
    const uint8_t* grey = pixelsOf(sprite->getTexture());
    // 0.299 × 255 is 76.2 and 0.114 × 255 is 29.1; both lose their fraction. Index 4 + 2 is the
    // blue byte of the second pixel, and 4 + 3 its unchanged alpha.
    EXPECT_EQ(grey[0], 76);  // 0.299 × 255
    EXPECT_EQ(grey[1], 76);
    EXPECT_EQ(grey[4 + 2], 29);  // 0.114 × 255
    EXPECT_EQ(grey[4 + 3], 128);
    EXPECT_EQ(sprite->getTextureRect(), Rect(1, 0, 1, 1));
    removeGray(sprite);
    EXPECT_EQ(sprite->getTexture(), colour);
    EXPECT_EQ(sprite->getUserObject(), nullptr);

    graySp(nullptr);
    graySp(Node::create());  // neither a sprite nor a button
    removeGray(sprite);      // already in colour
    EXPECT_EQ(sprite->getTexture(), colour);
}

} // namespace
