/*
 * A two-state button that swaps between two sprite frames and passes the new state to a callback.
 * The state and both frame names are set before init(), which picks the first frame from them. A
 * tap goes through updateIsLike(), the same method an owner can call to change the picture without
 * triggering the callback.
 */
#include "menus/LikeButton.h"

#include "data/SongManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/nodes/SpriteFrameCache.h"

using namespace engine;

LikeButton* LikeButton::create(bool isLike, std::string likeStr, std::string likeDisableStr)
{
    auto* button = new LikeButton();
    button->setIsLike(isLike);
    button->setLikeStr(likeStr);
    button->setLikeDisableStr(likeDisableStr);
    if (!button->init()) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

LikeButton::LikeButton() = default;

bool LikeButton::init()
{
    const std::string& frame = m_IsLike ? m_LikeStr : m_LikeDisableStr;
    // A missing frame leaves an empty button, of no size, that no touch can hit.
    if (!initWithSpriteFrameName(frame))
        log::error("menus", "like button frame \"%s\" is missing; is the home sheet loaded?", frame.c_str());
    initListener();
    initView();
    return true;
}

void LikeButton::initListener()
{
    auto* listener = EventListenerTouchOneByOne::create();
    // A touch that lands on the button stops here, so it doesn't also count as a tap on whatever
    // lies beneath.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        if (!isVisible() || !containsLocal(touch))
            return false;
        m_touchAbandoned = false;
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        // Once set, the flag stays until the next touch begins, so returning to the button before
        // lifting the finger doesn't toggle it.
        if (!m_touchAbandoned && !containsLocal(touch))
            m_touchAbandoned = true;
    };
    listener->onTouchEnded = [this](Touch*, Event*) {
        if (m_touchAbandoned)
            return;
        updateIsLike(!getIsLike());
        // Tested after the flip, so the click is played when a like is taken back, not when one is
        // given.
        if (!getIsLike())
            SongManager::getInstance()->playClickEffect();
        if (m_likeUpdateCallback)
            m_likeUpdateCallback(this, getIsLike());
    };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

void LikeButton::initView() {}

void LikeButton::updateIsLike(bool isLike)
{
    setIsLike(isLike);
    // The state has already changed by now; if the frame isn't found, only the picture stays as it
    // was.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(isLike ? m_LikeStr : m_LikeDisableStr))
        setSpriteFrame(frame);
}

bool LikeButton::containsLocal(Touch* touch) const
{
    const Vec2 point = convertToNodeSpace(touch->getLocation());
    const Size& size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(point);
}
