#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an interval action again and again until it is stopped. Time left over when a run
// ends goes to the next run, so a cycle keeps its period.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);

    ~RepeatForever() override;

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

    ActionInterval* getInnerAction() const { return _inner; }

protected:
    ActionInterval* _inner = nullptr;  // retained
};

} // namespace engine
