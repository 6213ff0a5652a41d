/*
 * Builds and copies frame sequences and keeps their total of delay units, from which Animate
 * derives start times and duration. addSpriteFrame adds to the total and setFrames sums it afresh;
 * the filled factories and clone go through these two. Changing a frame's delay units afterwards
 * does not reach the total until setFrames runs again.
 */
#include "engine/nodes/Animation.h"

#include "engine/base/Log.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

Animation* Animation::create()
{
    return createAutoreleased<Animation>();
}

Animation* Animation::createWithSpriteFrames(const RefVector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned int loops)
{
    Animation* animation = create();
    for (SpriteFrame* frame : frames)
        animation->addSpriteFrame(frame);
    animation->_delayPerUnit = delayPerUnit;
    animation->_loops = loops;
    return animation;
}

Animation* Animation::create(const RefVector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops)
{
    Animation* animation = create();
    animation->setFrames(frames);
    animation->_delayPerUnit = delayPerUnit;
    animation->_loops = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    // A null sprite frame yields no step, and returning then keeps the total in line with the
    // list.
    AnimationFrame* step = AnimationFrame::create(frame, 1.0f);
    if (!step)
        return;
    _frames.pushBack(step);
    _totalDelayUnits += 1.0f;
}

bool Animation::addSpriteFrameWithFile(const std::string& file)
{
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log::error("animation", "cannot add '%s' to an animation: the image does not load", file.c_str());
        return false;
    }
    addSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize())));
    return true;
}

void Animation::setFrames(const RefVector<AnimationFrame*>& frames)
{
    _frames = frames;
    _totalDelayUnits = 0.0f;
    for (AnimationFrame* frame : _frames)
        _totalDelayUnits += frame->getDelayUnits();
}

Animation* Animation::clone() const
{
    // No new AnimationFrame is made here, unlike in Animate::reverse, which builds its own.
    Animation* copy = create();
    copy->setFrames(_frames);
    copy->_delayPerUnit = _delayPerUnit;
    copy->_restoreOriginalFrame = _restoreOriginalFrame;
    copy->_loops = _loops;
    return copy;
}

} // namespace engine
