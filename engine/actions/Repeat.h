#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action a number of times, one run after another; each run starts the action
// afresh from where the previous one left the node.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool init(FiniteTimeAction* action, unsigned int times);

    ~Repeat() override;

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    FiniteTimeAction* getInnerAction() const { return _inner; }
    unsigned int getTimes() const { return _times; }

protected:
    FiniteTimeAction* _inner = nullptr;  // retained
    unsigned int _times = 1;             // runs in all; 0 runs nothing
    unsigned int _lap = 0;               // the run in progress, from 0
    bool _lapDone = false;               // an instant inner action has had this run's update
};

} // namespace engine
