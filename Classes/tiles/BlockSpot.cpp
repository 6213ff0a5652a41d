/*
 * Shows a short two-part glow: the inner sprite shrinks away while the outer one grows and fades.
 * It stays hidden until the first burst, and each further burst restarts both sprites.
 */
#include "tiles/BlockSpot.h"

#include "data/GameData.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Spawn.h"
#include "gui/zemSprites.h"

using namespace engine;

BlockSpot* BlockSpot::create()
{
    return createAutoreleased<BlockSpot>();
}

bool BlockSpot::init()
{
    if (!Sprite::init())
        return false;
    // The node is half a column wide: a 160-point column gives a side of 80, with both glows
    // centred at 40, 40.
    const float side = GameData::getInstance()->getBlockUnitWidth() / 2;
    setContentSize(Size(side, side));
    m_inner = zem_CreateSprite("block_light_spot_1.png");
    m_inner->setPosition(Vec2(side / 2, side / 2));
    addChild(m_inner);
    m_outer = zem_CreateSprite("block_light_spot_2.png");
    m_outer->setPosition(Vec2(side / 2, side / 2));
    addChild(m_outer);
    setVisible(false);
    return true;
}

void BlockSpot::startSpot()
{
    setVisible(true);
    // A finished burst leaves the outer glow transparent and both scales changed, so they are
    // reset before new actions run.
    m_outer->setOpacity(255);
    m_inner->setScale(1.0f);
    m_outer->setScale(1.0f);
    m_inner->stopAllActions();
    m_outer->stopAllActions();
    m_inner->runAction(ScaleTo::create(kInnerDuration, kInnerEndScale));
    m_outer->runAction(Spawn::create(ScaleTo::create(kOuterScaleDuration, kOuterEndScale),
                                     FadeOut::create(kOuterFadeDuration)));
}
