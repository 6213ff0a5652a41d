#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Waits: an interval action that changes nothing.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float t) override;
};

} // namespace engine
