// The ring game's scene and its touch layer: the stack it builds, the plays it counts, the
// tap that makes the runner act, the tutorial's gating of taps and leaving during the end.
#include "LittleGames/huan/CircleLayer.h"
#include "LittleGames/huan/GameLayer.h"
#include "LittleGames/huan/Hero.h"
#include "LittleGames/huan/ItemLayer.h"
#include "LittleGames/huan/TipLayer.h"
#include "LittleGames/huan/TouchLayer.h"
#include "app/GameConfig.h"
#include "data/GameData.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Layer.h"
#include "tests/Classes/LittleGames/huan/GameFixture.h"

namespace {

// What the runner does is read from its side of the ring: with no linked ring in reach, acting
// means flipping over, so a changed side shows that a tap got through and an unchanged one that it
// did not.
class GameLayerTest : public ringtest::GameFixture {
protected:
    // The ring game pushed over a base scene and on the stage.
    GameLayer* pushGame()
    {
        // The base scene is made once, so a test that pushes a second game puts it over the same
        // base.
        if (!base)
            base = runScene();
        GameLayer* game = GameLayer::create();
        manager()->pushScene(game);
        // The push takes effect with the next frame; until then the game is not the running scene.
        step();
        return game;
    }
    int plays() { return LittleGames_GameData::getInstance()->getPlayTimes(LittleGames_GameData::playModeKey(7)); }
    void tap(const engine::Vec2& at = engine::Vec2(360.0f, 300.0f))
    {
        // The whole tap goes through the dispatcher with no frame in between, so layers receive it
        // in their real order and its effect can be read at once.
        manager()->getEventDispatcher()->handleTouchBegan(0, at);
        manager()->getEventDispatcher()->handleTouchEnded(0, at);
    }
    static bool heroInside(GameLayer* game) { return game->getCircleLayer()->getHero()->getIsRunInCircle(); }

