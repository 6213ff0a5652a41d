#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action with a known length in seconds (0 for instant ones), which lets sequences,
// spawns and repeats place it in time.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override
    {
        logNoReverse("this action");
        return nullptr;
    }

protected:
    float _duration = 0.0f;  // seconds, never negative
};

} // namespace engine
