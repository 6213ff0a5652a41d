/*
 * Shows a value as a partly revealed image over an optional full background, both of them progress
 * timers that are children of the node. Setters pass their values to the timers and tolerate a
 * missing one. The animations all lead to runProgress, which stops what is running and then drives
 * the bar timer's percentage with ProgressFromTo, followed by the caller's closing action if there
 * is one.
 */
#include "gui/zemUIProgressBar.h"

#include "engine/actions/Actions.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Sprite.h"
#include "gui/zemSprites.h"

using namespace engine;

namespace {

// Moves a progress timer's percentage from one value to another over the duration.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float from, float to)
    {
        auto* action = new ProgressFromTo();
        action->init(duration);
        action->_from = from;
        action->_to = to;
        action->autorelease();
        return action;
    }
    // Carries both end values over; a copy without them would run from 0 to 0.
    ProgressFromTo* clone() const override { return create(_duration, _from, _to); }
    void update(float t) override
    {
        // Interpolates linearly: from 20 to 80, a t of 0.5 sets 50. On a target that is not a
        // progress timer it does nothing.
        if (auto* timer = dynamic_cast<ProgressTimer*>(getTarget()))
            timer->setPercentage(_from + (_to - _from) * t);
    }

private:
    float _from = 0.0f;
    float _to = 0.0f;
};

ProgressTimer* makeTimer(const char* name)
{
    Sprite* sprite = zem_CreateSprite(name);
    return ProgressTimer::create(sprite);
}

} // namespace

zemUIProgressBar* zemUIProgressBar::create(const char* barImage, const char* backgroundImage)
{
    auto* bar = new zemUIProgressBar();
    // The background comes before the bar because setProgress calls setDirection, which then
    // reaches both timers.
    bar->setProgressBg(backgroundImage);
    bar->setProgress(barImage);
    bar->Node::init();
    bar->autorelease();
    bar->setProgressType(static_cast<int>(ProgressTimer::Type::BAR));
    return bar;
}

// Null removes the background and leaves the node's size as it was. Otherwise the node takes the
// size of the new picture, and the timer is held at 100 so that the whole picture shows.
void zemUIProgressBar::setProgressBg(const char* name)
{
    if (m_background != nullptr) {
        removeChild(m_background);
        m_background = nullptr;
    }
    if (name == nullptr)
        return;
    m_background = makeTimer(name);
    if (m_background == nullptr)
        return;
    addChild(m_background, 0);
    setContentSize(m_background->getContentSize());
    m_background->setType(ProgressTimer::Type::BAR);
    m_background->setPercentage(100);
}

void zemUIProgressBar::setProgress(const char* name)
{
    if (m_bar != nullptr) {
        removeChild(m_bar);
        m_bar = nullptr;
    }
    if (name == nullptr)
        return;
    m_bar = makeTimer(name);
    if (m_bar == nullptr)
        return;
    // Order 1 draws the bar above the background, which is added at 0.
    addChild(m_bar, 1);
    // A new timer does not know the direction chosen earlier, so it is applied again.
    setDirection(m_direction);
}

void zemUIProgressBar::setProgressType(int type)
{
    if (m_bar != nullptr)
        m_bar->setType(static_cast<ProgressTimer::Type>(type));
}

// The direction is stored even without a bar, so that setProgress can apply it later.
void zemUIProgressBar::setDirection(eProgressDirection direction)
{
    m_direction = direction;
    if (m_bar == nullptr)
        return;
    // The midpoint marks the edge the fill grows from, and the rate picks the axis it grows along.
    // FromRight uses (1, 0) and (1, 0): it starts at the right edge and changes in width alone.
    // Unknown values act as FromLeft.
    Vec2 midpoint;
    Vec2 rate;
    switch (direction) {
    case FromRight: midpoint = Vec2(1, 0); rate = Vec2(1, 0); break;
    case FromTop: midpoint = Vec2(0, 1); rate = Vec2(0, 1); break;
    case FromBottom: midpoint = Vec2(0, 0); rate = Vec2(0, 1); break;
    case FromLeft:
    default: midpoint = Vec2(0, 0); rate = Vec2(1, 0); break;
    }
    m_bar->setMidpoint(midpoint);
    m_bar->setBarChangeRate(rate);
    if (m_background != nullptr) {
        m_background->setMidpoint(midpoint);
        m_background->setBarChangeRate(rate);
    }
    m_bar->setPercentage(m_bar->getPercentage());
}

void zemUIProgressBar::setPercentage(float percentage)
{
    if (m_bar != nullptr)
        m_bar->setPercentage(percentage);
}

float zemUIProgressBar::getPercentage() const
{
    return m_bar != nullptr ? m_bar->getPercentage() : 0.0f;
}

void zemUIProgressBar::setProgressColor(const Color3B& color)
{
    if (m_bar != nullptr)
        m_bar->setColor(color);
}

// Goes to both timers so that the bar stays lined up with its background; the node's own anchor is
// not touched.
void zemUIProgressBar::setAnchorPoint(const Vec2& anchor)
{
    if (m_bar != nullptr)
        m_bar->setAnchorPoint(anchor);
    if (m_background != nullptr)
        m_background->setAnchorPoint(anchor);
}

// Progress animations run on the bar timer, not on this node, so stopping the node's actions alone
// would leave them going.
void zemUIProgressBar::stopAllActions()
{
    Node::stopAllActions();
    if (m_bar != nullptr)
        m_bar->stopAllActions();
    if (m_background != nullptr)
        m_background->stopAllActions();
}

void zemUIProgressBar::runProgress(float duration, float from, float to, FiniteTimeAction* done)
{
    // Two animations at once would both write the percentage. This also stops actions run on the
    // node itself, such as a move.
    stopAllActions();
    // Without a bar nothing is animated and the closing action does not run.
    if (m_bar == nullptr)
        return;
    FiniteTimeAction* progress = ProgressFromTo::create(duration, from, to);
    if (done != nullptr)
        m_bar->runAction(Sequence::create(progress, done));
    else
        m_bar->runAction(progress);
}

void zemUIProgressBar::animFromValToVal(float duration, float from, float to, FiniteTimeAction* done)
{
    runProgress(duration, from, to, done);
}

// Starts from the value now shown. A call made while an earlier animation is at 50 goes on from
// 50, without a jump.
void zemUIProgressBar::animToVal(float duration, float to, CallFunc* done)
{
    runProgress(duration, getPercentage(), to, done);
}

void zemUIProgressBar::animToVal(float duration, float to, CallFuncN* done)
{
    runProgress(duration, getPercentage(), to, done);
}
