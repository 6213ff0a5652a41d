/*
 * Checks sprite helpers that look a name up in the frame cache, then among the files, and fall
 * back to an empty sprite or frame instead of null. The pictures get different sizes, so a content
 * size tells which source was used. Nine-slice sprites, mirrored pairs, removal of a cached
 * texture and the reuse of cached animations are covered as well.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <unistd.h>

#include "engine/files/FileUtils.h"
#include "engine/nodes/Animate.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/AnimationCache.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "gui/zemSprites.h"
#include "tests/Classes/common/WidgetFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Pictures as frames of the frame cache and as files of a temporary resource folder.
class zemSpritesTest : public widgettest::WidgetTest {
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        folder = fs::temp_directory_path() / ("sprites-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        FileUtils::getInstance()->addSearchPath(folder.string(), true);
    }
    void TearDown() override
    {
        // These singletons outlive a test, so without this a texture or the cached "run" animation
        // could carry over into the next one. The base class was set up first and is torn down
        // last.
        TextureCache::destroyInstance();
        AnimationCache::destroyInstance();
        FileUtils::destroyInstance();
        fs::remove_all(folder);
        WidgetTest::TearDown();
    }
    // The full path of the written file, which every file reader resolves.
    std::string writePng(const std::string& name, int width, int height)
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(surface, nullptr, 0xFFFFFFFF);
        // EXPECT is used because a gtest ASSERT cannot return from a function with a result, and
        // going on also lets the surface be freed after a failed save.
        EXPECT_EQ(IMG_SavePNG(surface, (folder / name).string().c_str()), 0);
        SDL_FreeSurface(surface);
        return (folder / name).string();
    }
    fs::path folder;
};

TEST_F(zemSpritesTest, FrameFirstThenFileThenAnEmptySprite)
{
    const std::string bothName = writePng("both.png", 10, 10);
    const std::string fileName = writePng("file.png", 12, 8);
    // The frame has the same name as the 10 x 10 file but measures 30 x 30, so the size shows that
    // the frame wins.
    addFrame(bothName, 30, 30);

    Sprite* both = zem_CreateSprite(bothName);
    EXPECT_EQ(both->getContentSize(), Size(30, 30));
    EXPECT_EQ(both->getName(), bothName);
    Sprite* file = zem_CreateSprite(fileName);
    EXPECT_EQ(file->getContentSize(), Size(12, 8));
    EXPECT_EQ(file->getName(), fileName);
    Sprite* missing = zem_CreateSprite("missing.png");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getContentSize(), Size::ZERO);
    // A sprite that was found carries the requested name, while the empty fallback has none.
    EXPECT_EQ(missing->getName(), "");
    EXPECT_EQ(zem_CreateSprite("")->getContentSize(), Size::ZERO);

    EXPECT_EQ(zem_GetSpriteFrame(bothName)->getRect().size, Size(30, 30));
    EXPECT_EQ(zem_GetSpriteFrame(fileName)->getRect().size, Size(12, 8));
    // Both failed lookups give the very same shared frame, so a caller can compare pointers to
    // detect a miss.
    EXPECT_EQ(zem_GetSpriteFrame("missing.png"), zem_EmptySpriteFrame());
    EXPECT_EQ(zem_GetSpriteFrame(""), zem_EmptySpriteFrame());
}

TEST_F(zemSpritesTest, NineSliceTakesThePreferredSizeOnlyWithArea)
{
    addFrame("panel.png", 30, 30);
    EXPECT_EQ(zem_CreateScale9Sprite("panel.png", Size(200, 100))->getContentSize(), Size(200, 100));
    // A height of 0 leaves no area, so the whole preferred size is dropped. The width of 200 is
    // not applied alone, and the frame's 30 x 30 stays.
    EXPECT_EQ(zem_CreateScale9Sprite("panel.png", Size(200, 0))->getContentSize(), Size(30, 30));
    EXPECT_NE(zem_CreateScale9Sprite("missing.png", Size(10, 10)), nullptr);
}

TEST_F(zemSpritesTest, FlipSpriteMirrorsTheSecondCopy)
{
    addFrame("half.png", 40, 20);
    // True puts the copies side by side, 2 * 40 = 80 wide. False stacks them, 2 * 20 = 40 high.
    Sprite* wide = zem_CreateFlipSprite("half.png", true);
    EXPECT_EQ(wide->getContentSize(), Size(80, 20));
    Node* pair = wide->getChildren().at(0);
    EXPECT_TRUE(static_cast<Sprite*>(pair->getChildByTag(2))->isFlippedX());
    EXPECT_FALSE(static_cast<Sprite*>(pair->getChildByTag(1))->isFlippedX());
    Sprite* tall = zem_CreateFlipSprite("half.png", false);
    EXPECT_EQ(tall->getContentSize(), Size(40, 40));
    EXPECT_TRUE(static_cast<Sprite*>(tall->getChildren().at(0)->getChildByTag(2))->isFlippedY());
}

TEST_F(zemSpritesTest, RemovedTextureLivesOnInItsSprites)
{
    const std::string name = writePng("bg.png", 16, 16);
    Sprite* sprite = zem_CreateSprite(name);
    // The sprite has no parent to own it, so the test holds its own reference until the release at
    // the end.
    sprite->retain();
    ASSERT_NE(TextureCache::getInstance()->getTextureForKey(name), nullptr);
    zem_RemoveTexture(name, false);
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(name), nullptr);
    // Removal drops only the cache's hold on the texture; the sprite still has its own.
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 16);
    sprite->release();
}

TEST_F(zemSpritesTest, AnimationStopsAtTheFirstMissingFrameAndIsCachedWithItsFirstDelay)
{
    // Number 3 is left out, so a run from 0 ends after three frames and never reaches run4.
    for (int i : {0, 1, 2, 4})
        addFrame("run" + std::to_string(i) + ".png", 10, 10);
    Animate* first = zem_CreateAni("run", 0, 10, 0.1f, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getAnimation()->getFrames().size(), 3u);
    EXPECT_FLOAT_EQ(first->getAnimation()->getDelayPerUnit(), 0.1f);
    // The same prefix and numbers hit the cache, so the new delay of 0.5 and the false flag have
    // no effect on the shared animation.
    Animate* again = zem_CreateAni("run", 0, 10, 0.5f, false);
    EXPECT_EQ(again->getAnimation(), first->getAnimation());
    EXPECT_FLOAT_EQ(again->getAnimation()->getDelayPerUnit(), 0.1f);
    EXPECT_TRUE(again->getAnimation()->getRestoreOriginalFrame());
    // Other numbers with the same prefix give a separate animation holding only run4, so the
    // prefix alone does not decide a cache hit.
    EXPECT_EQ(zem_CreateAni("run", 4, 2, 0.1f, false)->getAnimation()->getFrames().size(), 1u);
}

} // namespace
