#pragma once

#include <string>

#include "engine/base/RefMap.h"

namespace engine {

class Animation;

// Animations by name.
class AnimationCache {
public:
    static AnimationCache* getInstance();
    static void destroyInstance();

    // A name already used is replaced.
    void addAnimation(Animation* animation, const std::string& name);
    // Null (with a debug line) when there is none.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();
    size_t getAnimationCount() const { return _animations.size(); }

private:
    AnimationCache() = default;
    RefMap<std::string, Animation*> _animations;
};

} // namespace engine
