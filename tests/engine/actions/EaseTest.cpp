/*
 * Checks the tween curves as plain functions first, then the ease actions that bend an inner
 * action's clock with them. The curve table compares each function with values worked out by hand
 * at t 0, 0.25, 0.5 and 1. The action tests run eases on nodes frame by frame and look at
 * position, scale and call counts during and after the run. The last test covers only construction
 * and reversal, so no node or frame is involved there.
 */
#include <cmath>
#include <functional>

#include "engine/actions/Tween.h"
#include "tests/engine/actions/ActionTestSupport.h"

using namespace engine;
using actiontest::ActionTest;

namespace {

struct CurveCase {
    const char* name;
    // One signature for the whole table: curves that take a rate or a period are bound to it in a
    // lambda, the others are stored directly.
    std::function<float(float)> curve;
    float atQuarter;
    float atHalf;
};

} // namespace

// The curves at known points; every one starts at 0 and ends at 1 exactly.
TEST(TweenTest, CurvesHaveTheirKnownValues)
{
    // Expected values repeat the formulas with t put in. For "out 2" at 0.25 that is 0.25^(1/2) =
    // 0.5. In-out curves run on doubled time, so "in-out 2" gives 0.5 * 0.5^2 = 0.125 at 0.25. In
    // the elastic rows the phase shift is a quarter of the period: 0.075 for 0.3 and 0.1125 for
    // 0.45.
    const CurveCase cases[] = {
        {"in 2", [](float t) { return tween::easeIn(t, 2.0f); }, 0.0625f, 0.25f},
        {"out 2", [](float t) { return tween::easeOut(t, 2.0f); }, 0.5f, std::sqrt(0.5f)},
        {"out 0.3", [](float t) { return tween::easeOut(t, 0.3f); }, std::pow(0.25f, 1 / 0.3f), std::pow(0.5f, 1 / 0.3f)},
        {"in-out 2", [](float t) { return tween::easeInOut(t, 2.0f); }, 0.125f, 0.5f},
        {"in-out 0.8", [](float t) { return tween::easeInOut(t, 0.8f); }, 0.5f * std::pow(0.5f, 0.8f), 0.5f},
        {"sine in", tween::sineEaseIn, 1.0f - std::cos(0.25f * 1.5707963f), 1.0f - std::sqrt(0.5f)},
        {"sine out", tween::sineEaseOut, std::sin(0.25f * 1.5707963f), std::sqrt(0.5f)},
        {"sine in-out", tween::sineEaseInOut, 0.5f - 0.5f * std::sqrt(0.5f), 0.5f},
        {"exponential in", tween::exponentialEaseIn, std::pow(2.0f, -7.5f), 1.0f / 32.0f},
        {"exponential out", tween::exponentialEaseOut, 1.0f - std::pow(2.0f, -2.5f), 1.0f - 1.0f / 32.0f},
        {"exponential in-out", tween::exponentialEaseInOut, 1.0f / 64.0f, 0.5f},
        {"back in", tween::backEaseIn, 0.0625f * (2.70158f * 0.25f - 1.70158f), 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {"back in-out", tween::backEaseInOut, 0.5f * 0.25f * (3.5949095f * 0.5f - 2.5949095f), 0.5f},
        {"bounce out", tween::bounceEaseOut, 7.5625f * 0.0625f, 7.5625f * std::pow(0.5f - 1.5f / 2.75f, 2.0f) + 0.75f},
        {"bounce in-out", tween::bounceEaseInOut, 0.5f * (1.0f - tween::bounceEaseOut(0.5f)), 0.5f},
        {"elastic out", [](float t) { return tween::elasticEaseOut(t, 0.3f); },
         std::pow(2.0f, -2.5f) * std::sin((0.25f - 0.075f) * 6.2831853f / 0.3f) + 1.0f,
         std::pow(2.0f, -5.0f) * std::sin((0.5f - 0.075f) * 6.2831853f / 0.3f) + 1.0f},
        {"elastic in-out", [](float t) { return tween::elasticEaseInOut(t, 0.45f); },
         -0.5f * std::pow(2.0f, -5.0f) * std::sin((-0.5f - 0.1125f) * 6.2831853f / 0.45f), 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The ends are held to a few float steps, since an action must land on its target; the
        // points between allow 1e-5 because both sides round differently.
        EXPECT_FLOAT_EQ(c.curve(0.0f), 0.0f);
        EXPECT_FLOAT_EQ(c.curve(1.0f), 1.0f);
        EXPECT_NEAR(c.curve(0.25f), c.atQuarter, 1e-5f);
        EXPECT_NEAR(c.curve(0.5f), c.atHalf, 1e-5f);
    }
    // A curve wrapped in another may be asked about t below 0; it stays a number.
    EXPECT_FALSE(std::isnan(tween::easeIn(-0.1f, 0.8f)));
}

class EaseActionTest : public ActionTest {};

// The praise animation eases a whole sequence: the bent clock drives the children in turn.
TEST_F(EaseActionTest, EaseDrivesAWholeSequence)
{
    Node* node = addNode();
    // Both moves last 0.5 s, so the sequence switches children at t 0.5 of the eased clock, not of
    // real time. With rate 2 that is reached only after about 0.71 s.
    node->runAction(EaseIn::create(
        Sequence::create(MoveBy::create(0.5f, Vec2(100, 0)), MoveBy::create(0.5f, Vec2(0, 100))), 2.0f));
    startAndRun(0.5f);  // t 0.5 -> 0.25: halfway through the first move
    EXPECT_NEAR(node->getPositionX(), 50.0f, 1e-2f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 0.0f);
    // 24 frames of 1/60 s add 0.4 s. The second move then stands at (0.81 - 0.5) / 0.5 = 0.62.
    step(24);  // t 0.9 -> 0.81: the second move, 62 % in
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    EXPECT_NEAR(node->getPositionY(), 62.0f, 1e-1f);
    step(6);
    EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(100, 100), 1e-3f));
}

