#pragma once

#include "engine/scene/Layer.h"

// The settings tab of the home scene. Its rows come with a later screen; the page exists so
// that the tab bar switches to it.
class PersonLayer : public engine::Layer {
public:
    CREATE_FUNC(PersonLayer)
    void updatePersonInfo(int /*flag*/) {}
};
