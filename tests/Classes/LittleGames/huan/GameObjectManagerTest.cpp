// The ring pool: rings far below the screen come back and are handed out again; the start of
// a game frees them all.
#include <algorithm>

#include "LittleGames/huan/Circle.h"
#include "LittleGames/huan/CircleLayer.h"
#include "LittleGames/huan/ObjectManager.h"
#include "LittleGames/huan/SolidCircle.h"
#include "app/GameConfig.h"
#include "engine/actions/DelayTime.h"
#include "engine/scene/Layer.h"
#include "tests/Classes/LittleGames/huan/GameFixture.h"

namespace {

class GameObjectManagerTest : public ringtest::GameFixture {
protected:
    ObjectManager* pool() { return ObjectManager::getInstance(); }
    float windowHeight() { return perVec2(1.0f, 1.0f).y; }
    // Puts every ring of the layer at `fraction` of the window height on screen.
    void placeRings(CircleLayer* layer, float fraction)
    {
        // Ring positions are local to the layer, so the layer's scroll is subtracted to hit a
        // given screen height. With the layer at -300 and a fraction of -0.5, a ring is set to 300
        // minus half the window height.
        for (Circle* ring : *layer->getCirclesVec())
            ring->setPositionY(fraction * windowHeight() - layer->getPositionY());
    }
};

TEST_F(GameObjectManagerTest, OnlyRingsOfARingLayerMoreThanPointEightWindowsBelowComeBackAndAreReused)
{
    engine::Scene* scene = runScene();
    CircleLayer* layer = CircleLayer::create();
    scene->addChild(layer);
    layer->setPositionY(-300.0f);
    // The chain is copied because the layer's own list loses its rings once the pool takes them
    // back.
    const std::vector<Circle*> chain = *layer->getCirclesVec();
    ASSERT_GE(chain.size(), 2u);
    const size_t made = pool()->getCircles().size();
    // Equality here means the layer's rings are the pool's whole content, the base for the size
    // checks that follow.
    ASSERT_EQ(made, chain.size());

    placeRings(layer, -0.5f);
    Circle* fresh = pool()->getOrCreateCircle(2, 148.5f);
    EXPECT_EQ(pool()->getCircles().size(), made + 1) << "half a window below, every ring stays in use";
    EXPECT_EQ(fresh->getParent(), nullptr);
    EXPECT_TRUE(fresh->getIsActive());
    EXPECT_EQ(layer->getCirclesVec()->size(), chain.size());
    // A ring whose parent is not a ring layer is never taken back.
    auto* other = engine::Layer::create();
    scene->addChild(other);
    other->addChild(fresh);
    fresh->setPositionY(-5.0f * windowHeight());

    // A low opacity and a ten-second action are left on the ring so that the checks after reuse
    // can prove both were reset.
    chain.front()->setOpacity(40);
    chain.front()->runAction(engine::DelayTime::create(10.0f));
    // At -0.81 the rings are just past the limit of 0.8 window heights, where -0.5 above was not
    // enough.
    placeRings(layer, -0.81f);
    // The request itself sweeps the rings back before it looks for a free one, so no separate
    // recycling call is needed. The other rings of the chain stay free in the pool.
    Circle* reused = pool()->getOrCreateCircle(4, 189.0f);
    EXPECT_EQ(pool()->getCircles().size(), made + 1) << "no ring is made while one came back";
    EXPECT_EQ(reused, chain.front()) << "the first ring taken back is handed out in the same call";
    EXPECT_TRUE(reused->getIsActive());
    EXPECT_TRUE(reused->isVisible());
    EXPECT_EQ(reused->getOpacity(), 255);
    EXPECT_EQ(reused->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(reused->getRadius(), 189.0f);
    EXPECT_EQ(reused->getRadiusIndex(), 4);
    for (Circle* ring : chain) {
        EXPECT_EQ(ring->getParent(), nullptr);
        // A recycled ring must leave the layer's list as well as its parent, otherwise the layer
        // would go on treating a free ring as part of its chain.
        EXPECT_EQ(std::count(layer->getCirclesVec()->begin(), layer->getCirclesVec()->end(), ring), 0);
        if (ring != reused) {
            EXPECT_FALSE(ring->getIsActive());
            EXPECT_FALSE(ring->isVisible());
        }
    }
    // This ring lies five windows below, far past the limit, yet keeps its parent and its in-use
    // flag because that parent is a plain layer.
    EXPECT_EQ(fresh->getParent(), other);
    EXPECT_TRUE(fresh->getIsActive());

    // Leaving the layer had stopped the disc's growth; the reused ring grows again.
    layer->addChild(reused);
    reused->setPositionY(600.0f);
    SolidCircle* disc = reused->getSolidCircle();
    disc->setRadius(50.0f);
    disc->setCanUpdateRadius(true);
    step(30);
    // Discs grow by 6 px a second, so half a second should bring the radius to about 53; a disc
    // whose updates were still stopped would stay at 50.
    EXPECT_GT(disc->getRadius(), 50.0f);
}

TEST_F(GameObjectManagerTest, TheStartOfAGameFreesAndDetachesEveryPooledRing)
{
    // Called before a layer exists, to show that freeing an empty pool neither fails nor creates
    // rings.
    pool()->removeCircleParent();
    EXPECT_TRUE(pool()->getCircles().empty()) << "an empty pool stays empty";

    engine::Scene* scene = runScene();
    CircleLayer* layer = CircleLayer::create();
    scene->addChild(layer);
    ASSERT_FALSE(pool()->getCircles().empty());
    // The rings are still on the layer and marked in use here, so the loop below tests a real
    // release.
    pool()->removeCircleParent();
    for (Circle* ring : pool()->getCircles()) {
        EXPECT_FALSE(ring->getIsActive());
        EXPECT_EQ(ring->getParent(), nullptr);
    }
    const size_t made = pool()->getCircles().size();
    // With free rings at hand, a request for a new size takes one of them and leaves the pool's
    // size unchanged.
    pool()->getOrCreateCircle(0, 108.5f);
    EXPECT_EQ(pool()->getCircles().size(), made);
}

} // namespace
