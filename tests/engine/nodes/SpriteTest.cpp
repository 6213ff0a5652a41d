#include <functional>
#include <utility>

#include "engine/base/RefPtr.h"
#include "engine/nodes/DrawNode.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "tests/engine/nodes/NodeRenderTest.h"

using namespace engine;
using rendertest::PixelReader;

namespace {
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kYellow(255, 255, 0, 255);
const Color4B kMagenta(255, 0, 255, 255), kBlack = Color4B::BLACK;
} // namespace

class SpriteTest : public NodeRenderTest {};

// A rotated parent with a non-uniformly scaled child, and a skew: each case draws a red
// 10 x 4 rectangle and checks where it lands.
TEST_F(SpriteTest, ChildTransformsComposeWithTheirParents)
{
    struct Case {
        const char* name;
        float parentRotation, childScaleX, childScaleY, childSkewX;
        Vec2 inside[2];
        Vec2 outside[2];
    };
    const Case cases[] = {
        // Turned 90° clockwise about (32, 32): the child's x axis points down, 20 long.
        {"rotation+scale", 90, 2, 1, 0, {{34, 14}, {34, 30}}, {{38, 20}, {34, 40}}},
        // No rotation, scaled (1, 3): 10 wide, 12 high.
        {"scale y", 0, 1, 3, 0, {{40, 42}, {33, 33}}, {{44, 36}, {40, 46}}},
        // Skewed 45°: the top edge (y 4) slides 4 to the right.
        {"skew", 0, 1, 1, 45, {{44.5f, 35}, {33, 32.5f}}, {{32.5f, 35.5f}, {43.5f, 32.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        parent->setPosition(32, 32);
        parent->setRotation(c.parentRotation);
        DrawNode* child = DrawNode::create();
        child->drawSolidRect(Vec2(0, 0), Vec2(10, 4), Color4F::RED);
        child->setScale(c.childScaleX, c.childScaleY);
        child->setSkewX(c.childSkewX);
        parent->addChild(child);
        render(parent);
        PixelReader px(renderer.get());
        for (const Vec2& p : c.inside)
            EXPECT_TRUE(isColor(px.atUp(int(p.x), int(p.y)), kRed)) << p.x << "," << p.y << " " << px.atUp(int(p.x), int(p.y));
        for (const Vec2& p : c.outside)
            EXPECT_TRUE(isColor(px.atUp(int(p.x), int(p.y)), kBlack)) << p.x << "," << p.y << " " << px.atUp(int(p.x), int(p.y));
    }
}

// The same picture stored turned in two atlas formats draws upright, quadrant by quadrant.
TEST_F(SpriteTest, RotatedAtlasFrameDrawsUpright)
{
    for (const char* plist : {"atlas2.plist", "atlas3.plist"}) {
        SCOPED_TRACE(plist);
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        ASSERT_TRUE(cache->addSpriteFramesWithFile(fixture(plist)));
        SpriteFrame* frame = cache->getSpriteFrameByName("pic.png");
        ASSERT_TRUE(frame);
        EXPECT_TRUE(frame->isRotated());
        EXPECT_EQ(frame->getOriginalSize(), Size(16, 8));

        Sprite* sprite = Sprite::createWithSpriteFrameName("pic.png");
        ASSERT_TRUE(sprite);
        sprite->getTexture()->setAliasTexParameters();
        sprite->setPosition(32, 32);
        // 16 x 8 over [24, 40] x [28, 36]
        render(sprite);
        PixelReader px(renderer.get());
        EXPECT_TRUE(isColor(px.atUp(27, 34), kRed)) << px.atUp(27, 34);
        EXPECT_TRUE(isColor(px.atUp(37, 34), kGreen)) << px.atUp(37, 34);
        EXPECT_TRUE(isColor(px.atUp(27, 29), kBlue)) << px.atUp(27, 29);
        EXPECT_TRUE(isColor(px.atUp(37, 29), kYellow)) << px.atUp(37, 29);
        EXPECT_TRUE(isColor(px.atUp(32, 38), kBlack));

        // Flipped in x the columns trade places.
        sprite->setFlippedX(true);
        render(sprite);
        PixelReader flipped(renderer.get());
        EXPECT_TRUE(isColor(flipped.atUp(27, 34), kGreen)) << flipped.atUp(27, 34);
        EXPECT_TRUE(isColor(flipped.atUp(37, 29), kBlue)) << flipped.atUp(37, 29);
        cache->removeSpriteFrames();
    }
}

TEST_F(SpriteTest, TrimmedFrameKeepsItsPlaceInTheUntrimmedSize)
{
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(fixture("atlas2.plist")));
    Sprite* sprite = Sprite::createWithSpriteFrameName("trim.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(24, 16));
    // The kept 8 x 8 sits 4 right of the untrimmed centre: node x 12..20, y 4..12.
    Vec2 corners[4];
    sprite->getQuadCorners(corners);
    EXPECT_EQ(corners[0], Vec2(12, 4));
    EXPECT_EQ(corners[3], Vec2(20, 12));
    sprite->getTexture()->setAliasTexParameters();
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    sprite->setPosition(20, 20);  // the block at design x 32..40, y 24..32
    render(sprite);
    PixelReader px(renderer.get());
    EXPECT_TRUE(isColor(px.atUp(36, 28), kMagenta)) << px.atUp(36, 28);
    EXPECT_TRUE(isColor(px.atUp(30, 28), kBlack)) << px.atUp(30, 28);
}

TEST_F(SpriteTest, TintAndOpacityMultiplyTheTexture)
{
    Sprite* sprite = Sprite::create(fixture("white.png"));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    sprite->setPosition(32, 32);
    sprite->setColor(Color3B(255, 128, 0));
    sprite->setOpacity(128);
    render(sprite);
    PixelReader px(renderer.get());
    EXPECT_TRUE(isColor(px.atUp(32, 32), Color4B(128, 64, 0, 255))) << px.atUp(32, 32);
}

TEST_F(SpriteTest, MissingImagesAndFramesGiveNullOrLeaveTheSpriteAlone)
{
    EXPECT_EQ(Sprite::create("no-such.png"), nullptr);
    EXPECT_EQ(Sprite::create(""), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no-such-frame"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);

    Sprite* sprite = Sprite::create(fixture("white.png"));
    ASSERT_TRUE(sprite);
    sprite->setSpriteFrame("no-such-frame");
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));
    EXPECT_FALSE(sprite->initWithFile("no-such.png"));
    EXPECT_EQ(sprite->getTexture(), nullptr);  // empty but usable
    render(sprite);

    Sprite* empty = Sprite::create();
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);
    render(empty);
}

// A subclass whose own init starts from a frame, a file or a texture: on a missing one the init
// paths must not call that init again (it would recurse until the stack ran out).
class SelfStartingSprite : public Sprite {
public:
    explicit SelfStartingSprite(std::function<bool(SelfStartingSprite*)> start) : m_start(std::move(start)) {}
    bool init() override
    {
        ++inits;
        return m_start(this);
    }
    int inits = 0;

private:
    std::function<bool(SelfStartingSprite*)> m_start;
};

TEST_F(SpriteTest, AMissingFrameOrFileNeverCallsASubclassesInitAgain)
{
    const struct {
        const char* path;
        std::function<bool(SelfStartingSprite*)> start;
    } cases[] = {
        {"frame name", [](SelfStartingSprite* s) { return s->initWithSpriteFrameName("no-such-frame"); }},
        {"frame", [](SelfStartingSprite* s) { return s->initWithSpriteFrame(nullptr); }},
        {"file", [](SelfStartingSprite* s) { return s->initWithFile("no-such.png"); }},
        {"file and rect", [](SelfStartingSprite* s) { return s->initWithFile("no-such.png", Rect(0, 0, 2, 2)); }},
        {"texture", [](SelfStartingSprite* s) { return s->initWithTexture(nullptr); }},
        {"texture and rect", [](SelfStartingSprite* s) { return s->initWithTexture(nullptr, Rect(0, 0, 2, 2)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto* sprite = new SelfStartingSprite(c.start);
        EXPECT_FALSE(sprite->init());
        EXPECT_EQ(sprite->inits, 1);
        EXPECT_EQ(sprite->getTexture(), nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
        render(sprite);
        sprite->release();
    }
}

TEST_F(SpriteTest, FrameChangesFollowTheFrameAndContentSizeStretchesNothing)
{
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(fixture("atlas2.plist")));
    Sprite* sprite = Sprite::createWithSpriteFrameName("pic.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(16, 8));
    sprite->setSpriteFrame("trim.png");
    EXPECT_EQ(sprite->getContentSize(), Size(24, 16));
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("trim.png")));
    // Setting the same frame again, while only the sprite holds it, keeps it alive.
    RefPtr<Sprite> held(sprite);
    sprite->setSpriteFrame(SpriteFrame::createWithTexture(sprite->getTexture(), Rect(0, 24, 8, 8)));
    step();  // the frame's creation reference is gone
    sprite->setSpriteFrame(sprite->getSpriteFrame());
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
    sprite->setSpriteFrame("trim.png");
    sprite->setContentSize(Size(60, 40));
    Vec2 corners[4];
    sprite->getQuadCorners(corners);
    EXPECT_EQ(corners[3] - corners[0], Vec2(8, 8));
    // A rectangle set by hand is no longer the frame.
    SpriteFrame* trim = SpriteFrameCache::getInstance()->getSpriteFrameByName("trim.png");
    sprite->setTextureRect(Rect(0, 0, 4, 4));
    EXPECT_FALSE(sprite->isFrameDisplayed(trim));
    EXPECT_NE(sprite->getSpriteFrame(), trim);
}

// A format number beyond the int range is a format this cache does not read.
TEST_F(SpriteTest, AtlasOfAFormatBeyondTheIntRangeIsRefused)
{
    const uint8_t white[4] = {255, 255, 255, 255};
    RefPtr<Texture> texture(Texture::createWithPixels(white, 1, 1));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(fixture("atlas-huge-format.plist"),
                                                                           texture.get()));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("format 2147483647"), std::string::npos);
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("pic.png"), nullptr);
}

