#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a screen. It fills the window and places its lower-left corner at the origin.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // Public so that subclasses and the create pattern can construct; prefer create().
    Scene();

protected:
};

} // namespace engine
