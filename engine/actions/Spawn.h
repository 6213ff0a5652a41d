#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefVector.h"

namespace engine {

// Runs actions at the same time, all started together; its duration is the longest of
// theirs. A shorter child ends (and is stopped) when its own time is up.
class Spawn : public ActionInterval {
public:
    // Trailing nulls are allowed and ignored, so a list may end with nullptr.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... More>
    static Spawn* create(FiniteTimeAction* first, More... more)
    {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second)
    {
        return create(std::vector<FiniteTimeAction*>{first, second});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    RefVector<FiniteTimeAction*> _actions;
    std::vector<bool> _finished;  // per child: ended and stopped
};

} // namespace engine
