// The growing disc: drawing to its radius and colour, growth, the stop short of the ring line
// and, under the ring layer, the kill test against the runner's reach.
#include "LittleGames/huan/Circle.h"
#include "LittleGames/huan/CircleLayer.h"
#include "LittleGames/huan/Hero.h"
#include "LittleGames/huan/MyDrawNode.h"
#include "LittleGames/huan/SolidCircle.h"
#include "tests/Classes/LittleGames/huan/GameFixture.h"

namespace {

class GameSolidCircleTest : public ringtest::GameFixture {
protected:
    // A ring layer on the stage, and the disc of the runner's ring set to grow from `gap`
    // pixels short of the ring line.
    SolidCircle* growingDisc(float gap)
    {
        engine::Scene* scene = runScene();
        field = CircleLayer::create();
        scene->addChild(field);
        Circle* ring = field->getHeroCircle();
        SolidCircle* disc = ring->getSolidCircle();
        disc->setRadius(ring->getRadius() - gap);
        disc->setCanUpdateRadius(true);
        return disc;
    }
    float reach() const
    {
        Hero* hero = field->getHero();
        return hero->getContentSize().height * (1.0f - hero->getAnchorPoint().y) * 0.8f;
    }

    CircleLayer* field = nullptr;
};

TEST_F(GameSolidCircleTest, ADiscShowsItsRadiusWhateverTheImageSize)
{
    SolidCircle* disc = SolidCircle::create(50.0f);
    const float width = disc->getContentSize().width;
    ASSERT_GT(width, 2.0f);
    EXPECT_EQ(disc->getCircleSize(), engine::Size(width - 2.0f, disc->getContentSize().height - 2.0f));
    EXPECT_FLOAT_EQ(disc->getScale() * (width - 2.0f) / 2.0f, 50.0f);
    EXPECT_FALSE(disc->getCanUpdateRadius());
    EXPECT_FLOAT_EQ(disc->getAddRadiusOnce(), 6.0f);
    EXPECT_FALSE(disc->getHavePassed());
    EXPECT_EQ(disc->getDrawNode(), nullptr);
}

TEST_F(GameSolidCircleTest, StoringAColourWaitsForTheNextRedrawWhileUpdatingItShowsAtOnce)
{
    SolidCircle* disc = SolidCircle::create(50.0f);
    disc->setColor4B(engine::Color4B(10, 20, 30, 255));
    EXPECT_EQ(disc->getColor(), engine::Color3B(0, 0, 0));
    disc->setRadius(60.0f);
    EXPECT_EQ(disc->getColor(), engine::Color3B(10, 20, 30));
    disc->updateDrawColor(engine::Color4B(200, 100, 50, 17));
    EXPECT_EQ(disc->getColor(), engine::Color3B(200, 100, 50)) << "the alpha is not drawn";
    EXPECT_EQ(disc->getOpacity(), 255);
}

TEST_F(GameSolidCircleTest, ADiscOutsideTheRingLayerGrowsThenStopsTwentyPixelsShortAndNeverKills)
{
    engine::Scene* scene = runScene();
    Circle* ring = Circle::create(0, 108.5f);
    scene->addChild(ring);
    SolidCircle* disc = ring->getSolidCircle();
    ASSERT_NE(disc, nullptr);
    disc->setRadius(80.0f);
    disc->setCanUpdateRadius(true);
    step(60);
    EXPECT_NEAR(disc->getRadius(), 86.0f, 0.01f);
    EXPECT_TRUE(disc->getCanUpdateRadius());
    step(60 * 2);
    // Stopped on the first frame within 20 px of the ring line: 88.5 at about 1.42 s.
    EXPECT_FALSE(disc->getCanUpdateRadius());
    EXPECT_GT(disc->getRadius(), 108.5f - 20.0f);
    EXPECT_LT(disc->getRadius(), 108.5f - 20.0f + 0.2f);
}

TEST_F(GameSolidCircleTest, TheDiscKillsAnInsideRunnerOnTheFrameItComesWithinReach)
{
    SolidCircle* disc = growingDisc(100.0f);
    ASSERT_TRUE(field->getHero()->getIsRunInCircle());
    const float gap = reach() + 0.05f;
    disc->setRadius(field->getHeroCircle()->getRadius() - gap);
    EXPECT_FALSE(field->getIsGameOver());
    step();
    EXPECT_TRUE(field->getIsGameOver()) << "the test uses the radius after this frame's growth";
    EXPECT_FALSE(disc->getCanUpdateRadius());
}

TEST_F(GameSolidCircleTest, GodModeLetsTheDiscGrowToItsStopWithoutAKillAndAStoppedDiscNeverKills)
{
    SolidCircle* disc = growingDisc(60.0f);
    field->getHero()->setIsInGadMode(true, 30.0f);
    step(60 * 8);
    EXPECT_FALSE(disc->getCanUpdateRadius());
    EXPECT_FALSE(field->getIsGameOver());
    EXPECT_LT(field->getHeroCircle()->getRadius() - disc->getRadius(), 20.0f);

    field->getHero()->setIsInGadMode(false, 8.0f);
    step(60);
    EXPECT_FALSE(field->getIsGameOver()) << "a stopped disc runs no further kill test";
}

TEST_F(GameSolidCircleTest, AnOutsideRunnerIsOutOfTheDiscsReach)
{
    // Inside, a gap of 21 px is well within the runner's reach; outside it is 4 % of its height.
    SolidCircle* disc = growingDisc(21.0f);
    field->getHero()->setIsRunInCircle(false);
    ASSERT_LT(reach(), 20.0f);
    step(15);
    EXPECT_FALSE(disc->getCanUpdateRadius());
    EXPECT_FALSE(field->getIsGameOver());
}

TEST_F(GameSolidCircleTest, WithADrawNodeTheDiscDrawsGeometryAndKeepsItsImage)
{
    SolidCircle* disc = SolidCircle::create(50.0f);
    const float scale = disc->getScale();
    MyDrawNode* node = MyDrawNode::create();
    disc->setDrawNode(node);
    disc->updateDrawColor(engine::Color4B(255, 0, 0, 255));
    // A rim band of 300 segments (600 triangles) and the filled circle's 300.
    EXPECT_EQ(node->getVertices().size(), (600u + 300u) * 3u);
    disc->setRadius(70.0f);
    EXPECT_EQ(node->getVertices().size(), (600u + 300u) * 3u) << "the node is cleared before each redraw";
    EXPECT_FLOAT_EQ(disc->getScale(), scale);
}

} // namespace
