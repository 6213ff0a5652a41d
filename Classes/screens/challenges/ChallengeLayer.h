#pragma once

#include "engine/scene/Layer.h"

// The challenges tab of the home scene. Its list comes with a later screen; the page exists
// so that the tab bar switches to it.
class ChallengeLayer : public engine::Layer {
public:
    CREATE_FUNC(ChallengeLayer)
    void updateView() {}
};
