/*
 * Keeps one shared table of named animations, created by the first getInstance call.
 * destroyInstance drops the table, and a later getInstance starts with an empty one, so pointers
 * to the old instance must not be kept across it.
 */
#include "engine/nodes/AnimationCache.h"

#include "engine/base/Log.h"
#include "engine/nodes/Animation.h"

namespace engine {

namespace {
AnimationCache* g_instance = nullptr;
} // namespace

AnimationCache* AnimationCache::getInstance()
{
    if (!g_instance)
        g_instance = new AnimationCache();
    return g_instance;
}

void AnimationCache::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name)
{
    if (!animation) {
        log::error("animation", "addAnimation '%s': the animation is null", name.c_str());
        return;
    }
    _animations.insert(name, animation);
}

Animation* AnimationCache::getAnimation(const std::string& name) const
{
    // An unknown name comes back as null, which Animate::create turns down with an error line.
    Animation* animation = _animations.at(name);
    if (!animation)
        log::debug("animation", "no animation named '%s'", name.c_str());
    return animation;
}

void AnimationCache::removeAnimation(const std::string& name)
{
    _animations.erase(name);
}

void AnimationCache::removeAllAnimations()
{
    _animations.clear();
}

} // namespace engine
