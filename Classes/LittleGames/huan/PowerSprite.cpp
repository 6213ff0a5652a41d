/*
 * Starts the ring-growth pickup as active and inside the ring. Changing its side goes through a
 * shared helper that sets flip and anchor together, so the stored side and the look stay in step.
 */
#include "LittleGames/huan/PowerSprite.h"

#include "LittleGames/huan/RingItemSide.h"

bool PowerSprite::init()
{
    engine::Sprite::init();
    initData();
    initView();
    return true;
}

void PowerSprite::initData()
{
    m_isRunInCircle = true;
    m_isActive = true;
}

void PowerSprite::initView()
{
    initRingItemView(this, kFrameName);
}

bool PowerSprite::getIsRunInCircle() { return m_isRunInCircle; }

void PowerSprite::setIsRunInCircle(bool inside)
{
    m_isRunInCircle = inside;
    applyRingItemSide(this, inside);
}

bool PowerSprite::getIsActive() { return m_isActive; }
void PowerSprite::setIsActive(bool active) { m_isActive = active; }
