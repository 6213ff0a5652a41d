/*
 * Builds a ring of balls around the node's origin and turns a touch on one of them into one of two
 * stored calls. The odd index picks both the colour and the tag of a ball, and onBallTouched goes
 * by the tag alone, so colour and outcome agree. The calls are looked up at the moment of the
 * touch, so an owner can set, swap or clear them at any time after the ring is built.
 */
#include "LittleGames/rotation/CBallTable.h"

#include <cmath>
#include <cstdlib>

#include "app/GameConfig.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "gui/zemUISpriteEx.h"

using namespace engine;

namespace {
const char* const kTag = "CBallTable";
// Kept as the ring's own constant: the angles are whole degrees turned to radians with it.
constexpr double kPi = 3.141592;
// The shading sits behind its ball, so the ball's face stays clean.
constexpr int kShadowZOrder = -1;

Color3B randomColor()
{
    const uint8_t r = static_cast<uint8_t>(lrand48() % 256);
    const uint8_t g = static_cast<uint8_t>(lrand48() % 256);
    const uint8_t b = static_cast<uint8_t>(lrand48() % 256);
    return Color3B(r, g, b);
}
} // namespace

CBallTable* CBallTable::create()
{
    return engine::createAutoreleased<CBallTable>();
}

CBallTable::~CBallTable() = default;

bool CBallTable::initWithCount(int count)
{
    if (count < 1) {
        log::error(kTag, "a ring needs at least one ball, not %d", count);
        return false;
    }
    const Color3B common = randomColor();
    const Color3B odd = randomColor();
    // The count check above also keeps this remainder and the division below from dividing by
    // zero.
    const int oddIndex = static_cast<int>(lrand48() % count);
    // Whole degrees: 6 balls stand 60 apart. A count that does not divide 360 leaves a wider last
    // gap: 7 balls stand 51 apart, with 54 between the last and the first.
    const int step = 360 / count;
    for (int i = 0; i < count; ++i) {
        zemUISpriteEx* ball = zemUISpriteEx::createWithSpriteFrameName(kBallFrame);
        if (ball == nullptr) {
            log::error(kTag, "the ball frame '%s' is not loaded; the ring has %d balls", kBallFrame, i);
            return false;
        }
        const double angle = step * i * kPi / 180.0;
        ball->setPosition(static_cast<float>(kBallRadius * std::cos(angle)),
                          static_cast<float>(kBallRadius * std::sin(angle)));
        ball->setTag(i == oddIndex ? kOddTag : kCommonTag);
        ball->setColor(i == oddIndex ? odd : common);
        ball->setBeginTouchCallback(CallFunc::create([this, ball]() { onBallTouched(ball); }));
        // A missing shadow frame is tolerated, unlike a missing ball frame, because the ball can
        // be told and touched without it.
        if (Sprite* shadow = Sprite::createWithSpriteFrameName(kShadowFrame)) {
            shadow->setPosition(perVec(0.5f, 0.45f, ball));
            shadow->setColor(ball->getColor());
            ball->addChild(shadow, kShadowZOrder);
        }
        addChild(ball, 0);
        m_balls.push_back(ball);
    }
    return true;
}

void CBallTable::setRightCall(CallFunc* action)
{
    m_rightCall = action;
}

void CBallTable::setErrorCall(CallFunc* action)
{
    m_errorCall = action;
}

void CBallTable::onBallTouched(Node* ball)
{
    // Held while it runs: the call may replace this ring's calls (the scene moves them to the
    // next ring).
    const engine::RefPtr<CallFunc> call = ball->getTag() == kOddTag ? m_rightCall : m_errorCall;
    if (call)
        call->execute();
}
