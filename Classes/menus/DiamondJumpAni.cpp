/*
 * Builds an endlessly repeated cycle of 1.8 seconds whose relative moves cancel out, so repeats
 * add no drift, while its absolute scales bring the node back to 1.0.
 */
#include "menus/DiamondJumpAni.h"

#include "engine/actions/Actions.h"

using namespace engine;

Action* getDiamondJumpAni(float height)
{
    auto* hop = Sequence::create(
        DelayTime::create(1.0f), ScaleTo::create(0.2f, 1.0f, 0.8f),
        Spawn::create(ScaleTo::create(0.2f, 1.0f, 1.2f), MoveBy::create(0.2f, Vec2(0.0f, height))),
        Spawn::create(ScaleTo::create(0.2f, 1.0f, 1.0f), MoveBy::create(0.2f, Vec2(0.0f, -height))),
        MoveBy::create(0.1f, Vec2(0.0f, height / 2)), MoveBy::create(0.1f, Vec2(0.0f, -height / 2)));
    return RepeatForever::create(hop);
}
