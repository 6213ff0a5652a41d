/*
 * Builds the praise word for a move and runs its short show. A line count becomes a mode, the mode
 * picks both the word's frame and its voice from one table, and play() starts the word and the
 * burst side by side. Each of the two sprites ends its sequence by removing itself.
 */
#include "LittleGames/blockten/Reward.h"

#include <cstdio>

#include "LittleGames/CMusicManager.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/nodes/Animate.h"
#include "engine/nodes/Animation.h"
#include "engine/nodes/AnimationCache.h"
#include "engine/nodes/SpriteFrameCache.h"

using namespace engine;

namespace {

struct Praise {
    const char* word;  // sprite frame
    const char* voice; // sound file
};

// Indexed by REWARDMODE, so the entries must stay in the order of the enum.
const Praise kPraises[] = {
    {"blockten/rewards/reward_good.png", "audio/blockten/good.mp3"},
    {"blockten/rewards/reward_great.png", "audio/blockten/great.mp3"},
    {"blockten/rewards/reward_amazing.png", "audio/blockten/amazing.mp3"},
    {"blockten/rewards/reward_unbelievable.png", "audio/blockten/unbelievable.mp3"},
};

// Built on first use and then shared through the cache; a frame that is not loaded is skipped,
// which shortens the burst.
Animation* burstAnimation()
{
    AnimationCache* cache = AnimationCache::getInstance();
    Animation* animation = cache->getAnimation(Reward::kAnimationName);
    if (animation != nullptr)
        return animation;
    animation = Animation::create();
    for (int i = 1; i <= Reward::kBurstFrames; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "reward_play_%d.png", i);
        if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name))
            animation->addSpriteFrame(frame);
    }
    cache->addAnimation(animation, Reward::kAnimationName);
    return animation;
}

} // namespace

Reward* Reward::create(REWARDMODE mode)
{
    if (mode < REWARD_GOOD || mode > REWARD_UNBELIEVABLE)
        return nullptr;
    Reward* reward = new Reward();
    if (!reward->initWithSpriteFrameName(kPraises[mode].word)) {
        delete reward;
        return nullptr;
    }
    reward->m_mode = mode;
    reward->autorelease();
    return reward;
}

Reward* Reward::create(int lines)
{
    if (lines < 3)
        return nullptr;
    if (lines >= 6)
        return create(REWARD_UNBELIEVABLE);
    // Three, four and five lines give modes 0, 1 and 2. The cast also selects the other overload:
    // a plain int would re-enter this one and come back null.
    return create(static_cast<REWARDMODE>(lines - 3));
}

void Reward::play()
{
    runAction(EaseIn::create(Sequence::create(ScaleTo::create(0.3f, 1.3f), MoveBy::create(0.5f, Vec2(0, 20)),
                                              FadeOut::create(0.3f), RemoveSelf::create()),
                             kEaseRate));

    if (Sprite* burst = Sprite::createWithSpriteFrameName("reward_play_1.png")) {
        burst->setAnchorPoint(Vec2(0.5f, 0.5f));
        burst->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        // As a child with z-order -1 the burst draws behind the word and follows its scaling and
        // rise. Its 0.2 s wait plus 8 frames of 0.0625 s make 0.7 s, within the word's 1.1 s.
        addChild(burst, -1);
        Animation* animation = burstAnimation();
        animation->setDelayPerUnit(kBurstFrameDelay);
        burst->runAction(EaseIn::create(
            Sequence::create(DelayTime::create(0.2f), Animate::create(animation), RemoveSelf::create()), kEaseRate));
    }

    CSingleton<CMusicManager>::getInstance()->playEffect(kPraises[m_mode].voice);
}

void Reward::onPlayEnd(Ref* /*sender*/) {}
