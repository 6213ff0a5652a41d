#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action that runs over its duration. Each step adds the frame's time to the elapsed
// time, except the first step after a start, which resets it to 0; `update` then gets the
// elapsed time over the duration, clamped to 0..1. An action of 0 s shows its end state
// on its first step and is done.
class ActionInterval : public FiniteTimeAction {
public:
    // A step this close to the end counts as the end, so that a fixed 1/60 s frame
    // reaches an action's length on the frame one expects instead of one frame later.
    static constexpr float TIME_EPSILON = 1e-4f;

    bool init(float duration);

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override
    {
        logNoReverse("this interval action");
        return nullptr;
    }

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    // Seconds since the first step.
    float getElapsed() const { return _elapsed; }

protected:
    float _elapsed = 0.0f;   // seconds since the first step of this run
    bool _firstTick = true;  // the next step is the first after a start
};

} // namespace engine
