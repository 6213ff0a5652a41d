/*
 * Calls back into user code, through either a function object or a member function of a retained
 * object. `update` leads to the virtual `execute`, which picks the callback and passes it to
 * `runGuarded`. `CallFuncN` replaces `execute` to hand over the node the action runs on as well.
 */
#include "engine/actions/CallFunc.h"

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

CallFunc* CallFunc::create(const std::function<void()>& function)
{
    return createAutoreleased<CallFunc>(function);
}

CallFunc* CallFunc::create(Ref* callbackTarget, SEL_CallFunc selector)
{
    return createAutoreleased<CallFunc>(callbackTarget, selector);
}

bool CallFunc::init(const std::function<void()>& function)
{
    _function = function;
    return true;
}

bool CallFunc::init(Ref* callbackTarget, SEL_CallFunc selector)
{
    setTargetCallback(callbackTarget);
    _selector = selector;
    return true;
}

CallFunc::~CallFunc()
{
    if (_callbackTarget)
        _callbackTarget->release();
}

void CallFunc::setTargetCallback(Ref* callbackTarget)
{
    if (callbackTarget == _callbackTarget)
        return;
    // Retained before the old one is released, because that release may destroy an object that
    // owned the new one.
    if (callbackTarget)
        callbackTarget->retain();
    if (_callbackTarget)
        _callbackTarget->release();
    _callbackTarget = callbackTarget;
}

CallFunc* CallFunc::clone() const
{
    // Built from the function, which may be empty, and then given the target and selector, so one
    // path copies both forms.
    CallFunc* copy = createAutoreleased<CallFunc>(_function);
    copy->setTargetCallback(_callbackTarget);
    copy->_selector = _selector;
    return copy;
}

CallFunc* CallFunc::reverse() const
{
    return clone();
}

void CallFunc::update(float)
{
    execute();
}

// The callback may remove this action or replace its callback target. The local references keep
// both objects alive until the call returns.
void CallFunc::runGuarded(const std::function<void()>& call)
{
    RefPtr<CallFunc> self(this);
    RefPtr<Ref> callbackTarget(_callbackTarget);
    call();
}

void CallFunc::execute()
{
    // The selector wins when both forms are set.
    if (_selector) {
        if (!_callbackTarget) {
            log::warn("actions", "a call action has a selector but no callback target; nothing is called");
            return;
        }
        // Read into locals, so the call does not depend on members that the callback may change.
        Ref* callbackTarget = _callbackTarget;
        SEL_CallFunc selector = _selector;
        runGuarded([callbackTarget, selector] { (callbackTarget->*selector)(); });
    } else if (_function) {
        // A copy: the callback may replace this action's function.
        std::function<void()> function = _function;
        runGuarded(function);
    }
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function)
{
    return createAutoreleased<CallFuncN>(function);
}

CallFuncN* CallFuncN::create(Ref* callbackTarget, SEL_CallFuncN selector)
{
    return createAutoreleased<CallFuncN>(callbackTarget, selector);
}

bool CallFuncN::init(const std::function<void(Node*)>& function)
{
    _functionN = function;
    return true;
}

bool CallFuncN::init(Ref* callbackTarget, SEL_CallFuncN selector)
{
    setTargetCallback(callbackTarget);
    _selectorN = selector;
    return true;
}

CallFuncN* CallFuncN::clone() const
{
    CallFuncN* copy = createAutoreleased<CallFuncN>(_functionN);
    copy->setTargetCallback(_callbackTarget);
    copy->_selectorN = _selectorN;
    return copy;
}

CallFuncN* CallFuncN::reverse() const
{
    return clone();
}

void CallFuncN::execute()
{
    // Read before the call, so the callback gets this node even if it stops the action. Without a
    // target the callback receives null.
    Node* node = _target;
    if (_selectorN) {
        if (!_callbackTarget) {
            log::warn("actions", "a call action has a selector but no callback target; nothing is called");
            return;
        }
        Ref* callbackTarget = _callbackTarget;
        SEL_CallFuncN selector = _selectorN;
        runGuarded([callbackTarget, selector, node] { (callbackTarget->*selector)(node); });
    } else if (_functionN) {
        std::function<void(Node*)> function = _functionN;
        // Capturing the local copy by reference is enough, as `runGuarded` makes the call before
        // it returns.
        runGuarded([&function, node] { function(node); });
    }
}

} // namespace engine
