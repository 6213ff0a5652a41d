#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Makes a node invisible at once.
class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }

    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};

} // namespace engine
