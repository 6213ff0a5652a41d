/*
 * Turns action progress into sprite frames. init converts the delay units into start times within
 * one loop; startWithTarget resets the playing state, update shows frames as progress passes their
 * start times, and stop puts the earlier frame back if asked. update counts on _nextFrame and
 * _executedLoops having been reset by startWithTarget.
 */
#include "engine/nodes/Animate.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"

namespace engine {

Animate* Animate::create(Animation* animation)
{
    return createAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation)
{
    if (!animation) {
        log::error("animation", "Animate needs an animation");
        return false;
    }
    animation->retain();
    _animation = animation;
    float total = animation->getTotalDelayUnits();
    float units = 0.0f;
    _splitTimes.clear();
    for (AnimationFrame* frame : animation->getFrames()) {
        // One entry per frame, in order, as update indexes both lists with the same i. Delays of
        // 1, 1 and 2 units give 0, 0.25 and 0.5; a total of 0 puts the starts at 0.
        _splitTimes.push_back(total > 0 ? units / total : 0.0f);
        units += frame->getDelayUnits();
    }
    return ActionInterval::init(animation->getDuration() * animation->getLoops());
}

Animate::~Animate()
{
    if (_animation)
        _animation->release();
    if (_originalFrame)
        _originalFrame->release();
}

Animate* Animate::clone() const
{
    return Animate::create(_animation->clone());
}

Animate* Animate::reverse() const
{
    RefVector<AnimationFrame*> frames;
    const auto& mine = _animation->getFrames();
    for (auto it = mine.data().rbegin(); it != mine.data().rend(); ++it)
        frames.pushBack(AnimationFrame::create((*it)->getSpriteFrame(), (*it)->getDelayUnits()));
    Animation* reversed = Animation::create(frames, _animation->getDelayPerUnit(), _animation->getLoops());
    reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return Animate::create(reversed);
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (_originalFrame) {
        _originalFrame->release();
        _originalFrame = nullptr;
    }
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (!sprite) {
        log::warn("animation", "Animate runs on a node that is not a sprite; it shows nothing");
    } else if (_animation->getRestoreOriginalFrame()) {
        // Our own reference keeps the frame alive until stop, whatever the sprite does with it
        // meanwhile.
        _originalFrame = sprite->getSpriteFrame();
        if (_originalFrame)
            _originalFrame->retain();
    }
    _nextFrame = 0;
    _currentFrame = -1;
    _executedLoops = 0;
}

void Animate::stop()
{
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (sprite && _originalFrame && _animation->getRestoreOriginalFrame())
        sprite->setSpriteFrame(_originalFrame);
    if (_originalFrame) {
        _originalFrame->release();
        _originalFrame = nullptr;
    }
    ActionInterval::stop();
}

void Animate::update(float t)
{
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (!sprite)
        return;
    // At 1 the progress is left whole: with 2 loops it would become 2, and fmod would wrap it to
    // 0, the start of a loop, instead of letting the remaining frames play out.
    if (t < 1.0f) {
        // Which loop we are in, and how far into it.
        t *= static_cast<float>(_animation->getLoops());
        unsigned int loop = static_cast<unsigned int>(t);
        if (loop > _executedLoops) {
            _nextFrame = 0;
            _executedLoops = loop;
        }
        // With 2 loops, progress 0.6 became 1.2 above: loop 1 begins, _nextFrame returns to 0, and
        // 0.2 is looked up.
        t = std::fmod(t, 1.0f);
    }
    const auto& frames = _animation->getFrames();
    // A long tick can pass several start times; those frames are set in turn and the last one
    // stays.
    for (int i = _nextFrame; i < static_cast<int>(frames.size()); ++i) {
        if (_splitTimes[i] > t)
            break;
        sprite->setSpriteFrame(frames.at(i)->getSpriteFrame());
        _currentFrame = i;
        _nextFrame = i + 1;
    }
}

} // namespace engine
