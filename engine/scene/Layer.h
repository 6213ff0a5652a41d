#pragma once

#include "engine/scene/Node.h"

namespace engine {

// A full-window node: its position places its lower-left corner, and it scales and turns
// about its centre.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    // Public so that subclasses and the create pattern can construct; prefer create().
    Layer();

protected:
};

} // namespace engine
