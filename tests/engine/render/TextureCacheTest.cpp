/*
 * Exercises the texture cache with real image files: its keys, its hold on textures, and loads
 * that finish in the background. A frame made by step() is where the release pool drains and where
 * finished async loads reach their callbacks, so what a test may expect depends on which side of a
 * step() it stands. The cache and the file layer are singletons and are destroyed after each test,
 * so that cached textures, search paths and decode hooks do not reach the next one.
 */
#include <SDL.h>

#include <atomic>

#include "engine/base/RefPtr.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {
const std::string kWhite = LUMBRASTEL_SOURCE_DIR "/tests/fixtures/nodes/white.png";
const std::string kNine = LUMBRASTEL_SOURCE_DIR "/tests/fixtures/nodes/nine.png";
} // namespace

class TextureCacheTest : public enginetest::EngineTest {
protected:
    void TearDown() override
    {
        // The cache goes first because its loads read through FileUtils; the file layer must still
        // be there until loading has ended.
        TextureCache::destroyInstance();
        FileUtils::destroyInstance();
        EngineTest::TearDown();
    }
    TextureCache* cache() const { return TextureCache::getInstance(); }

    // Steps frames until `done` or a generous frame limit (the loader thread works meanwhile).
    template <class Done>
    void stepUntil(Done done)
    {
        // The condition is tested before each step, so one that already holds costs no frame. With
        // at least 1 ms a round, a load that never finishes gives up after two seconds or more and
        // leaves the failure to the caller's expectations.
        for (int i = 0; i < 2000 && !done(); ++i) {
            step();
            SDL_Delay(1);
        }
    }
};

TEST_F(TextureCacheTest, KeysAreTheNamesAsGivenAndRemovalKeepsTexturesInUse)
{
    Texture* texture = cache()->addImage(kWhite);
    ASSERT_TRUE(texture);
    EXPECT_EQ(cache()->addImage(kWhite), texture);
    EXPECT_EQ(cache()->getTextureForKey(kWhite), texture);
    EXPECT_EQ(cache()->getTextureKey(texture), kWhite);
    // The key is the exact string given to addImage(), so the bare file name does not find the
    // full path.
    EXPECT_EQ(cache()->getTextureForKey("white.png"), nullptr);
    EXPECT_EQ(cache()->addImage("no-such.png"), nullptr);

    // Takes a reference of its own before the cache entry goes. After the removal and the step,
    // the count of 1 is this reference alone.
    RefPtr<Texture> inUse(texture);
    EXPECT_TRUE(cache()->removeTextureForKey(kWhite));
    EXPECT_FALSE(cache()->removeTextureForKey(kWhite));
    step();  // drains the release pool
    EXPECT_EQ(inUse->getPixelsWide(), 4);
    EXPECT_EQ(inUse->getReferenceCount(), 1u);
    EXPECT_NE(cache()->addImage(kWhite), nullptr);
}

TEST_F(TextureCacheTest, UnusedTexturesCanBeDropped)
{
    RefPtr<Texture> kept(cache()->addImage(kWhite));
    // The result is not kept, so after the step this texture has no holder but the cache, which is
    // what makes it unused.
    cache()->addImage(kNine);
    step();
    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getTextureCount(), 1u);
    EXPECT_EQ(cache()->getTextureForKey(kWhite), kept.get());
}

TEST_F(TextureCacheTest, AsyncLoadsFinishOnTheEngineThreadThroughTheDecodeHook)
{
    std::atomic<int> decoded{0};
    FileUtils::getInstance()->setDataDecodeFun([&](const std::string&, unsigned char*, int*, int) { ++decoded; });
    FileUtils::getInstance()->setEnableDataCrypto("png", 7);
    // Only packaged files pass the hook: reach the fixture through a search path.
    FileUtils::getInstance()->addSearchPath(LUMBRASTEL_SOURCE_DIR "/tests/fixtures/nodes");
    const std::string white = "white.png";

    std::vector<Texture*> got;
    int missing = 0;
    bool missingCalled = false;
    // The callbacks write to locals by reference, so the test has to wait for them before it
    // returns.
    cache()->addImageAsync(white, [&](Texture* t) { got.push_back(t); });
    cache()->addImageAsync(white, [&](Texture* t) { got.push_back(t); });  // joins the first load
    cache()->addImageAsync("no-such.png", [&](Texture* t) { missing += t == nullptr; missingCalled = true; });
    EXPECT_TRUE(got.empty());  // never before a frame
    stepUntil([&] { return got.size() == 2 && missingCalled; });
    ASSERT_EQ(got.size(), 2u);
    EXPECT_NE(got[0], nullptr);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(cache()->getTextureForKey(white), got[0]);
    EXPECT_EQ(missing, 1);
    // Two requests for one name cost one decode, and the missing file never got as far as the
    // hook.
    EXPECT_EQ(decoded.load(), 1);

    // Already cached: handed over in the next frame, without another read.
    Texture* again = nullptr;
    cache()->addImageAsync(white, [&](Texture* t) { again = t; });
    EXPECT_EQ(again, nullptr);
    step();
    EXPECT_EQ(again, got[0]);
    EXPECT_EQ(decoded.load(), 1);
}

TEST_F(TextureCacheTest, UnboundCallbacksAreNotCalledAndShutdownWaitsForTheLoader)
{
    bool called = false;
    cache()->addImageAsync(kNine, [&](Texture*) { called = true; });
    // Unbinding drops the callback and not the load: the texture still arrives in the cache, which
    // is what the wait looks for.
    cache()->unbindImageAsync(kNine);
    stepUntil([&] { return cache()->getTextureForKey(kNine) != nullptr; });
    EXPECT_NE(cache()->getTextureForKey(kNine), nullptr);
    EXPECT_FALSE(called);

    // Destroyed with a load in flight: nothing is called afterwards.
    cache()->addImageAsync(kWhite, [&](Texture*) { called = true; });
    TextureCache::destroyInstance();
    // These frames give a completion left in a queue the chance to show itself.
    step(3);
    EXPECT_FALSE(called);
}
