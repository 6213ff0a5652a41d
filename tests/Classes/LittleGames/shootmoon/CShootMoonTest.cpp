#include <cmath>

#include "LittleGames/shootmoon/CShootMoon.h"
#include "engine/nodes/Sprite.h"
#include "tests/Classes/LittleGames/SkillGameFixture.h"

using namespace engine;

namespace {

class CShootMoonTest : public skilltest::SkillGameFixture {
protected:
    void SetUp() override
    {
        SkillGameFixture::SetUp();
        game = push(CShootMoon::create());
    }
    // Runs one frame with the moon arriving at `at` in its own update, before the hit test.
    void stepWithMoonAt(const Vec2& at)
    {
        Sprite* moon = game->getMoon();
        moon->setPosition(at.x - kFrame * game->getXDirection() * game->getXSpeed(),
                          at.y - kFrame * game->getYDirection() * game->getYSpeed());
        step();
    }
    // Fires from x and keeps the moon on the rocket's path, `offset` px to the side of it,
    // until the rocket is gone or two seconds have passed.
    void shootWithMoonBeside(float x, float offset)
    {
        tap(Vec2(x, 100));
        ASSERT_EQ(game->getRockets().size(), 1u);
        Sprite* rocket = game->getRockets().at(0);
        for (int frame = 0; frame < 125 && !game->getRockets().empty(); ++frame)
            stepWithMoonAt(Vec2(x + offset, std::min(rocket->getPositionY(), 1000.0f)));
    }

    CShootMoon* game = nullptr;
};

TEST_F(CShootMoonTest, TheMoonStartsTopLeftOfCentreAndBouncesInsideItsBand)
{
    EXPECT_EQ(playCount(CShootMoon::kPlayKind), 1);
    Sprite* moon = game->getMoon();
    const float w = moon->getContentSize().width;
    ASSERT_EQ(w, 200) << "the moon's width sets the points of a hit";
    EXPECT_EQ(moon->getPositionX(), 240);
    EXPECT_EQ(moon->getPositionY(), 1280 - moon->getContentSize().height);
    EXPECT_TRUE(game->getIsReady());
    const float slack = 4; // one frame's step past a bound before it turns
    bool turnedX = false, turnedY = false;
    for (int frame = 0; frame < 600; ++frame) {
        step();
        EXPECT_GE(moon->getPositionX(), w / 2 - slack);
        EXPECT_LE(moon->getPositionX(), 720 - w / 2 + slack);
        EXPECT_GE(moon->getPositionY(), 0.2f * 1280 + w / 2 - slack);
        EXPECT_LE(moon->getPositionY(), 1280 - w / 2 + slack);
        turnedX = turnedX || game->getXDirection() == 1;
        turnedY = turnedY || game->getYDirection() == -1;
    }
    EXPECT_TRUE(turnedX && turnedY);
}

TEST_F(CShootMoonTest, AHitScoresByItsDistanceFromTheMoonsCentre)
{
    const struct {
        int width, rocketX, moonX, gain;
    } cases[] = {{200, 360, 360, 20}, {200, 375, 360, 18}, {200, 345, 360, 18}, {200, 361, 360, 19}, {205, 360, 360, 20}};
    for (const auto& c : cases)
        EXPECT_EQ(CShootMoon::hitGain(c.width, c.rocketX, c.moonX), c.gain) << c.rocketX << " " << c.moonX;
}

TEST_F(CShootMoonTest, OneRocketFliesAtATimeAndAHitMakesTheMoonSadThenHappy)
{
    tap(Vec2(360, 100));
    EXPECT_FALSE(game->getIsReady());
    EXPECT_EQ(game->getXSpeed(), 203);
    EXPECT_EQ(game->getYSpeed(), 203);
    Sprite* rocket = game->getRockets().at(0);
    EXPECT_EQ(rocket->getPositionY(), 0.2f * 1280) << "from the launch line, whatever the touch's height";
    tap(Vec2(500, 100));
    EXPECT_EQ(game->getRockets().size(), 1u) << "a tap while a rocket flies does nothing";
    EXPECT_EQ(game->getXSpeed(), 203);

    for (int frame = 0; frame < 125 && !game->getRockets().empty(); ++frame)
        stepWithMoonAt(Vec2(360.5f, std::min(rocket->getPositionY(), 1000.0f)));
    ASSERT_TRUE(game->getRockets().empty()) << "the rocket hit";
    EXPECT_EQ(game->getScore(), 20);
    EXPECT_TRUE(game->getIsReady());

    // A second dead-centre hit adds its gain; the score is the sum of the gains.
    shootWithMoonBeside(300, 15.5f);
    EXPECT_EQ(game->getScore(), 38);
    EXPECT_EQ(game->getXSpeed(), 206);
    play(3.2f);
    EXPECT_EQ(running(), game) << "a hit cancels the rocket's miss";
    EXPECT_EQ(game->getMoon()->getNumberOfRunningActions(), 1u) << "the happy face, forever";
}

TEST_F(CShootMoonTest, AGrazeOutsideTheMiddleMissesTheMoonLaughsAndTheRunEnds)
{
    // The moon's box reaches the rocket, its middle 62.5 % does not.
    shootWithMoonBeside(360, -89.5f);
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_FALSE(game->getIsReady());
    ASSERT_GT(game->getRockets().at(0)->getContentSize().width, 0);
    tap(Vec2(360, 100));
    EXPECT_EQ(game->getXSpeed(), 203) << "no second shot after a miss";
    play(0.9f);
    EXPECT_EQ(running(), game);
    play(0.3f);
    EXPECT_NE(running(), game) << "the results a second after the laugh";
}

} // namespace
