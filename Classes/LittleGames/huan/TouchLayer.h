#pragma once

#include "LittleGames/huan/BasicLayer.h"

namespace engine {
struct Acceleration;
class Event;
class Touch;
}

// The ring game's input: the whole window is one button whose release makes the runner act,
// gated by the tutorial's step while the tutorial runs.
class TouchLayer : public BasicLayer {
public:
    CREATE_FUNC(TouchLayer);

    TouchLayer() = default;
    ~TouchLayer() override;

    bool init() override;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onAcceleration(engine::Acceleration* acceleration, engine::Event* event);
};
