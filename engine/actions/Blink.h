#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Hides and shows a node `times` times, evenly over the duration. When it ends or is
// stopped the node gets back the visibility it had when the blink started.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, int times);
    bool init(float duration, int times);

    Blink* clone() const override;
    Blink* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    int _times = 1;               // at least 1
    bool _originalVisible = true; // the node's visibility at the start
};

} // namespace engine
