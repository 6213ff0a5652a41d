#pragma once

#include "LittleGames/huan/CircleConfig.h"
#include "engine/actions/ActionInterval.h"

// Moves its node around a circle, one lap per duration, turned so that it keeps the same
// attitude to the centre. It is never done: only stopping the node's actions ends it.
class CircleAction : public engine::ActionInterval {
public:
    static constexpr float DEGREES_PER_RADIAN = 57.29578f;

    // `duration` is one lap in seconds; the config is copied.
    static CircleAction* create(float duration, const CircleConfig& config);
    bool initWithDuration(float duration, const CircleConfig& config);
    // The two-phase create's step; the same as initWithDuration.
    bool init(float duration, const CircleConfig& config);

    CircleAction* clone() const override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override { return false; }

    engine::Vec2 getPositionByRadian(float radian) const;
    const CircleConfig& getConfig() const { return config; }

    CircleAction() = default;

private:
    CircleConfig config;
};
