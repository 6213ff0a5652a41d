/*
 * Sets a pickup up as active and on the inner side, then gives it its picture; setIsRunInCircle
 * later stores a new side and applies it to the sprite in one step.
 */
#include "LittleGames/huan/GadSprite.h"

#include "LittleGames/huan/RingItemSide.h"

bool GadSprite::init()
{
    engine::Sprite::init();
    initData();
    initView();
    return true;
}

void GadSprite::initData()
{
    m_isRunInCircle = true;
    m_isActive = true;
}

void GadSprite::initView()
{
    initRingItemView(this, kFrameName);
}

bool GadSprite::getIsRunInCircle() { return m_isRunInCircle; }

void GadSprite::setIsRunInCircle(bool inside)
{
    m_isRunInCircle = inside;
    applyRingItemSide(this, inside);
}

bool GadSprite::getIsActive() { return m_isActive; }
void GadSprite::setIsActive(bool active) { m_isActive = active; }
