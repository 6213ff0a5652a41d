/*
 * Plays an endless frame animation on a sprite button; a tap asks the platform for the app wall,
 * reports an event and hides the button. init fails unless the first frame is already in the
 * sprite frame cache, so the frames must be loaded before create. The animation starts on entering
 * the stage and is shared by name through the animation cache.
 */
#include "myad/AppwallButton.h"

#include <cstdio>

#include "engine/actions/RepeatForever.h"
#include "engine/nodes/Animate.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/AnimationCache.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "gui/zemSprites.h"
#include "myad/CPlatformDelegate.h"

AppwallButton* AppwallButton::create() { return engine::createAutoreleased<AppwallButton>(); }

bool AppwallButton::init()
{
    if (!engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(kFirstFrame))
        return false;
    if (!initFrameName(kFirstFrame))
        return false;
    initWithCallback([this](engine::Ref* sender) { onButtonClicked(sender); });
    setClickEffect(ClickEffectShrink);
    return true;
}

void AppwallButton::onEnter()
{
    MySprite::onEnter();
    initView();
}

void AppwallButton::initView()
{
    engine::AnimationCache* cache = engine::AnimationCache::getInstance();
    engine::Animation* animation = cache->getAnimation(kAnimationName);
    if (!animation) {
        animation = engine::Animation::create();
        char name[64];
        // Number 7 gives mobivista/mobvista_00007.png. The full run is 136 frames, about 2.26
        // seconds a cycle at 0.0166 each; if number 40 were missing, frames 0 to 39 would play.
        for (int number = 0; number <= kLastFrameNumber; ++number) {
            std::snprintf(name, sizeof(name), kFrameFormat, number);
            engine::SpriteFrame* frame = zem_GetSpriteFrame(name);
            // The toolkit answers a missing frame with its empty frame: the first one ends the list.
            if (!frame || frame == zem_EmptySpriteFrame())
                break;
            animation->addSpriteFrame(frame);
        }
        animation->setDelayPerUnit(kFrameDelay);
        cache->addAnimation(animation, kAnimationName);
    }
    runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

void AppwallButton::onButtonClicked(engine::Ref*)
{
    CPlatformDelegate::getInstance()->showAppWall();
    CPlatformDelegate::getInstance()->doEventByName(getName());
    setVisible(false);
}
