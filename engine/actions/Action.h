#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager starts it on its target,
// steps it once a frame until it is done, then stops it.
//
// Derived actions override what they need: `startWithTarget` (remember the starting state),
// `step` (advance by a frame's time), `update` (show the state at a point of the action),
// `isDone`, `stop` and `clone`; `reverse` where a reverse exists.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    ~Action() override;

    // A fresh, unstarted copy with the same settings; autoreleased.
    virtual Action* clone() const = 0;
    // The action that undoes this one, autoreleased; null (and a log line) where none exists.
    virtual Action* reverse() const;

    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    // Called when the action ends or is removed; the action no longer has a target after it.
    virtual void stop();
    // Advances by dt seconds of frame time.
    virtual void step(float dt);
    // Shows the state at t, 0 at the start and 1 at the end; eases may pass values beyond.
    virtual void update(float t);

    // The node the action changes now; null once stopped.
    Node* getTarget() const { return _target; }
    // Lets code run an action's effect on a node by hand (for instance a stored callback).
    void setTarget(Node* target) { _target = target; }
    // The node the action was started on; it stays set after the action stops.
    Node* getOriginalTarget() const { return _originalTarget; }
    void setOriginalTarget(Node* target) { _originalTarget = target; }

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

    Action() = default;

protected:
    // Logs that a kind of action has no reverse; the caller returns null.
    static void logNoReverse(const char* kind);
    // The current run, for actions that call out (through their children) and must notice
    // when a callback stopped or restarted them meanwhile.
    unsigned int currentRun() const { return _runCount; }
    bool isStillRunning(unsigned int run) const { return _target && _runCount == run; }

    Node* _originalTarget = nullptr;  // weak: the action manager retains the running target
    Node* _target = nullptr;          // weak; null when not running
    int _tag = INVALID_TAG;
    unsigned int _runCount = 0;       // starts so far
};

} // namespace engine
