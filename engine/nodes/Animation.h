#pragma once

#include <string>

#include "engine/base/RefVector.h"
#include "engine/nodes/AnimationFrame.h"

namespace engine {

class SpriteFrame;

// A sequence of sprite frames with their timing, played on a sprite by the Animate action.
// Each frame lasts its delay units × the delay per unit (seconds).
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const RefVector<SpriteFrame*>& frames, float delayPerUnit = 0.0f,
                                             unsigned int loops = 1);
    static Animation* create(const RefVector<AnimationFrame*>& frames, float delayPerUnit, unsigned int loops = 1);
    bool init() { return true; }

    // One delay unit each.
    void addSpriteFrame(SpriteFrame* frame);
    // The whole image file as a frame; false with a log line when it does not load.
    bool addSpriteFrameWithFile(const std::string& file);

    const RefVector<AnimationFrame*>& getFrames() const { return _frames; }
    void setFrames(const RefVector<AnimationFrame*>& frames);
    float getTotalDelayUnits() const { return _totalDelayUnits; }
    void setDelayPerUnit(float seconds) { _delayPerUnit = seconds; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    // Seconds for one loop.
    float getDuration() const { return _totalDelayUnits * _delayPerUnit; }
    // Whether the sprite shows its earlier frame again when the animation ends.
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }
    void setLoops(unsigned int loops) { _loops = loops; }
    unsigned int getLoops() const { return _loops; }

    Animation* clone() const;

    Animation() = default;

private:
    RefVector<AnimationFrame*> _frames;
    float _totalDelayUnits = 0.0f;
    float _delayPerUnit = 0.0f;
    bool _restoreOriginalFrame = false;
    unsigned int _loops = 1;
};

} // namespace engine
