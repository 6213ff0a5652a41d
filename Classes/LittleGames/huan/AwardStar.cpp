/*
 * Builds the sprite from a cached frame, marked in use and inside its ring, and flips and
 * re-anchors it when its side is set.
 */
#include "LittleGames/huan/AwardStar.h"

bool AwardStar::init()
{
    if (!engine::Sprite::init())
        return false;
    initData();
    initView();
    return true;
}

void AwardStar::initData()
{
    isRunInCircle = true;
    isActive = true;
}

void AwardStar::initView()
{
    initWithSpriteFrameName("youxijiemian_3_1.png");
}

void AwardStar::setIsRunInCircle(bool inside)
{
    isRunInCircle = inside;
    setFlippedY(!inside);
    setAnchorPoint(inside ? engine::Vec2(0.5f, 0.0f) : engine::Vec2(0.5f, 0.9f));
}
