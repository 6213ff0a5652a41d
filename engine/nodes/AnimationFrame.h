#pragma once

#include "engine/base/Ref.h"

namespace engine {

class SpriteFrame;

// One step of a frame animation: a sprite frame shown for a number of delay units.
class AnimationFrame : public Ref {
public:
    static AnimationFrame* create(SpriteFrame* frame, float delayUnits);
    bool init(SpriteFrame* frame, float delayUnits);
    ~AnimationFrame() override;

    SpriteFrame* getSpriteFrame() const { return _frame; }
    void setSpriteFrame(SpriteFrame* frame);
    float getDelayUnits() const { return _delayUnits; }
    void setDelayUnits(float units) { _delayUnits = units; }

    AnimationFrame() = default;

private:
    SpriteFrame* _frame = nullptr;  // retained
    float _delayUnits = 1.0f;
};

} // namespace engine
