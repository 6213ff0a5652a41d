#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefVector.h"

namespace engine {

// Runs actions one after another; its duration is the sum of theirs.
//
// Each child starts when the one before it ends, so a move that follows another starts from
// where the first one left the node. Stopping the sequence stops the running child and drops
// the rest: a trailing callback never runs. Eases may drive the sequence backwards or past
// its end: before the start the first child gets the negative time, past the end the last
// child gets time beyond 1, and going back into an earlier child restarts that child.
class Sequence : public ActionInterval {
public:
    // Trailing nulls are allowed and ignored, so a list may end with nullptr.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... More>
    static Sequence* create(FiniteTimeAction* first, More... more)
    {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
    {
        return create(std::vector<FiniteTimeAction*>{first, second});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    const RefVector<FiniteTimeAction*>& getActions() const { return _actions; }

protected:
    RefVector<FiniteTimeAction*> _actions;
    std::vector<float> _startTimes;  // seconds from the sequence's start, one per child
    size_t _current = 0;             // the child that runs now
    bool _currentStarted = false;    // it has been started on the target
    bool _currentDone = false;       // an instant child has had its one update
};

} // namespace engine
