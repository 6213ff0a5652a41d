#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"
#include "engine/base/Selectors.h"

namespace engine {

// Calls a function, or a member selector on a callback target, when it runs. It may also be
// kept by its owner and executed by hand, outside any sequence.
//
// The callback target is retained, so a callback never outlives the object it calls; an
// owner that stores a call on itself clears it (setTargetCallback(nullptr)) when it is done
// with it, or the two keep each other alive.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& function);
    static CallFunc* create(Ref* callbackTarget, SEL_CallFunc selector);
    bool init(const std::function<void()>& function);
    bool init(Ref* callbackTarget, SEL_CallFunc selector);

    ~CallFunc() override;

    CallFunc* clone() const override;
    CallFunc* reverse() const override;
    void update(float t) override;

    // Runs the callback now.
    virtual void execute();

    // The object the selector is called on.
    Ref* getTargetCallback() const { return _callbackTarget; }
    void setTargetCallback(Ref* callbackTarget);

protected:
    // Keeps this action and the callback target alive while a callback runs, since the
    // callback may drop the last reference to either.
    void runGuarded(const std::function<void()>& call);

    std::function<void()> _function;
    Ref* _callbackTarget = nullptr;      // retained
    SEL_CallFunc _selector = nullptr;
};

// Calls a function, or a member selector on a callback target, with the node the action runs
// on (or was given with setTarget).
class CallFuncN : public CallFunc {
public:
    static CallFuncN* create(const std::function<void(Node*)>& function);
    static CallFuncN* create(Ref* callbackTarget, SEL_CallFuncN selector);
    bool init(const std::function<void(Node*)>& function);
    bool init(Ref* callbackTarget, SEL_CallFuncN selector);

    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;
    void execute() override;

protected:
    std::function<void(Node*)> _functionN;
    SEL_CallFuncN _selectorN = nullptr;
};

} // namespace engine
