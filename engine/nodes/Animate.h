#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

class Animation;
class SpriteFrame;

// Plays an animation's frames on a sprite, each for its share of the time, as many loops as
// the animation says. When the animation asks for it, the sprite gets back the frame it
// showed before, once the action ends or is stopped.
class Animate : public ActionInterval {
public:
    // Null with a log line when the animation is null.
    static Animate* create(Animation* animation);
    bool init(Animation* animation);
    ~Animate() override;

    Animation* getAnimation() const { return _animation; }
    // The index of the frame shown last, or -1 before the first.
    int getCurrentFrameIndex() const { return _currentFrame; }

    Animate* clone() const override;
    Animate* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Animate() = default;

private:
    Animation* _animation = nullptr;        // retained
    std::vector<float> _splitTimes;         // start of each frame, 0 to 1 of a loop
    SpriteFrame* _originalFrame = nullptr;  // retained while running
    int _nextFrame = 0;
    int _currentFrame = -1;
    unsigned int _executedLoops = 0;
};

} // namespace engine