TEST_F(SpriteTest, SpriteFrameCacheRemovesByPlistAndByName)
{
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    EXPECT_FALSE(cache->addSpriteFramesWithFile("no-such.plist"));
    EXPECT_FALSE(cache->addSpriteFramesWithFile(fixture("white.png")));  // not a plist
    ASSERT_TRUE(cache->addSpriteFramesWithFile(fixture("atlas2.plist")));
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded(fixture("atlas2.plist")));
    EXPECT_EQ(cache->getSpriteFrameCount(), 2u);
    cache->removeSpriteFrameByName("trim.png");
    EXPECT_EQ(cache->getSpriteFrameByName("trim.png"), nullptr);
    EXPECT_NE(cache->getSpriteFrameByName("pic.png"), nullptr);
    // A name taken over by another plist survives the removal of the first.
    ASSERT_TRUE(cache->addSpriteFramesWithFile(fixture("atlas3.plist")));
    SpriteFrame* fromThree = cache->getSpriteFrameByName("pic.png");
    cache->removeSpriteFramesFromFile(fixture("atlas2.plist"));
    EXPECT_EQ(cache->getSpriteFrameByName("pic.png"), fromThree);
    cache->removeSpriteFramesFromFile(fixture("atlas3.plist"));
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded(fixture("atlas2.plist")));

    // With a texture supplied by the caller, the plist's own texture name is not read.
    Texture* texture = TextureCache::getInstance()->addImage(fixture("atlas.png"));
    ASSERT_TRUE(cache->addSpriteFramesWithFile(fixture("atlas3.plist"), texture));
    EXPECT_EQ(cache->getSpriteFrameByName("pic.png")->getTexture(), texture);
}
