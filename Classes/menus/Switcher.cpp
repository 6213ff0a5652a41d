/*
 * Shows an on/off switch whose dot slides when tapped. The touch listener starts the slide through
 * startSwitch, and the action's last step, onAfterSwitched, flips the status, changes the
 * background and reports the new state. m_switching spans the slide and turns new touches away, so
 * two slides cannot overlap.
 */
#include "menus/Switcher.h"

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "gui/zemSprites.h"

using namespace engine;

Switcher* Switcher::create(SWITCHER_STATUS status)
{
    auto* switcher = new Switcher();
    // Set before init, which picks the background and the dot's place from it. It has to be 0 or
    // 1, since the background is tested against 0 and the dot against 1.
    switcher->setStatus(status);
    if (!switcher->init()) {
        delete switcher;
        return nullptr;
    }
    switcher->autorelease();
    return switcher;
}

Switcher::Switcher() = default;

bool Switcher::init()
{
    const char* frame = m_Status == 0 ? kBgDisable : kBgEnable;
    // A missing frame leaves an empty switch, of no size, that no touch can hit.
    if (!initWithSpriteFrameName(frame))
        log::error("menus", "switch background frame \"%s\" is missing; is the person sheet loaded?", frame);
    initListener();
    initView();
    return true;
}

void Switcher::initListener()
{
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        // Returning false leaves the touch unclaimed, so its later moves and its end do not come
        // here either.
        if (m_switching)
            return false;
        if (!containsLocal(touch))
            return false;
        m_touchCancelled = false;
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        if (m_touchCancelled)
            return;
        if (!containsLocal(touch))
            m_touchCancelled = true;
    };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        if (m_touchCancelled)
            return;
        // Tested again because the finger may be lifted outside without a move reported there
        // first.
        if (containsLocal(touch))
            startSwitch();
    };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

void Switcher::initView()
{
    const Size& size = getContentSize();
    // For a switch 120 wide the dot's centre is at 30 when off and at 90 when on.
    m_offX = 0.25f * size.width;
    m_onX = 0.75f * size.width;
    m_dot = zem_CreateSprite(kDot);
    m_dot->setPosition(Vec2(m_Status == 1 ? m_onX : m_offX, 0.5f * size.height));
    addChild(m_dot);
}

void Switcher::startSwitch()
{
    const float y = getContentSize().height / 2;
    // The status still holds the old state during the slide, so the target is the opposite end.
    const float targetX = m_Status == 1 ? m_offX : m_onX;
    m_dot->runAction(Sequence::create(MoveTo::create(kSwitchDuration, Vec2(targetX, y)),
                                      CallFuncN::create([this](Node* dot) { onAfterSwitched(dot); }), nullptr));
    m_switching = true;
}

void Switcher::onAfterSwitched(Node* /*dot*/)
{
    bool on;
    if (m_Status == 1) {
        m_Status = 0;
        setSpriteFrame(kBgDisable);
        on = false;
    } else {
        m_Status = 1;
        setSpriteFrame(kBgEnable);
        on = true;
    }
    // The status is already the new one here, while isSwitching() still returns true until the
    // callback is done.
    if (m_ChangedCallback)
        m_ChangedCallback(on);
    m_switching = false;
}

bool Switcher::containsLocal(Touch* touch) const
{
    // In node space the switch's lower left corner is the origin, so the test holds wherever the
    // row has been scrolled.
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(point);
}