    engine::Scene* base = nullptr;
};

TEST_F(GameLayerTest, PlayBuildsTheRingLayerTouchLayerScoreBarAndALargerWhiteBackdrop)
{
    GameLayer* game = pushGame();
    ASSERT_NE(game->getCircleLayer(), nullptr);
    EXPECT_EQ(game->getCircleLayer()->getParent(), game);
    EXPECT_EQ(game->getCircleLayer()->getLocalZOrder(), 0);
    ASSERT_NE(game->getItemLayer(), nullptr);
    EXPECT_EQ(game->getItemLayer()->getLocalZOrder(), 100);
    EXPECT_EQ(game->getTipLayer(), nullptr);
    int touchLayers = 0;
    engine::LayerColor* backdrop = nullptr;
    // The touch layer and the backdrop are found by type among the children. Together the checks
    // fix the stack: backdrop -1, ring layer 0, touch layer 50, score bar 100.
    for (engine::Node* child : game->getChildren()) {
        if (auto* touch = dynamic_cast<TouchLayer*>(child)) {
            ++touchLayers;
            EXPECT_EQ(touch->getLocalZOrder(), 50);
        }
        if (auto* colour = dynamic_cast<engine::LayerColor*>(child))
            backdrop = colour;
    }
    EXPECT_EQ(touchLayers, 1);
    ASSERT_NE(backdrop, nullptr);
    EXPECT_EQ(backdrop->getLocalZOrder(), -1);
    const engine::Vec2 window = perVec2(1.0f, 1.0f);
    // Dividing by 0.7 leaves enough backdrop to fill the window when the view shrinks to 0.7: a
    // width of 720 becomes about 1028.6, and 0.7 of that is 720 again.
    EXPECT_FLOAT_EQ(backdrop->getContentSize().width, window.x / 0.7f);
    EXPECT_FLOAT_EQ(backdrop->getContentSize().height, window.y / 0.7f);
    // The bounding box takes anchor and position together, so the backdrop is checked to spread
    // evenly around the window's centre however it was placed.
    const engine::Rect box = backdrop->getBoundingBox();
    EXPECT_NEAR(box.getMidX(), window.x / 2.0f, 0.01f);
    EXPECT_NEAR(box.getMidY(), window.y / 2.0f, 0.01f);
    EXPECT_EQ(backdrop->getColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(LittleGames_GameData::getInstance()->getCurPassCirclr(), 0);
}

TEST_F(GameLayerTest, TheHelpFlagBuildsTheTutorialInPlaceOfTheScoreBar)
{
    // The flag is raised before the game is created, since it decides which of the two layers is
    // built.
    LittleGames_GameData::getInstance()->setisInHelpLayer(true);
    GameLayer* game = pushGame();
    ASSERT_NE(game->getTipLayer(), nullptr);
    EXPECT_EQ(game->getTipLayer()->getLocalZOrder(), 100);
    EXPECT_EQ(game->getItemLayer(), nullptr);
}

TEST_F(GameLayerTest, EveryEntryCountsAPlayIncludingAReturnFromAPushedScene)
{
    // Plays are compared with the count at the start, so the test does not depend on what the
    // store already holds.
    const int before = plays();
    pushGame();
    EXPECT_EQ(plays(), before + 1);
    manager()->pushScene(engine::Scene::create());
    step();
    // Popping the covering scene makes the game enter again, and that return counts like a new
    // play.
    manager()->popScene();
    step();
    EXPECT_EQ(plays(), before + 2);
    manager()->popScene();
    step();
    pushGame();
    EXPECT_EQ(plays(), before + 3) << "a second game counts a second play";
}

TEST_F(GameLayerTest, TheBackKeyDuringTheDelayedEndLeavesWithoutResultsOrTheGate)
{
    GameLayer* game = pushGame();
    const int gate = GameData::getInstance()->getFullAdsShowTimes();
    game->gameOver();
    // Ten frames fall inside the delay between the end of the run and its results, so the back key
    // arrives while the end is still pending.
    step(10);
    game->onkeyBack();
    // Waits a further second, so that a pending end that was not called off would have time to
    // replace the base scene or change the counter.
    step(60);
    EXPECT_EQ(manager()->getRunningScene(), base);
    EXPECT_EQ(GameData::getInstance()->getFullAdsShowTimes(), gate);
}

TEST_F(GameLayerTest, ATapAnywhereMakesTheRunnerActOnceWhenTheTouchEnds)
{
    GameLayer* game = pushGame();
    const bool inside = heroInside(game);
    ASSERT_NE(game->getCircleLayer()->getTapTipSprite(), nullptr);
    engine::EventDispatcher* input = manager()->getEventDispatcher();
    // Begins and drags far apart, to show that neither the place of the touch nor its movement
    // matters, and that the runner waits for the end of the touch.
    input->handleTouchBegan(0, engine::Vec2(100.0f, 1200.0f));
    input->handleTouchMoved(0, engine::Vec2(300.0f, 900.0f));
    EXPECT_EQ(heroInside(game), inside) << "nothing before the touch ends";
    input->handleTouchEnded(0, engine::Vec2(300.0f, 900.0f));
    // No linked ring is in reach at the start, so the runner flips to the other side.
    EXPECT_NE(heroInside(game), inside);
    // The hint to tap goes away with the first tap that makes the runner act.
    EXPECT_EQ(game->getCircleLayer()->getTapTipSprite(), nullptr);

    // After the first tap the runner is on the other side, so staying different from the start
    // means that the cancelled touch did not flip it back.
    input->handleTouchBegan(1, engine::Vec2(360.0f, 640.0f));
    input->handleTouchCancelled(1, engine::Vec2(360.0f, 640.0f));
    EXPECT_NE(heroInside(game), inside) << "a cancelled touch does nothing";
}

TEST_F(GameLayerTest, ATouchLayerUnderAnotherParentSwallowsTapsAndIgnoresThem)
{
    GameLayer* game = pushGame();
    auto* holder = engine::Layer::create();
    holder->addChild(TouchLayer::create());
    // At 200 the holder lies above the game's own touch layer at 50, so its touch layer is asked
    // first. It takes the touch but does nothing, as its parent is not the game, and the layer
    // below does not get it. Had the tap passed through, the runner would have flipped.
    game->addChild(holder, 200);
    const bool inside = heroInside(game);
    tap();
    EXPECT_EQ(heroInside(game), inside);
}

TEST_F(GameLayerTest, TheTutorialLetsOneTapActPerStepAndNoneWhileATipSlides)
{
    LittleGames_GameData::getInstance()->setisInHelpLayer(true);
    GameLayer* game = pushGame();
    TipLayer* tip = game->getTipLayer();
    ASSERT_NE(tip, nullptr);
    const bool inside = heroInside(game);

    tap();
    EXPECT_EQ(tip->getTipStep(), 0);
    EXPECT_EQ(heroInside(game), inside) << "taps in the first second do nothing";

    // The first tip comes after a second, and its slide blocks taps in turn.
    step(60);
    ASSERT_EQ(tip->getTipStep(), 1);
    EXPECT_TRUE(tip->getIsTipMoveing());
    tap();
    EXPECT_EQ(tip->getTipStep(), 1) << "a tap while the tip slides in does nothing";
    EXPECT_EQ(heroInside(game), inside);

    // Thirty-five frames, a little under 0.6 s, outlast the slide, so the next tap is accepted.
    step(35);
    ASSERT_FALSE(tip->getIsTipMoveing());
    tap();
    EXPECT_EQ(tip->getTipStep(), 2) << "the tap at step 1 shows step 2";
    EXPECT_NE(heroInside(game), inside) << "and makes the runner act";

    step(35);
    // The rings are counted just before the tap, so the check holds whatever number the start put
    // on the stage.
    const size_t rings = game->getCircleLayer()->getCirclesVec()->size();
    tap();
    EXPECT_EQ(game->getCircleLayer()->getCirclesVec()->size(), rings + 1) << "step 2 adds the second ring";
    EXPECT_FALSE(tip->getTipBg()->isVisible());
    EXPECT_FALSE(tip->getCanContinueNextStep());
    // The side is read after the accepted tap, since that tap may have moved the runner itself;
    // the comparison then concerns the refused tap alone.
    const bool afterStep2 = heroInside(game);
    tap();
    EXPECT_EQ(heroInside(game), afterStep2) << "a second tap in the same step does nothing";

    // Leaving the tutorial sends every tap straight to the runner, tutorial on screen or not.
    LittleGames_GameData::getInstance()->setisInHelpLayer(false);
    tap();
    // The same kind of tap that was refused a moment ago now flips the runner, with the flag as
    // the sole change between the two.
    EXPECT_NE(heroInside(game), afterStep2);
}

} // namespace
