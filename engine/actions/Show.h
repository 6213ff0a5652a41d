#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes a node visible at once.
class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }

    Show* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};

} // namespace engine
