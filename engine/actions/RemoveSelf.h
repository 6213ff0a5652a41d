#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Removes its node from the parent at once; with cleanup (the default) the node's actions
// and timers stop for good, including the sequence this action ends.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);

    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;
    void update(float t) override;

protected:
    bool _cleanup = true;
};

} // namespace engine
