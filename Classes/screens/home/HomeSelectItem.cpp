/*
 * Lays out a tappable list entry and turns a touch into a delayed callback. create() stores all
 * the parts first, and init() then places them and registers the touch listener. A press shrinks
 * the entry; moving away cancels it, and a release inside schedules activate(), which calls the
 * callback with the entry as sender. m_pressScale and m_pressCancelled carry the state of the
 * press from one touch method to the next.
 */
#include "screens/home/HomeSelectItem.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/base/Selectors.h"
#include "gui/zemSprites.h"
#include "screens/home/HomeItemBackground.h"

using namespace engine;

HomeSelectItem* HomeSelectItem::create(Sprite* icon, Label* title, float width, float height,
                                       const Callback& callback, bool hasArrow)
{
    if (icon == nullptr || title == nullptr) {
        log::error("home", "a home entry needs an icon and a title");
        return nullptr;
    }
    // The setters only store values, so they must all run before init(), which reads the sizes,
    // icon, title and callback to build the entry.
    auto* item = new HomeSelectItem();
    item->setIcon(icon);
    item->setTitle(title);
    item->setWidth(width);
    item->setHeight(height);
    item->setCallback(callback);
    item->setHasArrow(hasArrow);
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

bool HomeSelectItem::init()
{
    if (!Node::init())
        return false;
    initView();
    // An entry without a callback gets no listener and does not react to touches; setting a
    // callback after init() does not add one.
    if (m_callback) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(false);
        listener->onTouchBegan = [this](Touch* touch, Event*) { return onTouchBegan(touch); };
        listener->onTouchMoved = [this](Touch* touch, Event*) { onTouchMoved(touch); };
        listener->onTouchEnded = [this](Touch* touch, Event*) { onTouchEnded(touch); };
        listener->onTouchCancelled = [this](Touch*, Event*) { cancelPress(); };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    }
    return true;
}

void HomeSelectItem::initView()
{
    const float w = m_width;
    const float h = m_height;
    setContentSize(Size(w, h));
    addHomeItemBackground(this, w, h);

    float k = 1.0f;
    if (m_icon != nullptr) {
        // The icon is scaled to fill the entry's height: 120 high in an entry of 90 gives 0.75. A
        // height of zero keeps the scale at 1 and avoids a division by zero.
        if (m_icon->getContentSize().height > 0)
            k = h / m_icon->getContentSize().height;
        m_icon->setScale(k);
        m_icon->setAnchorPoint(Vec2(0.0f, 0.5f));
        m_icon->setPosition(Vec2(0, h / 2));
        addChild(m_icon);
    }
    if (m_title != nullptr) {
        // Content size ignores the node's scale, hence the factor: an icon 160 wide at 0.75 takes
        // 120, and the title starts at 140.
        const float iconWidth = m_icon != nullptr ? m_icon->getContentSize().width * k : 0.0f;
        m_title->setAnchorPoint(Vec2(0.0f, 0.5f));
        m_title->setPosition(Vec2(iconWidth + 20, h * 0.5f));
        addChild(m_title);
    }
    if (m_hasArrow) {
        Sprite* arrow = zem_CreateSprite("top/arrow.png");
        arrow->setAnchorPoint(Vec2(1.0f, 0.5f));
        arrow->setPosition(Vec2(w * 0.965f, h * 0.5f));
        addChild(arrow);
    }
}

bool HomeSelectItem::contains(const Vec2& point) const
{
    return Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(point);
}

bool HomeSelectItem::onTouchBegan(Touch* touch)
{
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    m_touchStart = point;
    // Refusing the touch here means its later moves and its end are not delivered, so the press
    // state below is set only for an accepted touch.
    if (!contains(point) || !isVisible())
        return false;
    m_pressCancelled = false;
    // The scale may differ from 1, so it is remembered and the press is relative to it: 0.8
    // shrinks to 0.76 and returns to 0.8.
    m_pressScale = getScale();
    runAction(ScaleTo::create(kPressTime, m_pressScale * kPressFactor));
    return true;
}

void HomeSelectItem::onTouchMoved(Touch* touch)
{
    if (m_pressCancelled)
        return;
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    // Only vertical travel counts as a drag: from y 40, a move to 44 keeps the press and 46
    // cancels it. Sideways movement cancels once it leaves the entry.
    if (!contains(point) || std::fabs(point.y - m_touchStart.y) > kDragCancel)
        cancelPress();
}

void HomeSelectItem::cancelPress()
{
    if (m_pressCancelled)
        return;
    m_pressCancelled = true;
    // The shrinking may still be running, and two scale actions at once would compete for the same
    // value.
    stopAllActions();
    runAction(ScaleTo::create(kPressTime, m_pressScale));
}

void HomeSelectItem::onTouchEnded(Touch* touch)
{
    if (m_pressCancelled)
        return;
    stopAllActions();
    runAction(ScaleTo::create(kPressTime, m_pressScale));
    // The delay equals kPressTime, which gives the entry time to grow back before the callback
    // runs.
    if (contains(convertToNodeSpace(touch->getLocation())))
        scheduleOnce(schedule_selector(HomeSelectItem::activate), kActivateDelay);
}

void HomeSelectItem::activate(float /*dt*/)
{
    // Tested again because setCallback() may have emptied it since the listener was added.
    if (m_callback)
        m_callback(this);
}
