/*
 * Shows a two-part tab, left for rank type 0 and right for 1, and lets a tap choose between them.
 * The listener notes the half where the touch began and gives the touch up if it leaves that half.
 * On release it changes the type through updateRankType, then runs the select callback and plays
 * the click effect.
 */
#include "menus/TabRankControl.h"

#include "data/SongManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "gui/zemSprites.h"

using namespace engine;

TabRankControl* TabRankControl::create(SONG_RANK_TYPE rankType, bool isChallenge)
{
    auto* control = new TabRankControl();
    control->setRankType(rankType);
    control->setIsChallenge(isChallenge);
    if (!control->init()) {
        delete control;
        return nullptr;
    }
    control->autorelease();
    return control;
}

TabRankControl::TabRankControl() = default;

bool TabRankControl::init()
{
    // A missing frame leaves empty tabs, of no size, that no touch can hit.
    if (!initWithSpriteFrameName(kBackground))
        log::error("menus", "rank tab frame \"%s\" is missing; is the home sheet loaded?", kBackground);
    initListener();
    initView();
    return true;
}

void TabRankControl::initView()
{
    const Size& size = getContentSize();
    m_allMark = zem_CreateSprite(kAllMark);
    m_allMark->setAnchorPoint(Vec2(1.0f, 0.5f));
    // The marks meet around the middle with a gap of 2: on a background 200 wide the left one ends
    // at 99 and the right one begins at 101.
    m_allMark->setPosition(Vec2(size.width / 2 - 1, size.height / 2));
    addChild(m_allMark);
    m_likedMark = zem_CreateSprite(kLikedMark);
    m_likedMark->setAnchorPoint(Vec2(0.0f, 0.5f));
    m_likedMark->setPosition(Vec2(size.width / 2 + 1, size.height / 2));
    addChild(m_likedMark);
    // Needs both marks to exist, so it comes after they are added.
    updateRankType(getRankType());
}

// Stores the type and shows the matching mark. It neither runs the callback nor plays a sound; the
// touch handler does that. A type other than 0 or 1 is stored but leaves the marks as they were.
void TabRankControl::updateRankType(SONG_RANK_TYPE type)
{
    setRankType(type);
    if (type == 1) {
        m_allMark->setVisible(false);
        m_likedMark->setVisible(true);
    } else if (type == 0) {
        m_allMark->setVisible(true);
        m_likedMark->setVisible(false);
    }
}

void TabRankControl::initListener()
{
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        const Vec2 point = convertToNodeSpace(touch->getLocation());
        const Size& size = getContentSize();
        if (!Rect(0, 0, size.width, size.height).containsPoint(point))
            return false;
        // The side numbers equal the rank types. The middle itself belongs to the right: at a
        // width of 200, x = 99 gives 0 and x = 100 gives 1.
        m_pressedSide = point.x < size.width / 2 ? 0 : 1;
        m_touchAbandoned = false;
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        if (m_touchAbandoned)
            return;
        const Vec2 point = convertToNodeSpace(touch->getLocation());
        const Size& size = getContentSize();
        const bool left = point.x < size.width / 2;
        // Crossing to the other half counts like leaving the control, and coming back does not
        // revive the touch.
        if (!Rect(0, 0, size.width, size.height).containsPoint(point) || (left && m_pressedSide == 1) ||
            (!left && m_pressedSide == 0))
            m_touchAbandoned = true;
    };
    listener->onTouchEnded = [this](Touch*, Event*) {
        if (m_touchAbandoned)
            return;
        // A tap on the half already chosen changes nothing here, yet the callback and the click
        // effect below still run.
        if (m_pressedSide == 0 && getRankType() == 1)
            updateRankType(0);
        else if (m_pressedSide == 1 && getRankType() == 0)
            updateRankType(1);
        // Called after the update, so it receives the newly chosen type.
        if (m_rankSelectCallback)
            m_rankSelectCallback(this, getRankType());
        SongManager::getInstance()->playClickEffect();
    };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}