TEST_F(EaseActionTest, OvershootingEasesEndOnTheTarget)
{
    // The list order matters: the check at the end of the loop picks entries 1 and 3 by index.
    const std::function<ActionInterval*(ActionInterval*)> eases[] = {
        [](ActionInterval* a) { return EaseBackIn::create(a); },
        [](ActionInterval* a) { return EaseBackOut::create(a); },
        [](ActionInterval* a) { return EaseElasticIn::create(a); },
        [](ActionInterval* a) { return EaseElasticOut::create(a, 0.4f); },
        [](ActionInterval* a) { return EaseElasticInOut::create(a); },
        [](ActionInterval* a) { return EaseBounceOut::create(a); },
        [](ActionInterval* a) { return EaseExponentialInOut::create(a); },
        [](ActionInterval* a) { return EaseSineInOut::create(a); },
        [](ActionInterval* a) { return EaseOut::create(a, 0.3f); },
    };
    for (size_t i = 0; i < std::size(eases); ++i) {
        SCOPED_TRACE(i);
        Node* node = addNode();
        int calls = 0;
        // A dip before the start and a swing past the end go through the children; the call
        // in the middle still runs once.
        node->runAction(eases[i](Sequence::create(MoveBy::create(0.3f, Vec2(30, 0)), CallFunc::create([&] { ++calls; }),
                                                  ScaleTo::create(0.3f, 2.0f))));
        bool overshot = false;
        // The sequence lasts 0.6 s, which is 36 frames; the 37th step is for the first tick, which
        // only starts the clock.
        for (int frame = 0; frame <= 36; ++frame) {
            step();
            overshot = overshot || node->getScaleX() > 2.0f;
        }
        EXPECT_TRUE(node->getPosition().fuzzyEquals(Vec2(30, 0), 1e-3f));
        EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        // Only back-out and elastic-out are required to push the scale past 2 on the way; the
        // other entries just have to end on the target.
        if (i == 1 || i == 3) {
            EXPECT_TRUE(overshot);
        }
    }
}

TEST_F(EaseActionTest, ReverseSwapsInAndOut)
{
    // The reverse of a power ease keeps its type and inverts the rate: 2 becomes 1 / 2, and t^0.5
    // is the ease-out curve of rate 2.
    auto* in = EaseIn::create(MoveBy::create(1, Vec2(10, 0)), 2.0f);
    auto* back = dynamic_cast<EaseIn*>(in->reverse());
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getRate(), 0.5f);
    // Eases without a rate change their class instead. DelayTime serves as the inner action
    // because it can be reversed and touches nothing.
    EXPECT_NE(dynamic_cast<EaseSineOut*>(EaseSineIn::create(DelayTime::create(1))->reverse()), nullptr);
    EXPECT_NE(dynamic_cast<EaseBounceIn*>(EaseBounceOut::create(DelayTime::create(1))->reverse()), nullptr);
    // The period has to travel with the reversal, or the reversed swing would have another rhythm.
    auto* elastic = dynamic_cast<EaseElasticOut*>(EaseElasticIn::create(DelayTime::create(1), 0.5f)->reverse());
    ASSERT_NE(elastic, nullptr);
    EXPECT_FLOAT_EQ(elastic->getPeriod(), 0.5f);
    // With an absolute move inside there is nothing to play backwards, so the ease returns null as
    // well; callers have to check before running the result.
    EXPECT_EQ(EaseIn::create(MoveTo::create(1, Vec2(1, 1)), 2.0f)->reverse(), nullptr);
}
