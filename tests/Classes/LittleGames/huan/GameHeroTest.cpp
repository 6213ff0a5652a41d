// The runner: its creation, the two sides of the ring and the god mode's timeline.
#include <cmath>

#include "LittleGames/huan/Hero.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "tests/Classes/LittleGames/huan/GameFixture.h"

namespace {

// Tests of plain state create a runner without a scene. Those that follow the god mode need
// stagedHero(), because its clock and the shield's actions advance with the frames of the running
// scene.
class GameHeroTest : public ringtest::GameFixture {
protected:
    // A runner on the stage, so that its update and its shield's actions run.
    Hero* stagedHero()
    {
        engine::Scene* scene = runScene();
        Hero* hero = Hero::create(400.0f, -static_cast<float>(M_PI) / 2.0f, false);
        // Creation does not choose a side, so it is set here; until then the runner keeps its
        // centre anchor.
        hero->setIsRunInCircle(true);
        scene->addChild(hero);
        return hero;
    }
    // Steps whole frames until `seconds` have passed in god mode.
    void stepSeconds(float seconds) { step(static_cast<int>(std::lround(seconds * 60.0f))); }
};

TEST_F(GameHeroTest, CreationStoresSpeedAngleAndDirectionButNotTheSide)
{
    Hero* hero = Hero::create(400.0f, -static_cast<float>(M_PI) / 2.0f, false);
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(hero->getMoveSpeed(), 400.0f);
    EXPECT_FLOAT_EQ(hero->getStartRadian(), -static_cast<float>(M_PI) / 2.0f);
    EXPECT_FALSE(hero->getIsMoveByClockwise());
    EXPECT_FALSE(hero->isFlippedX());
    EXPECT_FLOAT_EQ(hero->getCorrectAngel(), 90.0f);
    EXPECT_FLOAT_EQ(hero->getStayGadModeTime(), 8.0f);
    EXPECT_FALSE(hero->getIsInGadMode());
    // The sprite's own centre anchor stays until the side is applied.
    EXPECT_EQ(hero->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // The default kind's picture and a hidden shield behind it.
    EXPECT_TRUE(hero->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("goumai_1_4.png")));
    ASSERT_NE(hero->getShield(), nullptr);
    EXPECT_FALSE(hero->getShield()->isVisible());
    EXPECT_EQ(hero->getShield()->getLocalZOrder(), -1);

    // The direction takes effect in the setter too: changing it after creation turns the picture
    // at once.
    hero->setIsMoveByClockwise(true);
    EXPECT_TRUE(hero->isFlippedX());
}

TEST_F(GameHeroTest, EachSideSetsItsFlipAndAnchorsForRunnerAndShield)
{
    struct Case {
        bool inside;
        bool flipped;
        float anchorY;
        float shieldAnchorY;
    };
    // The third row repeats the first, to show that coming back inside undoes what the outside
    // changed on both runner and shield.
    const Case cases[] = {{true, false, 0.0f, 0.05f}, {false, true, 0.95f, 0.95f}, {true, false, 0.0f, 0.05f}};
    Hero* hero = Hero::create(400.0f, 0.0f, false);
    const engine::Size size = hero->getContentSize();
    // With a height of zero the expected shield positions would be zero on both sides, and the
    // last check below could not tell them apart.
    ASSERT_GT(size.height, 0.0f);
    for (const Case& c : cases) {
        hero->setIsRunInCircle(c.inside);
        SCOPED_TRACE(c.inside ? "inside" : "outside");
        EXPECT_EQ(hero->getIsRunInCircle(), c.inside);
        EXPECT_EQ(hero->isFlippedY(), c.flipped);
        EXPECT_EQ(hero->getAnchorPoint(), engine::Vec2(0.5f, c.anchorY));
        EXPECT_EQ(hero->getShield()->isFlippedY(), c.flipped);
        EXPECT_EQ(hero->getShield()->getAnchorPoint(), engine::Vec2(0.5f, c.shieldAnchorY));
        // The shield sits on the runner's anchor point, in the runner's own space: for a height of
        // 100 that is y = 0 inside and y = 95 outside. The shield's own anchor differs slightly
        // inside, 0.05 against 0.
        EXPECT_EQ(hero->getShield()->getPosition(), engine::Vec2(0.5f * size.width, c.anchorY * size.height));
    }
}

TEST_F(GameHeroTest, AKindWithoutItsPictureRunsWithoutAnImageAndKeepsGodMode)
{
    store()->setIntegerForKey("selHeroKind", 41);
    // The kind is stored, then the settings are read again, then the runner is made. A runner
    // created earlier would have taken the previous kind.
    reloadSettings();
    Hero* hero = stagedHero();
    EXPECT_EQ(hero->getContentSize().width, 0.0f);
    EXPECT_EQ(hero->getTexture(), nullptr);
    hero->setIsInGadMode(true, 8.0f);
    EXPECT_TRUE(hero->getShield()->isVisible());
    // A fifth of a second past the length of the mode, so the result does not hang on a single
    // frame. The mode has to run out even though there is no picture to show.
    stepSeconds(8.2f);
    EXPECT_FALSE(hero->getIsInGadMode());
}

TEST_F(GameHeroTest, GodModeWarnsInItsLastSecondAndAHalfThenEnds)
{
    Hero* hero = stagedHero();
    hero->setIsInGadMode(true, 8.0f);
    engine::Sprite* shield = hero->getShield();
    EXPECT_TRUE(shield->isVisible());

    // The warning starts 1.5 s before the end, at 6.5 s of 8. The two waits stop at 6.4 s and 6.6
    // s, a tenth of a second to either side.
    stepSeconds(6.4f);
    EXPECT_EQ(shield->getNumberOfRunningActions(), 0u) << "no warning before 6.5 s";
    stepSeconds(0.2f);
    EXPECT_EQ(shield->getNumberOfRunningActions(), 2u) << "the blink and the tick sequence";
    EXPECT_TRUE(hero->getIsInGadMode());

    // Brings the total to 8.1 s, just past the end.
    stepSeconds(1.5f);
    EXPECT_FALSE(hero->getIsInGadMode());
    EXPECT_FALSE(shield->isVisible());
    // Ending the mode leaves the warning's sequence to run out.
    EXPECT_GE(shield->getNumberOfRunningActions(), 1u);
    stepSeconds(1.6f);
    EXPECT_EQ(shield->getNumberOfRunningActions(), 0u);
    // A blink switches visibility on and off, so this also checks that the leftover actions do not
    // bring the shield back after the mode has ended.
    EXPECT_FALSE(shield->isVisible());
}

TEST_F(GameHeroTest, ANewPickupDuringTheWarningRestartsTheFullLengthAndShowsTheShield)
{
    Hero* hero = stagedHero();
    hero->setIsInGadMode(true, 8.0f);
    // Seven seconds lies within the warning, which runs from 6.5 s to 8 s, so the blink may have
    // the shield hidden at this moment.
    stepSeconds(7.0f);
    ASSERT_GT(hero->getShield()->getNumberOfRunningActions(), 0u);

    // The second call has to drop the warning's actions as well as reset the clock; a blink left
    // running would go on hiding the shield during the new mode.
    hero->setIsInGadMode(true, 8.0f);
    EXPECT_EQ(hero->getShield()->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(hero->getShield()->isVisible());
    EXPECT_FLOAT_EQ(hero->getGadModeElapsed(), 0.0f);
    // Counted from the restart. Under the first clock the mode would have ended one second after
    // the new pickup, so still being on at 7.9 s shows that the old time was discarded.
    stepSeconds(7.9f);
    EXPECT_TRUE(hero->getIsInGadMode()) << "the restarted mode lasts its full 8 s";
    stepSeconds(0.2f);
    EXPECT_FALSE(hero->getIsInGadMode());
}

} // namespace
