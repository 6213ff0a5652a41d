/*
 * Pairs a sprite frame with its delay and owns one reference to that frame, taken in
 * setSpriteFrame and given back by the destructor.
 */
#include "engine/nodes/AnimationFrame.h"

#include "engine/base/Log.h"
#include "engine/nodes/SpriteFrame.h"

namespace engine {

AnimationFrame* AnimationFrame::create(SpriteFrame* frame, float delayUnits)
{
    return createAutoreleased<AnimationFrame>(frame, delayUnits);
}

bool AnimationFrame::init(SpriteFrame* frame, float delayUnits)
{
    if (!frame) {
        log::error("animation", "an animation frame needs a sprite frame");
        return false;
    }
    setSpriteFrame(frame);
    _delayUnits = delayUnits;
    return true;
}

AnimationFrame::~AnimationFrame()
{
    if (_frame)
        _frame->release();
}

void AnimationFrame::setSpriteFrame(SpriteFrame* frame)
{
    // Retaining first matters when the same frame is set again: releasing first could destroy it.
    if (frame)
        frame->retain();
    if (_frame)
        _frame->release();
    _frame = frame;
}

} // namespace engine
