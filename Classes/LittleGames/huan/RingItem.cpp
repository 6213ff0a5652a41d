/*
 * Gives ring items a common start, active and inside, and turns them over when their side changes.
 */
#include "LittleGames/huan/RingItem.h"

bool RingItem::init()
{
    engine::Sprite::init();
    initData();
    initView();
    return true;
}

void RingItem::initData()
{
    m_isRunInCircle = true;
    m_isActive = true;
}

void RingItem::initView()
{
    setSpriteFrame(m_frameName);
    setAnchorPoint(engine::Vec2(0.5f, 0.0f));
}

bool RingItem::getIsRunInCircle() { return m_isRunInCircle; }

void RingItem::setIsRunInCircle(bool inside)
{
    m_isRunInCircle = inside;
    setFlippedY(!inside);
    // For an outside item 50 px tall, the anchor lies 45 px above its bottom edge.
    setAnchorPoint(engine::Vec2(0.5f, inside ? 0.0f : kOutsideAnchorY));
}

bool RingItem::getIsActive() { return m_isActive; }
void RingItem::setIsActive(bool active) { m_isActive = active; }
