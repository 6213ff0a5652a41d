// The score bar's power display and the tutorial's steps, each on its own.
#include "LittleGames/huan/ItemLayer.h"
#include "LittleGames/huan/TipLayer.h"
#include "app/GameConfig.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "tests/Classes/LittleGames/huan/GameFixture.h"

namespace {

class GameOverlaysTest : public ringtest::GameFixture {};

TEST_F(GameOverlaysTest, ThePowerCounterStartsHiddenAboveTheWindowAndShowsTheCountOfFour)
{
    engine::Scene* scene = runScene();
    ItemLayer* layer = ItemLayer::create();
    scene->addChild(layer);
    EXPECT_EQ(layer->getPowerLabel()->getString(), "0:4");
    EXPECT_FALSE(layer->getPowerBg()->isVisible());
    // The lower edge plus half the height is the bar's vertical middle, which is compared with the
    // height of the window.
    EXPECT_GT(layer->getPowerBg()->getBoundingBox().getMinY() + layer->getPowerBg()->getContentSize().height / 2,
              perVec2(1.0f, 1.0f).y) << "the bar lies above the top edge";

    const float width = layer->getPowerBg()->getContentSize().width;
    // The setter only stores the number. The text changes when updateCurPowerLabel is called, so a
    // caller needs both steps.
    layer->setPowerSpNum(3);
    EXPECT_EQ(layer->getPowerLabel()->getString(), "0:4") << "storing does not refresh";
    layer->updateCurPowerLabel();
    EXPECT_EQ(layer->getPowerLabel()->getString(), "3:4");
    // "3:4" has as many glyphs as "0:4", so the bar keeps its width. A count of 12 gives "12:4",
    // one glyph more, and widens it by kGlyphWidth.
    EXPECT_FLOAT_EQ(layer->getPowerBg()->getContentSize().width, width);
    layer->setPowerSpNum(12);
    layer->updateCurPowerLabel();
    EXPECT_FLOAT_EQ(layer->getPowerBg()->getContentSize().width, width + ItemLayer::kGlyphWidth)
        << "one more glyph widens the bar by one cell";
}

TEST_F(GameOverlaysTest, HidingResetsTheCountAtOnceAndHidesTheBarASecondLaterEvenAfterAShow)
{
    engine::Scene* scene = runScene();
    ItemLayer* layer = ItemLayer::create();
    scene->addChild(layer);
    layer->showPowerBg();
    EXPECT_TRUE(layer->getPowerBg()->isVisible());
    EXPECT_EQ(layer->getPowerBg()->getOpacity(), 255);
    layer->setPowerSpNum(3);
    layer->updateCurPowerLabel();

    layer->hidePowerBg();
    // The count drops to 0 at once, while the label still reads "3:4" because nothing refreshes
    // it.
    EXPECT_EQ(layer->getPowerSpNum(), 0);
    step(30);
    // The show falls halfway through the one-second hide and does not cancel it. After 30 + 35 =
    // 65 frames the hide has run out, and the bar is invisible again.
    layer->showPowerBg();
    step(35);
    EXPECT_FALSE(layer->getPowerBg()->isVisible()) << "the running hide undoes the show";
    EXPECT_EQ(layer->getPowerLabel()->getString(), "3:4") << "the label keeps the old count";
}

TEST_F(GameOverlaysTest, TheTutorialStartsAfterASecondAndLosesAStepAskedForWhileATipSlides)
{
    engine::Scene* scene = runScene();
    TipLayer* tip = TipLayer::create();
    scene->addChild(tip);
    EXPECT_EQ(tip->getTipStep(), 0);
    EXPECT_FALSE(tip->getCanContinueNextStep());
    EXPECT_FALSE(tip->getTipBg()->isVisible());
    // 59 frames stop just short of the one-second delay; the two that follow pass it with a frame
    // to spare for rounding.
    step(59);
    EXPECT_EQ(tip->getTipStep(), 0);
    step(2);
    ASSERT_EQ(tip->getTipStep(), 1);
    EXPECT_TRUE(tip->getCanContinueNextStep());
    EXPECT_TRUE(tip->getTipBg()->isVisible());
    EXPECT_TRUE(tip->getIsTipMoveing());

    // A request made during the slide is dropped, not queued, so the caller has to ask again once
    // the tip stands still.
    tip->nextStep();
    EXPECT_EQ(tip->getTipStep(), 1) << "asked while sliding: lost";
    // 32 frames are enough for the slide to finish, after which the tip rests at half the window's
    // width and 17 % of its height.
    step(32);
    EXPECT_FALSE(tip->getIsTipMoveing());
    EXPECT_NEAR(tip->getTipBg()->getPositionX(), perVec2(0.5f, 0.0f).x, 0.5f);
    EXPECT_NEAR(tip->getTipBg()->getPositionY(), perVec2(0.0f, 0.17f).y, 0.5f);
}

TEST_F(GameOverlaysTest, EachStepShowsItsOwnTipAndStepFiveIsTheLast)
{
    engine::Scene* scene = runScene();
    TipLayer* tip = TipLayer::create();
    scene->addChild(tip);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (int step = 1; step <= 5; ++step) {
        tip->setTipStep(step);
        // The loop variable hides the fixture's step method, hence the explicit this. Letting each
        // slide finish matters for the last one too: nextStep below would otherwise be dropped for
        // the sliding and not for being at step 5.
        this->step(32);
        const std::string name = "bangzhu_" + std::to_string(step) + ".png";
        EXPECT_TRUE(tip->getTipBg()->isFrameDisplayed(frames->getSpriteFrameByName(name))) << name;
    }
    tip->nextStep();
    EXPECT_EQ(tip->getTipStep(), 5);
    EXPECT_FALSE(tip->getIsTipMoveing());

    const size_t children = tip->getChildrenCount();
    // The closing button is looked for as one extra child, so the count is taken just before the
    // call.
    tip->completeGuide();
    EXPECT_EQ(tip->getChildrenCount(), children + 1) << "the closing button slides in at step 5";
    // A step beyond the range is clamped, so 9 becomes 5.
    tip->setTipStep(9);
    EXPECT_EQ(tip->getTipStep(), 5) << "held within 1 to 5";
}

} // namespace
