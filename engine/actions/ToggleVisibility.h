#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Flips a node's visibility at once.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    bool init() { return true; }

    ToggleVisibility* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};

} // namespace engine
